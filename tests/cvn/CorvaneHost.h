#pragma once

#include "AssumedMemberLists.h"
#include "JsonShape.h"

#include "hostsim/members/ScoreObject.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A strict stand-in running the companion and the harp plug-in from the source tree on a score
    given as JSON, with helpers to read the score dump and the host command log. */
class CorvaneHost : public ::testing::Test
{
protected:
    CorvaneHost() : host (AssumedMemberLists::strictConfigFor ({ "OV_Corvane" }))
    {
        const auto plugins = juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins");
        for (auto name : { "KLE.plg", "OV_Corvane.plg" })
            loadErrors << host.loadPluginFile (plugins.getChildFile (name));
    }

    void openScore (const juce::String& json)
    {
        ASSERT_EQ (loadErrors, juce::String());
        hostsim::SimScore score;
        juce::String error;
        ASSERT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (json), score, error)) << error << "\n" << json;
        host.openScore (score);
    }

    /** Runs a method of the harp plug-in and expects it to return. */
    juce::var call (const juce::String& method, const juce::var& args)
    {
        juce::Array<juce::var> list;
        if (! args.isVoid())
            list.add (args);
        const auto r = host.callMethod ("OV_Corvane", method, juce::var (list));
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value;
    }

    /** The "apply" argument with the product's defaults, changed by the given properties. */
    static juce::var applyArgs (const juce::String& pedaling, std::initializer_list<std::pair<const char*, juce::var>> changes = {})
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("pedaling", pedaling);
        for (auto [key, value] : { std::pair<const char*, juce::var> { "spell", "1" }, { "writeGlissWord", "0" }, { "beams", "Beams4" },
                                   { "slur", "1" }, { "lineType", "Straight" }, { "writePlayback", "1" }, { "noSpellKeepNoteHead", "0" },
                                   { "noSpellFirstNoteBeams", "0" }, { "nonWrittenAddBeams", true } })
            o->setProperty (key, value);
        for (const auto& [key, value] : changes)
            o->setProperty (key, value);
        return juce::var (o);
    }

    /** The objects of a staff (in bars from..to) of one type, from the score dump. */
    juce::Array<juce::var> objects (int staff, const juce::String& type, int fromBar = 1, int toBar = 1000) const
    {
        juce::Array<juce::var> found;
        const auto dump = host.dumpScore();
        for (const auto& o : ov::test::elementsOf (ov::test::elementAt (dump["staves"], staff - 1)["objects"]))
            if (o["type"].toString() == type && (int) o["bar"] >= fromBar && (int) o["bar"] <= toBar)
                found.add (o);
        return found;
    }

    /** The note-rests holding notes on a staff, in score order. */
    juce::Array<juce::var> chords (int staff) const
    {
        juce::Array<juce::var> found;
        for (const auto& o : objects (staff, "NoteRest"))
            if (o["notes"].size() > 0)
                found.add (o);
        return found;
    }

    /** The score in front as the stand-in saves it to its file. */
    juce::var savedScore()
    {
        auto front = std::dynamic_pointer_cast<hostsim::ScoreObject> (host.activeScoreObject());
        return front != nullptr ? hostsim::ScoreFile::write (front->score()) : juce::var();
    }

    /** The texts on a staff whose raw text contains the given part. */
    juce::StringArray texts (int staff, const juce::String& containing = {}) const
    {
        juce::StringArray found;
        for (const auto& t : objects (staff, "Text"))
            if (t["text"].toString().contains (containing))
                found.add (t["text"].toString());
        return found;
    }

    juce::StringArray commands() const { return host.commandLog(); }

    hostsim::HostSession host;
    juce::String loadErrors;
};
} // namespace ov::test
