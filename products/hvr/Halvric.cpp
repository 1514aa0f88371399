/*
 * Joins the signature panel, its saved state and the host. Opening first loads the payload into
 * the state tree, then builds a panel on it. Applying takes two messages: the first asks about the
 * staves, and the host's reply is turned into the second, which carries the signatures. The tree
 * outlives each panel, so a new one continues from the same settings.
 */
#include "products/hvr/Halvric.h"

#include "core/GzipText.h"
#include "core/OutsideJson.h"
#include "core/ProductRegistry.h"
#include "products/hvr/ApplyPayload.h"
#include "products/hvr/Dys.h"
#include "products/hvr/SignatureForms.h"
#include "ui/Dialogs.h"

#include <OvResources.h>

namespace hvr
{
static const StaticProductRegistration<Halvric> registration;

namespace
{
const char* const stateFileName = "Halvric.xml";
}

Halvric::Halvric()
{
    loadTempState (state, stateFileName);
}

Halvric::~Halvric()
{
    // Without a panel there is nothing to add: closeGadget has already written the state.
    if (gadget != nullptr)
        saveTempState (state, stateFileName);
    gadget.reset();
}

juce::String Halvric::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Halvric_plg_gz, OvResources::OV_Halvric_plg_gzSize });
}

utils::EmbeddedData Halvric::getLogoImage() const
{
    return { OvResources::halvriclogo_png, OvResources::halvriclogo_pngSize };
}

void Halvric::onOpenInterface (bool, juce::String payload)
{
    loadPayload (payload);
    createAndShowGadget();
}

void Halvric::loadPayload (const juce::String& payload)
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::var json;
    // These checks come before the slots are cleared, so a payload that fails one cannot leave a
    // half-replaced signature.
    if (payload.isEmpty() || utils::parseOutsideJson (payload, json).failed() || ! json.isObject() || json.isArray())
        return;
    const auto loaded = layoutFromJson (json);
    // The live layout is filled in place rather than swapped, so handles already held on it stay
    // valid.
    auto layout = State (state).getSignatureLayout();
    auto slots = layoutSlots (layout);
    slots.removeAllChildren (nullptr);
    // A node can have one parent only, so each slot is copied out of the loaded tree.
    for (const auto& slot : loaded.getChildWithName (ids::SIGNATURE).getChildWithName (ids::SLOT_LIST))
        slots.appendChild (slot.createCopy(), nullptr);
    // Written even when the payload brings no offsets, since the old ones would otherwise be
    // paired with the new slots.
    Dys::of (loaded).writeTo (layout);
}

void Halvric::createAndShowGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    gadget.reset();
    gadget = std::make_unique<HvrGadget> (State (state));
    gadget->onClose = [this] { closeGadget(); };
    gadget->onApply = [this] { apply(); };
    showGadget (gadget.get(), state);
}

void Halvric::closeGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    saveTempState (state, stateFileName);
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

void Halvric::apply()
{
    JUCE_ASSERT_MESSAGE_THREAD
    preApplyAction.setArgs (buildPreApplyPayload (State (state)));
    preApplyAction.setCallback ([this] (juce::var reply) { onPreApplyResult (reply); });
    sendAction (preApplyAction, false);
}

void Halvric::onPreApplyResult (const juce::var& reply)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // A false reply means the host found no selection and has told the user so.
    juce::StringArray notWritten;
    // The state is read again at this point, so edits made between request and reply are included.
    const auto payload = buildApplyPayload (State (state), reply, &notWritten);
    if (payload.isVoid())
        return;
    applyAction.setArgs (payload);
    sendAction (applyAction, false);
    if (! notWritten.isEmpty())
        tellUser ("A key signature holds flats, sharps, their quarter tones and naturals only, so these accidentals "
                          "were not written:\n" + notWritten.joinIntoString ("\n"),
                          gadget.get());
}
} // namespace hvr
