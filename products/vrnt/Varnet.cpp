#include "products/vrnt/Varnet.h"

#include "core/GzipText.h"
#include "core/OutsideJson.h"
#include "core/ProductRegistry.h"
#include "products/music/Key.h"
#include "products/vrnt/VrnState.h"
#include "ui/GadgetState.h"

#include <OvResources.h>

namespace vrnt
{
static const StaticProductRegistration<Varnet> registration;

namespace
{
/** All "state.xml" may hold: the harp's and the walking bass's trees have the same root type. */
utils::TreeNames stateFileNames()
{
    return { { VrnState::sourceKey, VrnState::selectedKey, VrnState::knobKeyType, VrnState::transposingMode,
               VrnState::selectedInterval, VrnState::lastPressedInterval, VrnState::transposeWrittenSignatures,
               VrnState::autoPlay, GadgetState::x, GadgetState::y, GadgetState::maximized },
             {} };
}
} // namespace

Varnet::Varnet()
{
    loadTempState (state, "state.xml", stateFileNames());
}

Varnet::~Varnet()
{
    saveTempState (state, "state.xml");
    gadget.reset();
}

juce::String Varnet::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Varnet_plg_gz, OvResources::OV_Varnet_plg_gzSize });
}

std::optional<Key> Varnet::keyOf (const juce::var& hostKey)
{
    const auto* object = hostKey.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("srcKeyName"))
        return std::nullopt;
    return Key::fromHostText (hostKey["srcKeyName"].toString(), (bool) hostKey["srcKeyIsMajor"] ? Key::majorMode : Key::minorMode);
}

void Varnet::onOpenInterface (bool, juce::String payload)
{
    // A key outside the tables would be stored as a key the knob and the host cannot show.
    juce::var parsed;
    utils::parseOutsideJson (payload, parsed); // the host's payload: bounded in depth before it is parsed
    if (const auto source = keyOf (parsed))
    {
        VrnState s (state);
        const juce::String keyText (source->toString());
        state.setProperty (VrnState::sourceKey, keyText, nullptr);
        s.setKnobKeyType (source->isMajor() ? majorKeyType : minorKeyType);
        state.setProperty (VrnState::selectedKey, keyText, nullptr);
        state.removeProperty (VrnState::selectedInterval, nullptr);
    }
    showGadget();
}

void Varnet::showGadget()
{
    if (gadget != nullptr)
        return;
    gadget = std::make_unique<VrnGadget> (*this, state);
    gadget->onClose = [this] { closeGadget(); };
    showFixedGadget (gadget.get(), state);
}

void Varnet::closeGadget()
{
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

void Varnet::applyReply (const juce::var& reply)
{
    if (const auto source = keyOf (reply))
    {
        state.setProperty (VrnState::sourceKey, juce::String (source->toString()), nullptr);
        VrnState (state).setKnobKeyType (source->isMajor() ? majorKeyType : minorKeyType);
    }
}

void Varnet::sendApply (VrnActionApply::SubAction subAction)
{
    applyAction.setCallback ([this] (juce::var reply) { applyReply (reply); });
    applyAction.setArgs (VrnActionApply::makePayload (subAction, VrnState (state)));
    sendAction (applyAction, false);
}
} // namespace vrnt
