/*
 * Runs the harp tool: it keeps the options in one state tree, shows a panel on that tree and turns
 * the panel's callbacks into requests to the host. Opening may first set the pedals from the key
 * in the payload, then builds the panel, which edits the shared tree directly. Apply and diagram
 * requests read the tree at the moment they are made. The tree is loaded at construction and saved
 * when the panel closes, or at destruction if the panel is still open.
 */
#include "products/cvn/Corvane.h"

#include "core/GzipText.h"
#include "core/OutsideJson.h"
#include "core/ProductRegistry.h"
#include "products/cvn/CvnIds.h"
#include "products/cvn/CvnOptionCodecs.h"
#include "products/cvn/Pedaling.h"
#include "products/music/Key.h"
#include "ui/GadgetState.h"

#include <OvResources.h>

namespace cvn
{
static const StaticProductRegistration<Corvane> registration;

namespace
{
juce::String cvnFlag (const juce::ValueTree& state, const juce::Identifier& property, bool fallback)
{
    return (bool) state.getProperty (property, fallback) ? "1" : "0";
}

/** All "state.xml" may hold: the key modulator's and the walking bass's trees have the same root type. */
utils::TreeNames stateFileNames()
{
    // The nine options that applyPayload reads, plus the panel's position and maximized flag. An
    // option added to the state belongs here too.
    return { { ids::pedaling, ids::spell, ids::writeGlissWord, ids::beams, ids::slur, ids::lineType, ids::writePlayback,
               ids::noSpellKeepNoteHead, ids::nonWrittenAddBeams, GadgetState::x, GadgetState::y, GadgetState::maximized },
             {} };
}
} // namespace

Corvane::Corvane()
{
    loadTempState (state, "state.xml", stateFileNames());
}

Corvane::~Corvane()
{
    // Pedals and options changed while the panel is open would otherwise be lost with the kit.
    if (gadget != nullptr)
        saveTempState (state, "state.xml");
    // Members are destroyed in reverse order, so the actions would go before the panel whose
    // callbacks use them; the explicit reset ends the panel first.
    gadget.reset();
}

juce::String Corvane::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Corvane_plg_gz, OvResources::OV_Corvane_plg_gzSize });
}

utils::EmbeddedData Corvane::getLogoImage() const
{
    return { OvResources::corvanelogo_png, OvResources::corvanelogo_pngSize };
}

void Corvane::onOpenInterface (bool, juce::String payload)
{
    if (payload.isNotEmpty())
    {
        // The host's payload is outside input: bounded in depth before it is parsed.
        juce::var parsed;
        utils::parseOutsideJson (payload, parsed);
        // A payload that is no object, or has no "name", leaves the stored pedals alone, and the
        // panel opens all the same.
        if (const auto* hostKey = parsed.getDynamicObject(); hostKey != nullptr && hostKey->hasProperty ("name"))
        {
            // A missing "isMajor" reads as a void value, which is false, so the key is taken as
            // minor.
            const auto mode = (bool) hostKey->getProperty ("isMajor") ? Key::majorMode : Key::minorMode;
            if (const auto key = Key::fromHostText (hostKey->getProperty ("name").toString(), mode))
                setPedalsFromKey (*key);
        }
    }
    createAndShowGadget();
}

void Corvane::setPedalsFromKey (const Key& key)
{
    if (! key.getSignatureAccidentals().has_value())
        return;
    Pedaling pedaling;
    for (const auto& letter : pedalOrder())
    {
        const auto alteration = key.getLetterAlteration (letter).value_or (0);
        // Only +1 and -1 move a pedal off natural. For D major, F and C are set sharp and the
        // other letters natural.
        pedaling.setPedal (letter, alteration == 1 ? pedalSharp : alteration == -1 ? pedalFlat : pedalNatural);
    }
    // Written once after the loop, so listeners on the state never see a half-set pedal text.
    state.setProperty (ids::pedaling, pedaling.toString(), nullptr);
}

void Corvane::createAndShowGadget()
{
    // The old panel goes before the new one is built; a plain assignment would keep both alive on
    // the same state for a moment.
    gadget.reset();
    gadget = std::make_unique<CvnGadget> (state);
    gadget->onClose = [this] { closeGadget(); };
    gadget->onApply = [this] { apply(); };
    gadget->onInsertDiagram = [this] { insertDiagram(); };
    gadget->onUndo = [this] { sendAction (undoAction, false); };
    gadget->onRedo = [this] { sendAction (redoAction, false); };
    showGadget (gadget.get(), state);
}

void Corvane::closeGadget()
{
    // The destructor saves only while a panel exists, so the state must be written here, before
    // the reset.
    saveTempState (state, "state.xml");
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

juce::String Corvane::normalisedPedaling (const juce::ValueTree& state)
{
    return Pedaling::fromString (state[ids::pedaling].toString()).toString();
}

juce::var Corvane::applyPayload (const juce::ValueTree& state)
{
    auto* payload = new juce::DynamicObject();
    // The fallbacks here match those the panel's buttons are bound with; if they differed, an
    // option never touched would show one value and send another. This flag goes out under two
    // names below.
    const auto keepHead = cvnFlag (state, ids::noSpellKeepNoteHead, false);
    payload->setProperty ("pedaling", normalisedPedaling (state));
    payload->setProperty ("spell", cvnFlag (state, ids::spell, true));
    payload->setProperty ("writeGlissWord", cvnFlag (state, ids::writeGlissWord, false));
    payload->setProperty ("beams", beamsToString (beamsFromString (state[ids::beams].toString())));
    payload->setProperty ("slur", cvnFlag (state, ids::slur, true));
    payload->setProperty ("lineType", lineTypeToString (lineTypeFromString (state[ids::lineType].toString())));
    payload->setProperty ("writePlayback", cvnFlag (state, ids::writePlayback, true));
    payload->setProperty ("noSpellKeepNoteHead", keepHead);
    payload->setProperty ("noSpellFirstNoteBeams", keepHead);
    // Sent as a real boolean, unlike the other flags, which are the texts "1" and "0".
    payload->setProperty ("nonWrittenAddBeams", (bool) state.getProperty (ids::nonWrittenAddBeams, true));
    return juce::var (payload);
}

void Corvane::apply()
{
    applyAction.setArgs (applyPayload (state));
    // Post-processing is sent from the callback, so it follows the reply to "apply" instead of
    // racing it. The reply's content is not looked at.
    applyAction.setCallback ([this] (juce::var) { sendAction (postProcessAction, false); });
    sendAction (applyAction, false);
}

void Corvane::insertDiagram()
{
    auto* payload = new juce::DynamicObject();
    payload->setProperty ("pedaling", normalisedPedaling (state));
    insertDiagramAction.setArgs (juce::var (payload));
    sendAction (insertDiagramAction, false);
}
} // namespace cvn
