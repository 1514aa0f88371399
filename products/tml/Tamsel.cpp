/*
 * Connects the flute panel to the host plug-in and owns what outlives the panel: the two trees,
 * the presets and the wait for a transposition. Each request starts from a panel callback.
 * Automatic insertion takes two requests: the host first lists the selected notes, then gets that
 * list back with fingerings added. A transposition stays pending until a reply or a timeout, and
 * both end in endTransposeWait.
 */
#include "products/tml/Tamsel.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "products/tml/TmlCodec.h"
#include "ui/Dialogs.h"

#include <OvResources.h>

#include <algorithm>

namespace tml
{
static const StaticProductRegistration<Tamsel> registration;

namespace
{
constexpr const char* stateFileName = "Tamsel.xml";
constexpr const char* preferencesFileName = "preferences.xml";
} // namespace

Tamsel::Tamsel()
{
    loadTempState (state, stateFileName);
    loadPreferences (preferences, preferencesFileName);
    presets = std::make_unique<FingeringPresets> (preferences);
}

Tamsel::~Tamsel()
{
    // Settings changed while the panel is open would otherwise be lost with the kit.
    if (gadget != nullptr)
        saveFiles();
    // The panel is declared before the trees, so left to member destruction it would go after
    // them. Here it goes while they still live.
    gadget.reset();
}

juce::String Tamsel::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Tamsel_plg_gz, OvResources::OV_Tamsel_plg_gzSize });
}

utils::EmbeddedData Tamsel::getLogoImage() const
{
    return { OvResources::tamsellogo_png, OvResources::tamsellogo_pngSize };
}

void Tamsel::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Tamsel::createAndShowGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    gadget.reset();
    // Copies of a ValueTree refer to the same data, so edits made in a replaced panel are still in
    // the trees given to this one.
    gadget = std::make_unique<TmlGadget> (*this, state, preferences);
    gadget->onClose = [this] { closeGadget(); };
    gadget->onInsertDiagram = [this] { insertDiagram(); };
    gadget->onAuto = [this] { autoInsert(); };
    gadget->onSelectDiagrams = [this] { selectDiagrams(); };
    gadget->onTranspose = [this] { transpose(); };
    // A wait can outlast the panel it began in, so a fresh panel has to be told of it.
    showTransposeWait();
    showGadget (gadget.get(), state);
}

void Tamsel::saveFiles()
{
    saveTempState (state, stateFileName);
    savePreferences (preferences, preferencesFileName);
}

void Tamsel::closeGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (gadget == nullptr)
        return;
    saveFiles();
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

void Tamsel::autoInsert()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The base delivers the reply only while this product lives.
    autoInsertAction.setCallback ([this] (juce::var reply) { onAutoInsertReply (reply); });
    sendAction (autoInsertAction, false);
}

void Tamsel::onAutoInsertReply (const juce::var& reply)
{
    if (const auto problem = presets->load(); problem.isNotEmpty())
        return tellUser (problem + " No diagram was added.", gadget.get());
    if (! reply.isArray())
        return tellUser ("The host did not list the selected notes. No diagram was added.", gadget.get());
    if (reply.size() == 0)
        return tellUser ("Select the notes to give fingering diagrams first.", gadget.get());
    const auto type = TmlState (state).getFluteType();
    const auto missing = codec::attachFingerings (*presets, type, reply);
    const auto& notes = *reply.getArray();
    // One match is enough: with three notes and one missing, the whole list goes to the host and
    // the message below names the missing one. With no match, nothing is sent.
    if (std::any_of (notes.begin(), notes.end(), [] (const juce::var& note) { return note.hasProperty ("fingering"); }))
    {
        autoInsertApplyAction.setArgs (codec::autoInsertApplyPayload (type, reply));
        sendAction (autoInsertApplyAction, false);
    }
    if (! missing.isEmpty())
        tellUser ("The preset has no " + juce::String (type == FluteType::FiveHole ? "five" : "six") + "-hole fingering for "
                              + missing.joinIntoString (", ") + ": " + (missing.size() == 1 ? "that note has" : "those notes have")
                              + " no diagram.",
                          gadget.get());
}

void Tamsel::selectDiagrams()
{
    JUCE_ASSERT_MESSAGE_THREAD
    sendAction (selectDiagramsAction, false);
}

void Tamsel::insertDiagram()
{
    JUCE_ASSERT_MESSAGE_THREAD
    TmlActionInsertDiagram action;
    action.setArgs (codec::insertDiagramPayload (TmlState (state)));
    sendAction (action, false);
}

void Tamsel::transpose()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The box speaks of the wait, so it goes when the wait ends, whether or not the user closed it.
    if (transposePending)
    {
        waitBox = gfx::openMessageFrom (getDisplayName(), "Still waiting for the host to finish the last transposition. "
                                                          "Press Transpose again once it is done.", gadget.get());
        return;
    }
    // The flag, the number, the timer and the callback are all set before sending, so even an
    // immediate reply finds the wait it has to end.
    transposePending = true;
    const int number = ++transposeNumber;
    showTransposeWait();
    startTimer (transposeReplyWaitMs);
    transposeAction.setArgs (codec::transposePayload (TmlState (state)));
    // A reply that comes after its wait ran out must not end a later transposition's.
    transposeAction.setCallback ([this, number] (juce::var)
    {
        // If transposition 1 runs out of time and 2 is sent, a late reply to 1 compares 1 with 2
        // and changes nothing. The content of the reply is not looked at; its arrival alone ends
        // the wait.
        if (number == transposeNumber)
            endTransposeWait();
    });
    sendAction (transposeAction, false);
}

void Tamsel::timerCallback()
{
    endTransposeWait();
}

void Tamsel::endTransposeWait()
{
    // A juce::Timer repeats until stopped, so this makes the timeout fire once and also cancels it
    // when the reply comes first.
    stopTimer();
    transposePending = false;
    waitBox.reset();
    showTransposeWait();
}

void Tamsel::showTransposeWait()
{
    // The wait may end while no panel is open.
    if (gadget != nullptr)
        gadget->getTransposeWidget().setPending (transposePending);
}
} // namespace tml
