#include "products/brd/Brindle.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "products/brd/BrdCodec.h"
#include "ui/Dialogs.h"
#include "ui/GadgetState.h"

#include <OvResources.h>

namespace brd
{
static const StaticProductRegistration<Brindle> registration;

Brindle::Brindle()
    : state (loadState()),
      lowestPitch (Pitch::fromString ("E1").getMidiNumber()),
      highestPitch (Pitch::fromString ("G3").getMidiNumber()),
      generator (state)
{
    state.addListener (this);
    generator.setRange (lowestPitch, highestPitch);
}

Brindle::~Brindle()
{
    state.removeListener (this);
    // The kit may stop with the panel open: its position and knobs are kept all the same.
    saveTempState (state, "state.xml");
    gadget.reset();
}

juce::ValueTree Brindle::loadState() const
{
    // The generator shares this very tree, so it is read before the generator is made.
    juce::ValueTree tree { ids::STATE };
    // The key modulator's and the harp's trees have the same root type.
    loadTempState (tree, "state.xml", { { ids::jumpToClosestWeight, ids::jumpToFifthWeight, ids::jumpToOctaveWeight,
                                           GadgetState::x, GadgetState::y, GadgetState::maximized },
                                         {} });
    return tree;
}

juce::String Brindle::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Brindle_plg_gz, OvResources::OV_Brindle_plg_gzSize });
}

utils::EmbeddedData Brindle::getLogoImage() const
{
    return { OvResources::brindlelogo_png, OvResources::brindlelogo_pngSize };
}

void Brindle::onOpenInterface (bool, juce::String)
{
    showGadget();
}

void Brindle::showGadget()
{
    if (gadget != nullptr)
        return;
    gadget = std::make_unique<BrdGadget> (*this, state);
    gadget->onClose = [this] { closeGadget(); };
    showFixedGadget (gadget.get(), state);
}

void Brindle::closeGadget()
{
    saveTempState (state, "state.xml");
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

void Brindle::fetchAndWrite()
{
    fetchAction.setCallback ([this] (juce::var reply) { onFetchResult (reply); });
    sendAction (fetchAction, false);
}

void Brindle::onFetchResult (const juce::var& reply)
{
    decodeFetchResult (selection, reply);
    const auto firstStaff = selection.getOrCreateChildWithName (ids::STAFF_LIST, nullptr).getChild (0);
    if (! firstStaff.isValid())
        return tellUser ("Please select at least one staff.", gadget.get());
    if (const auto problem = findSelectionProblem (selection, firstStaff); problem.isNotEmpty())
        return tellUser (problem, gadget.get());
    generator.generate (selection, firstStaff);
    if (countNotes (firstStaff) == 0)
        return tellUser ("No chord symbols were found on the first selected staff.", gadget.get());
    // Only the staff that receives the line is sent: the host empties every bar it is given.
    juce::ValueTree written (ids::SCORE);
    written.getOrCreateChildWithName (ids::STAFF_LIST, nullptr).appendChild (firstStaff.createCopy(), nullptr);
    encodeWritePayload (writeAction, written);
    writeAction.setCallback ([this] (juce::var reply) { onWriteResult (reply); });
    sendAction (writeAction, false);
}

void Brindle::onWriteResult (const juce::var& reply)
{
    if (! reply.isObject())
        return tellUser ("Sibelius did not say whether it wrote the bass line: please check the passage.", gadget.get());
    if ((bool) reply["written"])
        return;
    const auto problem = describeWriteRefusal (reply);
    if (! (bool) reply["changed"])
        return tellUser (problem + " Nothing was written.", gadget.get());
    // The host plug-in puts the bars back within the same call, so nothing else can come between.
    tellUser (problem + " " + describeRestore (reply), gadget.get());
}
} // namespace brd
