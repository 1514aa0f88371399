#include "products/dvk/Dravik.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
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
    for (const auto* key : { "error", "message" })
        if (const auto text = reply[key].toString(); text.isNotEmpty())
            return text;
    return fallback;
}

bool replyFailed (const juce::var& reply)
{
    return ! isJsonObject (reply) || (reply.hasProperty ("success") && ! (bool) reply["success"]);
}
} // namespace

Dravik::Dravik() : state (tree)
{
    loadTempState (tree, stateFileName);
    state = State (tree);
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

void Dravik::onOpenInterface (bool, juce::String)
{
    // The panel arrives with its own change; the product's operations are complete without it.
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
    state.setTransferMode (TransferMode::Export);
    state.setImportChipContent ({});
    state.setImportFileToWatch ({});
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
        gfx::showMessage (replyFailureText (reply, "Could not fetch MIDI from Sibelius."));
        return;
    }
    state.setTransferMode (TransferMode::Export);
    state.setCurrentChipContent (reply);
}

void Dravik::pasteMidi()
{
    const auto content = state.getImportChipContent();
    if (! isJsonObject (content))
    {
        gfx::showMessage ("No imported MIDI content to paste.");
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
        gfx::showMessage (replyFailureText (reply, "Could not paste MIDI into Sibelius."));
}

void Dravik::importFiles (const juce::Array<juce::File>& files)
{
    juce::var content;
    juce::StringArray errors;
    const auto result = importMidiFiles (files, content, state.getSnapSettings(), errors);
    if (result.failed())
    {
        gfx::showMessage (result.getErrorMessage());
        return;
    }
    if (! errors.isEmpty())
        gfx::showMessage ("Some files could not be imported:\n" + errors.joinIntoString ("\n"));
    state.setImportFileToWatch (files.size() == 1 ? files.getFirst().getFullPathName() : juce::String());
    setImportResult (content);
}

void Dravik::setImportResult (const juce::var& content)
{
    state.setTransferMode (TransferMode::Import);
    state.setCurrentChipContent (content);
}

void Dravik::reimportWatchedFile()
{
    const auto path = state.getImportFileToWatch();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return;
    juce::var content;
    if (readMidiFile (juce::File (path), content, state.getSnapSettings()).wasOk())
        setImportResult (content);
}
} // namespace dvk
