// Every tool that moves music by key, run in the strict stand-in on the table the independent
// theory library writes (make-table.sh of the oracle): each source key's passage (its scale and
// four chord symbols, one bar a case) moved by the key modulator to every knob key and by every
// interval it offers, and by the assistant's transpose of a listed staff. The notes' spellings,
// the chord symbols and the key signature are read from the saved score.
#include "AssumedMemberLists.h"
#include "JsonShape.h"

#include "hostsim/score/ScoreFile.h"
#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace
{
const juce::var& oracle()
{
    static const juce::var table = juce::JSON::parse (juce::File (OV_MUSIC_ORACLE_TABLE));
    return table;
}

constexpr int barLength = 1024;
constexpr int noteLength = 128;

/** "Ebb4" as {pitch, diatonic number} (35 = middle C). */
std::pair<int, int> spelledNote (const juce::String& name)
{
    static const int naturals[7] { 0, 2, 4, 5, 7, 9, 11 };
    const int step = juce::String ("CDEFGAB").indexOf (name.substring (0, 1));
    int alteration = 0, i = 1;
    for (; name[i] == '#' || name[i] == 'b'; ++i)
        alteration += name[i] == '#' ? 1 : -1;
    const int octave = name.substring (i).getIntValue();
    return { 12 * (octave + 1) + naturals[step] + alteration, 7 * (octave + 1) + step };
}

/** A note of the saved score by its spelling, as the library writes it ("F##5"). */
juce::String noteName (const juce::var& note)
{
    static const int naturals[7] { 0, 2, 4, 5, 7, 9, 11 };
    const int diatonic = note["diatonicPitch"];
    const int step = ((diatonic % 7) + 7) % 7;
    const int octave = (diatonic - step) / 7 - 1;
    const int alteration = (int) note["pitch"] - (12 * (octave + 1) + naturals[step]);
    return juce::String::charToString ("CDEFGAB"[step]) + juce::String::repeatedString (alteration < 0 ? "b" : "#", std::abs (alteration))
           + juce::String (octave);
}

/** The three ways a case is moved, each in its own bars. */
enum class Tool { keyModulatorToKey, keyModulatorByInterval, assistant };

struct Case
{
    Tool tool;
    int bar;
    juce::var row; // the library's answer
};

/** Cases run together on one score. The stand-in copies the whole score before each edit (for
    its undo), so a small score per batch keeps the table fast. */
constexpr int casesPerScore = 2;

/** A tool's cases of a source key in batches: the knob's keys, or the intervals; each in an odd
    bar of its batch's score, so that the bar after it shows the key put back. */
std::vector<std::vector<Case>> batchesOf (const juce::var& source, Tool tool)
{
    std::vector<std::vector<Case>> batches;
    const auto add = [&batches] (Tool tool, const juce::var& row)
    {
        if (batches.empty() || batches.back().size() == casesPerScore)
            batches.emplace_back();
        batches.back().push_back ({ tool, 2 * (int) batches.back().size() + 1, row });
    };
    for (const auto& row : ov::test::elementsOf (source[tool == Tool::keyModulatorToKey ? "toKeys" : "byIntervals"]))
        add (tool, row);
    return batches;
}

/** One staff in the source key, its passage written again in every bar. */
juce::var scoreOf (const juce::var& source, int bars)
{
    juce::Array<juce::var> objects;
    for (int bar = 1; bar <= bars; ++bar)
    {
        int position = 0;
        for (const auto& name : ov::test::elementsOf (source["notes"]))
        {
            const auto [pitch, diatonic] = spelledNote (name.toString());
            auto* note = new juce::DynamicObject();
            note->setProperty ("pitch", pitch);
            note->setProperty ("diatonicPitch", diatonic);
            auto* noteRest = new juce::DynamicObject();
            noteRest->setProperty ("bar", bar);
            noteRest->setProperty ("type", "NoteRest");
            noteRest->setProperty ("position", position);
            noteRest->setProperty ("duration", noteLength);
            noteRest->setProperty ("notes", juce::Array<juce::var> { juce::var (note) });
            objects.add (juce::var (noteRest));
            position += noteLength;
        }
        for (const auto& chord : ov::test::elementsOf (source["chords"]))
        {
            auto* frame = new juce::DynamicObject();
            frame->setProperty ("bar", bar);
            frame->setProperty ("type", "GuitarFrame");
            frame->setProperty ("position", chord["position"]);
            frame->setProperty ("name", chord["name"]);
            objects.add (juce::var (frame));
        }
    }
    auto* key = new juce::DynamicObject();
    key->setProperty ("bar", 1);
    key->setProperty ("type", "KeySignature");
    key->setProperty ("position", 0);
    key->setProperty ("sharps", source["sharps"]);
    key->setProperty ("major", source["major"]);
    auto* staff = new juce::DynamicObject();
    staff->setProperty ("fullName", "Piano");
    staff->setProperty ("shortName", "Pno.");
    staff->setProperty ("instrument", 1);
    staff->setProperty ("clef", "clef.treble");
    staff->setProperty ("objects", objects);
    juce::Array<juce::var> barLengths;
    for (int bar = 1; bar <= bars; ++bar)
        barLengths.add (barLength);
    auto* score = new juce::DynamicObject();
    score->setProperty ("format", "hostsim-score");
    score->setProperty ("version", 1);
    score->setProperty ("fileName", "/scores/Keys.sib");
    score->setProperty ("bars", barLengths);
    score->setProperty ("system", juce::Array<juce::var> { juce::var (key) });
    score->setProperty ("staves", juce::Array<juce::var> { juce::var (staff) });
    return juce::var (score);
}

/** The test's own plug-in: selects each case's bar and presses the tool's buttons, or sends the
    assistant's command, all cases of a source in one call. */
const char* const driver = R"({
	Run "(cases) {
score = Sibelius.ActiveScore;
for each c in cases {
	score.Selection.SelectPassage(c.bar, c.bar, 1, 1);
	if (c.tool = 0) {
		OV_Varnet.Apply(CreateDictionary('subAction', 'InsertSignature', 'mode', 'K', 'destKeyName', c.tonic, 'destKeyType', c.type));
		OV_Varnet.Apply(CreateDictionary('subAction', 'TransposeMusic', 'mode', 'K', 'destKeyName', c.tonic, 'destKeyType', c.type));
	}
	if (c.tool = 1) {
		OV_Varnet.Apply(CreateDictionary('subAction', 'InsertSignature', 'mode', 'I', 'itvDegree', '' & c.degree, 'itvType', '' & c.code));
		OV_Varnet.Apply(CreateDictionary('subAction', 'TransposeMusic', 'mode', 'I', 'itvDegree', '' & c.degree, 'itvType', '' & c.code));
	}
	if (c.tool = 2) {
		OV_Nuvik.cmd_transpose(score, CreateDictionary('allStaves', False, 'staffNums', CreateSparseArray(1), 'fromBar', c.bar, 'toBar', c.bar, 'degree', c.degree, 'intervalType', c.type, 'transposeKeys', True));
	}
}
return True;
}"
})";

juce::var requestOf (const Case& c)
{
    static const char* const intervalTypes[] { "Minor", "Major", "Augmented" };
    auto* request = new juce::DynamicObject();
    request->setProperty ("tool", (int) c.tool);
    request->setProperty ("bar", c.bar);
    request->setProperty ("tonic", c.row["tonic"]);
    request->setProperty ("degree", c.row["degree"]);
    request->setProperty ("code", c.row["code"]);
    const int code = c.row["code"];
    request->setProperty ("type", c.tool == Tool::keyModulatorToKey ? juce::var ((bool) c.row["major"] ? "Major" : "Minor")
                                                                     : juce::var (intervalTypes[juce::jlimit (4, 6, code) - 4]));
    return juce::var (request);
}

/** What a bar of the saved score holds: its notes' names, its chord symbols, and the key
    signature at its start (the staff's own, else the system's) as "sharps major|minor". */
struct SavedBar
{
    juce::StringArray notes, chords;
    juce::String key;
};

juce::String keyText (const juce::var& k)
{
    return k["sharps"].toString() + ((bool) k["major"] ? " major" : " minor");
}

std::map<int, SavedBar> savedBars (const juce::var& dump)
{
    std::map<int, SavedBar> bars;
    for (const auto& o : ov::test::elementsOf (dump["system"]))
        if (o["type"].toString() == "KeySignature" && (int) o["position"] == 0)
            bars[(int) o["bar"]].key = keyText (o);
    for (const auto& o : ov::test::elementsOf (dump["staves"][0]["objects"]))
    {
        auto& bar = bars[(int) o["bar"]];
        if (o["type"].toString() == "KeySignature" && (int) o["position"] == 0)
            bar.key = keyText (o);
        if (o["type"].toString() == "GuitarFrame")
            bar.chords.add (o["name"].toString());
        if (o["type"].toString() == "NoteRest")
            for (const auto& n : ov::test::elementsOf (o["notes"]))
                bar.notes.add (noteName (n));
    }
    return bars;
}

juce::String keyInForce (const std::map<int, SavedBar>& bars, int bar)
{
    for (; bar > 0; --bar)
        if (auto found = bars.find (bar); found != bars.end() && found->second.key.isNotEmpty())
            return found->second.key;
    return {};
}

juce::StringArray textsOf (const juce::var& list)
{
    juce::StringArray texts;
    for (const auto& v : ov::test::elementsOf (list))
        texts.add (v.toString());
    return texts;
}

const char* const toolNames[] { "key modulator to a key", "key modulator by an interval", "assistant's transpose" };

/** Which source keys (major or minor) and which tool: six tests that run side by side. */
class KeyMovesTable : public ::testing::TestWithParam<std::tuple<bool, Tool>>
{
};
} // namespace

TEST_P (KeyMovesTable, EveryToolSpellsTheNotesAndChordsAsTheLibraryAndWritesTheirKey)
{
    ASSERT_TRUE (oracle().isObject()) << "no oracle table at " << OV_MUSIC_ORACLE_TABLE << "; ctest writes it first (test music_oracle.table)";
    hostsim::HostSession host (ov::test::AssumedMemberLists::strictConfigFor ({ "OV_Varnet", "OV_Nuvik" }));
    for (const auto* plugin : { "KLE", "OV_Varnet", "OV_Nuvik" })
        ASSERT_EQ (host.loadPluginFile (juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins").getChildFile (juce::String (plugin) + ".plg")), "");
    ASSERT_EQ (host.loadPluginText (ov::test::AssumedMemberLists::testScript, driver), "");
    int checked = 0;
    for (const auto& source : ov::test::elementsOf (oracle()["keyMoves"]))
    {
        const auto [major, tool] = GetParam();
        if ((bool) source["major"] != major)
            continue;
        const auto sourceName = source["tonic"].toString() + ((bool) source["major"] ? " major" : " minor");
        for (const auto& cases : batchesOf (source, tool))
        {
            const int bars = 2 * (int) cases.size() + 1;
            hostsim::SimScore score;
            juce::String error;
            ASSERT_TRUE (hostsim::ScoreFile::read (scoreOf (source, bars), score, error)) << error;
            host.openScore (score);

            juce::Array<juce::var> requests;
            for (const auto& c : cases)
                requests.add (requestOf (c));
            const auto run = host.callMethod (ov::test::AssumedMemberLists::testScript, "Run", juce::var (juce::Array<juce::var> { juce::var (requests) }));
            ASSERT_TRUE (run.ok()) << sourceName << ": " << run.message;

            const auto saved = savedBars (host.dumpScore());
            const auto sourceKey = keyText (source);
            for (const auto& c : cases)
            {
                const auto what = sourceName + ", " + toolNames[(int) c.tool] + " "
                                  + (c.tool == Tool::keyModulatorToKey ? c.row["tonic"].toString() + ((bool) c.row["major"] ? " major" : " minor")
                                                                       : c.row["degree"].toString() + "/" + c.row["code"].toString())
                                  + " (" + c.row["interval"].toString() + ")";
                const auto found = saved.find (c.bar);
                ASSERT_NE (found, saved.end()) << what;
                const auto& bar = found->second;
                EXPECT_EQ (bar.notes.joinIntoString (" "), textsOf (c.row["notes"]).joinIntoString (" ")) << what;
                EXPECT_EQ (bar.chords.joinIntoString (" "), textsOf (c.row["chords"]).joinIntoString (" ")) << what;
                const bool keyMajor = c.tool == Tool::keyModulatorToKey ? (bool) c.row["major"] : (bool) source["major"];
                // A move that leaves the notes as they are (the assistant's perfect unison) writes
                // no signature: the one in force is then the source's.
                EXPECT_EQ (keyInForce (saved, c.bar), c.row["signature"].toString() + (keyMajor ? " major" : " minor")) << what;
                EXPECT_EQ (keyInForce (saved, c.bar + 1), sourceKey) << what << ": the key after the passage";
                ++checked;
            }
        }
    }
    EXPECT_EQ (checked, 15 * (std::get<1> (GetParam()) == Tool::keyModulatorToKey ? 30 : 45));
}

std::string tableCaseName (const ::testing::TestParamInfo<std::tuple<bool, Tool>>& info)
{
    static const char* const tools[] { "KeyModulatorToKey", "KeyModulatorByInterval", "AssistantsTranspose" };
    return std::string (std::get<0> (info.param) ? "Major" : "Minor") + tools[(int) std::get<1> (info.param)];
}

INSTANTIATE_TEST_SUITE_P (SourceModeAndTool, KeyMovesTable,
                          ::testing::Combine (::testing::Values (true, false),
                                              ::testing::Values (Tool::keyModulatorToKey, Tool::keyModulatorByInterval, Tool::assistant)),
                          tableCaseName);
