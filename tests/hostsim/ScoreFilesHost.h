#pragma once

#include "AssumedMemberLists.h"
#include "hostsim/session/HostSession.h"
#include "TestSupport.h"

namespace ov::test
{
/** A strict host over files in a folder of its own: "full.sib" (the 30-bar, three-staff layout
    fixture, open in front) and "template.sib" (a one-staff part template), both in the
    stand-in's format under their own names. Snippet bodies may write $DIR for the folder. */
struct ScoreFilesHost
{
    static hostsim::HostConfig config (const juce::String& osText = "Windows 10 Pro")
    {
        auto c = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
        c.osVersionText = osText;
        c.trustedMembers.addArray ({ "Sibelius.Open", "Sibelius.GetFolder", "Score.SaveAs", "Score.SaveAsAudio",
                                     "Score.SaveAsCompressedAudio", "Selection.Copy", "Selection.PasteToPosition" });
        return c;
    }

    static juce::var fixtureJson (const juce::String& name)
    {
        return juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("tests/hostsim").getChildFile (name));
    }

    /** A tempo mark in bar 1 of the system staff, for the file's "system" objects. */
    static juce::var tempoMark (int quartersPerMinute)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("bar", 1);
        o->setProperty ("type", "SystemTextItem");
        o->setProperty ("position", 0);
        o->setProperty ("text", "q=" + juce::String (quartersPerMinute));
        o->setProperty ("styleId", "text.system.tempo");
        return juce::var (o);
    }

    /** Writes a score file, giving it its own path as file name. */
    static juce::File writeScore (const juce::File& file, const juce::var& json)
    {
        json.getDynamicObject()->setProperty ("fileName", file.getFullPathName());
        file.replaceWithText (juce::JSON::toString (json));
        return file;
    }

    explicit ScoreFilesHost (const juce::String& osText = "Windows 10 Pro") : host (config (osText))
    {
        writeScore (templateFile(), fixtureJson ("files/template.json"));
        openFull (fixtureJson ("layout/layout.json"));
    }

    /** Writes "full.sib" from this description and opens it alone. */
    void openFull (const juce::var& json) { openError = host.openScoreFile (writeScore (fullFile(), json)); }

    ~ScoreFilesHost() { folder.deleteRecursively(); }

    juce::File fullFile() const { return folder.getChildFile ("full.sib"); }
    juce::File templateFile() const { return folder.getChildFile ("template.sib"); }

    hostsim::RunResult run (const juce::String& body)
    {
        host.unloadPlugin ("Files");
        auto text = "{\n\tRun \"() {\n" + body.replace ("$DIR", folder.getFullPathName()) + "\n}\"\n}\n";
        auto error = host.loadPluginText ("Files", text);
        if (error.isNotEmpty())
            return { hostsim::RunResult::Outcome::failed, {}, "load: " + error };
        return host.callMethod ("Files", "Run", {});
    }

    /** Every name in the folder, hidden ones and sub-folders included, with each file's size. */
    juce::StringArray listing() const
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getRelativePathFrom (folder) + " " + juce::String (entry.getFileSize()));
        names.sort (false);
        return names;
    }

    juce::File folder = makeUniqueTempFolder ("hostsim-files");
    hostsim::HostSession host;
    juce::String openError;
};
} // namespace ov::test
