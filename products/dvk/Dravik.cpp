/*
 * Runs the transfer between the score and the panel. A fetch empties the chips, asks the host for
 * notes and shows the reply as export content; an import turns files into content that a paste
 * later sends to the host. Results go into the state first and then to the panel, which may be
 * absent, so the panel is checked before it is used. The state is loaded on construction and saved
 * when the panel closes and on destruction.
 */
#include "products/dvk/Dravik.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "core/ShownText.h"
#include "products/dvk/MidiImport.h"
#include "products/dvk/VarToInt.h"
#include "ui/Dialogs.h"

#include <OvResources.h>

namespace dvk
{
static const StaticProductRegistration<Dravik> registration;

namespace
{
// The text a failed reply carries: its "error", else its "message", else the fallback.
juce::String replyFailureText (const juce::var& reply, const juce::String& fallback)
{
    // The first key with text wins, so a reply with both keys shows its "error".
    for (const auto* key : { "error", "message" })
        if (const auto text = reply[key].toString(); text.isNotEmpty())
            return utils::shownLine (text);
    return fallback;
}

bool replyFailed (const juce::var& reply)
{
    // An object without a "success" property counts as a success; a reply that is not an object is
    // a failure.
    return ! isJsonObject (reply) || (reply.hasProperty ("success") && ! (bool) reply["success"]);
}

juce::String notesText (int count)
{
    return juce::String (count) + (count == 1 ? " note was" : " notes were");
}

/** What a paste the host wrote could not hold; empty when it holds every note. */
juce::String unpastedText (const juce::var& reply)
{
    // Both counts can be above zero, giving two lines. With 1 left out and 3 cut short, the first
    // begins "1 note falls" and the second "3 notes were cut short".
    juce::StringArray lines;
    if (const auto leftOut = varToInt (reply["notesLeftOut"]); leftOut > 0)
        lines.add (juce::String (leftOut) + (leftOut == 1 ? " note falls" : " notes fall")
                   + " after the end of the score or below its last staff and " + (leftOut == 1 ? "was" : "were") + " not pasted.");
    if (const auto cut = varToInt (reply["notesCutShort"]); cut > 0)
        lines.add (notesText (cut) + " cut short at the end of the score.");
    return lines.joinIntoString ("\n");
}
} // namespace

Dravik::Dravik() : state (tree)
{
    loadTempState (tree, stateFileName);
    // The handle is taken again after loading, so that it refers to the node that tree holds by
    // then.
    state = State (tree);
    // Stored settings are kept; the defaults are written only when there are none.
    if (! state.hasSnapSettings())
        state.setSnapSettings ({});
}

Dravik::~Dravik()
{
    saveTempState (tree, stateFileName);
}

juce::String Dravik::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Dravik_plg_gz, OvResources::OV_Dravik_plg_gzSize });
}

utils::EmbeddedData Dravik::getLogoImage() const
{
    return { OvResources::draviklogo_png, OvResources::draviklogo_pngSize };
}

void Dravik::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Dravik::createAndShowGadget()
{
    // The old panel is destroyed before its successor is built, so two panels never listen to the
    // state together.
    gadget.reset();
    gadget = std::make_unique<DvkGadget> (state);
    gadget->onClose = [this] { closeGadget(); };
    gadget->onMainButton = [this]
    {
        // The mode is read at the moment of the press, so one button serves both directions.
        if (state.getTransferMode() == TransferMode::Export)
            fetchMidi();
        else
            pasteMidi();
    };
    gadget->onFullScore = [this] { fetchFullScoreMidi(); };
    gadget->onFilesDropped = [this] (const juce::Array<juce::File>& files) { importFiles (files); };
    gadget->onWatchedFileChanged = [this] { reimportWatchedFile(); };
    showGadget (gadget.get(), tree);
}

void Dravik::closeGadget()
{
    saveTempState (tree, stateFileName);
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

void Dravik::fetchMidi()
{
    sendFetch (fetchAction);
}

void Dravik::fetchFullScoreMidi()
{
    sendFetch (fetchFullScoreAction);
}

void Dravik::sendFetch (WebSocketAction& action)
{
    if (gadget != nullptr)
        gadget->clearChips();
    state.setTransferMode (TransferMode::Export);
    // Clearing the import side here also covers a fetch without a panel. With the path emptied, a
    // later switch to Import finds no file to watch.
    state.setImportChipContent ({});
    state.setImportFileToWatch ({});
    // After the mode: its change sets the light by the (now empty) chip.
    if (gadget != nullptr)
        gadget->setLed (2);
    auto* args = new juce::DynamicObject();
    args->setProperty ("includeAutomation", state.getIncludeAutomation());
    action.setArgs (juce::var (args));
    action.setCallback ([this] (juce::var reply) { onFetchResult (reply); });
    sendAction (action, false);
}

void Dravik::onFetchResult (juce::var reply)
{
    if (replyFailed (reply))
    {
        if (gadget != nullptr)
            gadget->setLed (0);
        tellUser (replyFailureText (reply, "Could not fetch MIDI from Sibelius."), gadget.get());
        return;
    }
    // The user may have switched to Import while the reply was pending, so Export is set again
    // before the content is stored and shown.
    state.setTransferMode (TransferMode::Export);
    state.setCurrentChipContent (reply);
    if (gadget != nullptr)
        gadget->showExportContent (reply);
}

void Dravik::pasteMidi()
{
    // This reads the import content by name rather than the current chip, so an export payload is
    // not pasted by mistake.
    const auto content = state.getImportChipContent();
    if (! isJsonObject (content))
    {
        tellUser ("No imported MIDI content to paste.", gadget.get());
        return;
    }
    auto* args = new juce::DynamicObject();
    args->setProperty ("midiContent", buildMidiContent (content));
    pasteAction.setArgs (juce::var (args));
    pasteAction.setCallback ([this] (juce::var reply) { onPasteResult (reply); });
    sendAction (pasteAction, false);
}

void Dravik::onPasteResult (juce::var reply)
{
    if (replyFailed (reply))
        tellUser (replyFailureText (reply, "Could not paste MIDI into Sibelius."), gadget.get());
    else if (const auto unpasted = unpastedText (reply); unpasted.isNotEmpty())
        tellUser (unpasted, gadget.get());
}

void Dravik::importFiles (const juce::Array<juce::File>& files)
{
    juce::var content;
    juce::StringArray errors;
    const auto result = importMidiFiles (files, content, state.getSnapSettings(), errors);
    // A failed result leaves the state and the chip as they were. Errors for single files are only
    // reported, and what could be read is still imported.
    if (result.failed())
    {
        tellUser (result.getErrorMessage(), gadget.get());
        return;
    }
    if (! errors.isEmpty())
        tellUser ("Some files could not be imported:\n" + errors.joinIntoString ("\n"), gadget.get());
    // The path has to be in place before setImportResult, because a change of mode there makes the
    // panel start or stop its watcher from it. Several files give an empty path.
    state.setImportFileToWatch (files.size() == 1 ? files.getFirst().getFullPathName() : juce::String());
    setImportResult (content);
    if (gadget == nullptr)
        return;
    // If the mode was Import already, no change message has been sent, so the watcher is brought
    // in line here: restarted for a single file, stopped for several.
    if (files.size() == 1)
        gadget->watchFile (files.getFirst());
    else
        gadget->syncImportFileWatcher();
}

void Dravik::setImportResult (const juce::var& content)
{
    state.setTransferMode (TransferMode::Import);
    state.setCurrentChipContent (content);
    if (gadget != nullptr)
        gadget->showImportContent (content);
}

void Dravik::reimportWatchedFile()
{
    const auto path = state.getImportFileToWatch();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return;
    juce::var content;
    // When the read fails, the content from the last good import stays in place and the watcher
    // keeps running.
    if (readMidiFile (juce::File (path), content, state.getSnapSettings()).failed())
        return;
    setImportResult (content);
    // The version just read becomes the watcher's new baseline.
    if (gadget != nullptr)
        gadget->watchFile (juce::File (path));
}
} // namespace dvk
