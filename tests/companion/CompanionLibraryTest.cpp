// The companion's routines that the products' host plug-ins call, run in the strict stand-in.
#include "KleHost.h"

#include "core/JsonObject.h"
#include "core/KitFolders.h"
#include "hostsim/score/SimScore.h"
#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/model/Staff.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using ov::test::KleHost;

class CompanionLibrary : public KleHost
{
protected:
    // Calls a method of the Probe plug-in and hands back its value. The outcome is checked with
    // EXPECT, since a gtest ASSERT cannot stand in a function that returns a value; after a failed
    // call the test therefore goes on with whatever value the result holds.
    juce::var probe (const juce::String& method, juce::Array<juce::var> args)
    {
        const auto r = call ("Probe", method, std::move (args));
        EXPECT_TRUE (r.ok()) << method << ": " << r.message;
        return r.value;
    }
};
} // namespace

// A new section goes after the existing text, set off by a blank line, with each tag on its own
// line. An existing section has only the text between its tags replaced, so whatever the user
// wrote around it must survive character for character.
TEST_F (CompanionLibrary, ScoreSectionsAreStoredBetweenTheirTags)
{
    struct Case
    {
        const char* before;
        const char* payload;
        const char* after;
        bool stored;
    };
    // The payload is split at its first bar only: "S|a|b" stores "a|b" in section S. A payload
    // without a bar names no section, so the call answers false and "keep" stays as it was.
    const Case cases[] = {
        { "", "S|<a/>", "\n\n[S:BEGIN]\n<a/>\n[S:END]", true },
        { "notes", "S|<a/>", "notes\n\n[S:BEGIN]\n<a/>\n[S:END]", true },
        // Replaced in place; what follows the end tag stays.
        { "x\n[S:BEGIN]\nold\n[S:END]\ny", "S|new", "x\n[S:BEGIN]\nnew\n[S:END]\ny", true },
        // An end tag before the begin tag is not this section's end.
        { "[S:END] stray\n[S:BEGIN]\nold\n[S:END]tail", "S|new", "[S:END] stray\n[S:BEGIN]\nnew\n[S:END]tail", true },
        // Without an end tag nothing after the begin tag is lost.
        { "x\n[S:BEGIN]\nold text\nmore", "S|new", "x\n[S:BEGIN]\nnew\n[S:END]\nold text\nmore", true },
        { "keep", "no bar here", "keep", false },
        { "keep", "S|a|b", "keep\n\n[S:BEGIN]\na|b\n[S:END]", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        openScoreWith (c.before);
        EXPECT_EQ ((bool) kle ("StoreScoreState", { c.payload }), c.stored);
        // Compared for the refused payload too, so a call that answers false but still alters the
        // text would fail.
        EXPECT_EQ (otherInformation(), juce::String (c.after));
    }
}

// Reading joins the lines of a section without a separator: "line one\nline two" comes back as
// "line oneline two". Content in which line feeds carry meaning therefore does not survive this
// route. The section name has to match whole, so looking for Ost must pass over the Ostrel section
// in front of it.
TEST_F (CompanionLibrary, SectionsReadBackWithoutLineFeeds)
{
    struct Case
    {
        const char* text;
        const char* section;
        const char* content;
    };
    const Case cases[] = {
        { "a\n[S:BEGIN]\n<x y=\"1\"/>\n[S:END]", "S", "<x y=\"1\"/>" },
        { "[S:BEGIN]\nline one\nline two\n[S:END]", "S", "line oneline two" },
        { "[S:BEGIN]\nonly a begin", "S", "" },
        { "[S:END]\n[S:BEGIN]", "S", "" },
        { "[T:BEGIN]\nt\n[T:END]", "S", "" },
        { "[Ostrel:BEGIN]\no\n[Ostrel:END][Ost:BEGIN]\np\n[Ost:END]", "Ost", "p" },
        // As stored: an end tag before the begin tag does not hide the section.
        { "[S:END] stray\n[S:BEGIN]\nnew\n[S:END]tail", "S", "new" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        openScoreWith (c.text);
        // Both ways of reading must agree: State gives the bare text, while Meta gives an object
        // with the text under "content".
        EXPECT_EQ (probe ("State", { c.section }).toString(), juce::String (c.content));
        EXPECT_EQ (probe ("Meta", { c.section })["content"].toString(), juce::String (c.content));
    }
}

// Moves a note-rest from staff 2 to staff 1 and looks at the staff number its crossStaff then
// holds. With nothing crossing down from staff 1 the number stays 1; in the other case it becomes
// 0.
TEST_F (CompanionLibrary, ANoteRestMovedToAnotherStaffKeepsOrDropsItsCrossStaffPlacing)
{
    // Staff 2 holds a note-rest drawn on the staff above; staff 1 may hold one drawn on the staff below.
    auto scoreWith = [this] (bool staffOneCrossesDown)
    {
        auto score = hostsim::SimScore::withBars ({ 1024 });
        score.fileName = home.path().getChildFile ("Scores/Cross.sib").getFullPathName();
        // Elements of a braced list are evaluated from left to right, so ids[0] belongs to the
        // upper staff and ids[1] to the lower one.
        const int ids[] = { score.addStaff ({}).id, score.addStaff ({}).id };
        auto place = [&score] (int staffId, int crossStaff, int pitch)
        {
            // The note-rest is completed before it is moved into the score. It takes 256 of the
            // bar's 1024 units, and the rests are refilled only after the insert, when the bar's
            // new content is known.
            hostsim::SimBarObject nr;
            nr.type = "NoteRest";
            nr.duration = 256;
            nr.crossStaff = crossStaff;
            nr.notes.push_back ({});
            nr.notes.back().pitch = pitch;
            score.insert (staffId, 1, std::move (nr));
            score.refillRests (staffId, 1, 1);
        };
        place (ids[1], 1, 48);
        // Only the second case puts a note-rest on the target staff before the move, one drawn on
        // staff 2.
        if (staffOneCrossesDown)
            place (ids[0], 2, 60);
        host.openScore (score);
    };
    struct Case
    {
        bool staffOneCrossesDown, drawnOnItsOwn;
        int crossStaff; // of the note-rest on staff 1 after the move
    };
    // The companion writes the placing kept (the host's own number) or the bare 0 the harp sets.
    const Case cases[] = { { false, false, 1 }, { true, true, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.drawnOnItsOwn);
        scoreWith (c.staffOneCrossesDown);
        EXPECT_EQ (probe ("MoveToStaff", { 2, 1, c.drawnOnItsOwn }), juce::var (c.crossStaff));
    }
}

// Here the section name and the content are separate arguments, so nothing is split at a bar. The
// result has the same tagged form as a stored score state and is read back by the same Meta call
// as above.
TEST_F (CompanionLibrary, MetadataIsStoredFromItsArgument)
{
    openScoreWith ("x");
    EXPECT_TRUE ((bool) probe ("StoreMeta", { "LMV", "{\"v\":1}" }));
    EXPECT_EQ (otherInformation(), "x\n\n[LMV:BEGIN]\n{\"v\":1}\n[LMV:END]");
    EXPECT_EQ (probe ("Meta", { "LMV" })["content"].toString(), "{\"v\":1}");
}

// A property that is there is simply returned, 5 for "a". A missing argument or property ends the
// whole run: the outcome is "exited", and one message box tells why.
TEST_F (CompanionLibrary, SafeArgStopsTheRunWithItsMessage)
{
    EXPECT_EQ (probe ("CheckArg", { utils::jsonObject ({ { "a", 5 } }), "a" }), juce::var (5));

    struct Case
    {
        juce::var arg;
        const char* text;
    };
    const Case cases[] = {
        { juce::var(), "An error occured. No argument was passed to the procedure." },
        { utils::jsonObject ({ { "a", 5 } }), "An error occured. Argument 'b' could not be found." },
    };
    for (const auto& c : cases)
    {
        // The boxes pile up over the loop, so the count is taken afresh for each case. Without it,
        // a case that shows no box could pass on the box of the case before.
        const auto before = host.messageBoxes().size();
        // Uses call instead of probe, because probe expects a run that ends well and this one must
        // not.
        const auto r = call ("Probe", "CheckArg", { c.arg, "b" });
        EXPECT_EQ (r.outcome, hostsim::RunResult::Outcome::exited) << r.message;
        // Has to be an ASSERT: back() on an empty list would be undefined behaviour.
        ASSERT_EQ (host.messageBoxes().size(), before + 1);
        EXPECT_EQ (host.messageBoxes().back().text, juce::String (c.text));
    }
}

TEST_F (CompanionLibrary, TextAndNumberRoutines)
{
    struct Case
    {
        const char* routine;
        juce::Array<juce::var> args;
        juce::var expected;
    };
    const Case cases[] = {
        { "file_normalizePath", { "C:\\Users\\o'brien\\Scores\\" }, "C:/Users/o'brien/Scores" },
        { "file_normalizePath", { "/a/b//" }, "/a/b/" },
        { "file_getBaseName", { "C:\\Scores\\Suite.sib" }, "Suite.sib" },
        { "file_getBaseName", { "plain" }, "plain" },
        { "math_truncDiv", { 7, 2 }, 3 },
        { "math_truncDiv", { -7, 2 }, -3 },
        { "math_ceilDiv", { 7, 2 }, 4 },
        { "math_ceilDiv", { 8, 2 }, 4 },
        { "music_getMidiPitchOctave", { 60 }, 4 },
        { "music_getMidiPitchOctave", { 11 }, -1 },
        { "utils_Platform", {}, "WIN" },
        { "utils_DictionaryToJson", { utils::jsonObject ({ { "n", 3 }, { "q\"", "a\\b\nc\t" } }) },
          "{\"n\":\"3\",\"q\\\"\":\"a\\\\b\\u000ac\\u0009\"}" },
        { "utils_DictionaryToJson", { utils::jsonObject ({}) }, "{}" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kle (c.routine, c.args), c.expected) << c.routine << " " << juce::JSON::toString (c.args, true);

    // Fields are separated by bars and split at their first colon, which is why the path keeps the
    // colon after its drive letter. The field without content and the one without a colon leave no
    // entry.
    const auto parsed = kle ("utils_PayloadToDictionary", { "staffIndex:2|name:Violin I|path:C:\\x||bad" });
    EXPECT_EQ (juce::JSON::toString (parsed, true), "{\"staffIndex\": \"2\", \"name\": \"Violin I\", \"path\": \"C:\\\\x\"}");

    // Reads the companion's JSON with JUCE's own parser, which shows that the escapes mean the
    // right characters and do not just match an expected text.
    const auto json = kle ("utils_DictionaryToJson", { utils::jsonObject ({ { "q\"", "a\\b\nc" } }) }).toString();
    EXPECT_EQ (juce::JSON::parse (json)["q\""].toString(), "a\\b\nc");
}

// The kit encodes and the companion decodes, so the two sides must agree on how the separators are
// escaped. If either changes alone, names with bars, colons or percent signs come back altered.
TEST_F (CompanionLibrary, TrackPropertiesWrittenByTheKitReadBackWhole)
{
    struct Case { const char* name; const char* shortName; };
    // An unescaped "A|staffIndex:9" would be cut at the bar and bring in a second staffIndex.
    // Texts that already look like percent escapes must come back unchanged as well.
    const Case cases[] = {
        { "Violin I", "Vln. I" },
        { "A|staffIndex:9", "B:C" },
        { "100% Tutti", "%7C is no bar" },
        { "%25%3A%", "|:%|" },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree tree (lmv::sid::STAFF);
        tree.setProperty (lmv::sid::id, 2, nullptr).setProperty (lmv::sid::name, c.name, nullptr)
            .setProperty (lmv::sid::shortName, c.shortName, nullptr);
        const auto parsed = kle ("utils_PayloadToDictionary", { lmv::encodeTrackPropsPayload (lmv::Staff (tree)) });
        EXPECT_EQ (parsed["staffIndex"].toString(), "2") << c.name;
        EXPECT_EQ (parsed["name"].toString(), juce::String (c.name));
        EXPECT_EQ (parsed["shortName"].toString(), juce::String (c.shortName));
        // Exactly staffIndex, name and shortName: a name broken into further fields would show up
        // here.
        EXPECT_EQ (parsed.getDynamicObject()->getProperties().size(), 3) << c.name;
    }
}

TEST_F (CompanionLibrary, FoldersAndSession)
{
    const auto temp = kle ("file_getTempFolder").toString();
    // Paths are compared as juce::File, so a trailing separator in the companion's text makes no
    // difference.
    EXPECT_EQ (juce::File (temp), utils::getKitTempFolder());
    EXPECT_EQ (juce::File (kle ("utils_GetPluginDir").toString()), utils::getKitFolder());
    EXPECT_EQ (juce::File (probe ("ScoreFolder", {}).toString()), home.path().getChildFile ("Scores"));

    EXPECT_EQ (probe ("Session", { "working", "score A" }), juce::var ("score A"));
    // A key that was never set gives a void value and does not stop the run.
    EXPECT_EQ (kle ("session_get", { "missing" }), juce::var());

    // Replaces the whole content; a file in a missing folder cannot be made.
    const auto file = utils::getKitTempFolder().getChildFile ("probe.txt");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // The old content is longer than the new on purpose: if the file were overwritten without
    // being cut, the tail of the old text would follow "new".
    ASSERT_TRUE (file.replaceWithText ("old content that is longer"));
    EXPECT_EQ (kle ("file_createOrReplaceWithContent", { file.getFullPathName(), "new" }), juce::var (true));
    EXPECT_EQ (file.loadFileAsString(), "new");
    const auto nowhere = home.path().getChildFile ("no folder/probe.txt");
    EXPECT_EQ (kle ("file_createOrReplaceWithContent", { nowhere.getFullPathName(), "x" }), juce::var (false));
    EXPECT_FALSE (nowhere.exists());
}

// The expected values are diatonic steps, seven to the octave, for the note on the middle line.
// The alto clef has middle C there, 35; the treble clef has the B six steps higher, 41; the bass
// clef has the D six steps lower, 29.
TEST_F (CompanionLibrary, CentralPitchOfEveryClef)
{
    struct Case
    {
        int pitch;
        std::initializer_list<const char*> styles;
    };
    // Octave clefs share the value of their plain form, so the octave shift is not part of the
    // result. An unknown style falls back to the treble value instead of failing.
    const Case cases[] = {
        { 41, { "clef.treble", "clef.treble.down.8", "clef.treble.down.8.bracketed", "clef.treble.down.8.old",
                "clef.treble.up.8", "clef.treble.up.15", "clef.null", "clef.percussion", "clef.percussion_2",
                "clef.tab", "clef.tab.small", "clef.tab.taller", "clef.tab.small.taller", "clef.unknown", "" } },
        { 43, { "clef.violin.french" } },
        { 29, { "clef.bass", "clef.bass.down.8", "clef.bass.up.8", "clef.bass.up.15" } },
        { 35, { "clef.alto" } },
        { 33, { "clef.tenor", "clef.tenor.down.8" } },
        { 39, { "clef.soprano" } },
        { 37, { "clef.soprano.mezzo" } },
        { 31, { "clef.baritone.c", "clef.baritone.f" } },
        { 27, { "clef.sub-bass.f" } },
    };
    for (const auto& c : cases)
        for (const auto* style : c.styles)
            EXPECT_EQ (kle ("utils_getCentralDiatonicPitchForClef", { style }), juce::var (c.pitch)) << style;
}

TEST_F (CompanionLibrary, LocationsCountTicksOverTheSystemStaffsBars)
{
    // Bars of unequal length make a wrong bar sum visible. They start at ticks 0, 1024 and 1792,
    // and the score ends at 2816.
    openScoreWith ({}, { 1024, 768, 1024 });
    struct Case
    {
        int bar, position, ticks;
    };
    // Ticks are the lengths of all earlier bars plus the position: bar 3, position 100 is 1024 +
    // 768 + 100 = 1892.
    for (const auto& c : { Case { 1, 0, 0 }, Case { 1, 512, 512 }, Case { 2, 0, 1024 }, Case { 3, 100, 1892 } })
        EXPECT_EQ (probe ("LocationTicks", { c.bar, c.position }), juce::var (c.ticks)) << c.bar << "," << c.position;

    struct Clamp
    {
        int ticks, bar, position;
    };
    // A tick on a bar line belongs to the bar that starts there, so 1024 is bar 2, position 0. The
    // end of the score has no next bar: 2816 stays in bar 3 at position 1024, and anything beyond
    // is held at that same place.
    const Clamp clamps[] = { { 0, 1, 0 }, { 1023, 1, 1023 }, { 1024, 2, 0 }, { 1791, 2, 767 }, { 1792, 3, 0 }, { 1800, 3, 8 },
                             { 2815, 3, 1023 }, { 2816, 3, 1024 }, { 99999, 3, 1024 } };
    for (const auto& c : clamps)
    {
        const auto loc = probe ("FromTicks", { c.ticks });
        EXPECT_EQ (loc[0], juce::var (c.bar)) << c.ticks;
        EXPECT_EQ (loc[1], juce::var (c.position)) << c.ticks;
    }

    struct Order
    {
        int barA, posA, barB, posB;
        bool greaterOrEqual, less, lessOrEqual;
    };
    // The bar decides first and the position counts only within the same bar, so bar 1, position
    // 900 lies before bar 2, position 0. Equal places are the one case in which both "or equal"
    // results are true.
    const Order orders[] = {
        { 1, 0, 1, 0, true, false, true },
        { 1, 900, 2, 0, false, true, true },
        { 2, 0, 1, 900, true, false, false },
        { 2, 10, 2, 20, false, true, true },
        { 2, 20, 2, 10, true, false, false },
    };
    for (const auto& o : orders)
    {
        const auto r = probe ("Compare", { o.barA, o.posA, o.barB, o.posB });
        // Comparing the JSON text checks the order of the three results and also their type, as a
        // number 1 would not print as true.
        EXPECT_EQ (juce::JSON::toString (r, true),
                   juce::JSON::toString (juce::Array<juce::var> { o.greaterOrEqual, o.less, o.lessOrEqual }, true))
            << o.barA << "," << o.posA << " vs " << o.barB << "," << o.posB;
    }
}
