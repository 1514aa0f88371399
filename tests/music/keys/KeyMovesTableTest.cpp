// Every tool that moves music by key, run in the strict stand-in on the table the independent
// theory library writes (make-table.sh of the oracle): each source key's passage (its scale and
// four chord symbols, one bar a case) moved by the key modulator to every knob key and by every
// interval it offers, and by the assistant's transpose of a listed staff, also on a sparse
// passage whose few notes many keys hold (the key the notes are read in then decides the
// spelling). The notes' spellings, the chord symbols and the key signature are read from the
// saved score.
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

/** The ways a case is moved, each in its own bars; the last on the library's sparse passage (the
    tonic tied over a barline, then the fifth), which many keys hold. */
enum class Tool { keyModulatorToKey, keyModulatorByInterval, assistant, assistantOnASparsePassage };

struct Case
{
    Tool tool;
    int bar, lastBar;
    juce::var row; // the library's answer
};

/** Bars a case takes, the bar after it (which shows the key put back) included. */
int barsOfCase (Tool tool)
{
    return tool == Tool::assistantOnASparsePassage ? 3 : 2;
}

/** Cases run together on one score. The stand-in copies the whole score before each edit (for
    its undo), so a small score per batch keeps the table fast. */
constexpr int casesPerScore = 2;

/** A tool's cases of a source key in batches: the knob's keys, or the intervals; each in bars of
    its own in its batch's score, followed by a bar that shows the key put back. */
std::vector<std::vector<Case>> batchesOf (const juce::var& source, Tool tool)
{
    std::vector<std::vector<Case>> batches;
    const int span = barsOfCase (tool);
    const auto add = [&batches, span] (Tool tool, const juce::var& row)
    {
        if (batches.empty() || batches.back().size() == casesPerScore)
            batches.emplace_back();
        const int bar = span * (int) batches.back().size() + 1;
        batches.back().push_back ({ tool, bar, bar + span - 2, row });
    };
    const auto rows = tool == Tool::keyModulatorToKey           ? source["toKeys"]
                      : tool == Tool::assistantOnASparsePassage ? source["sparse"]["byIntervals"]
                                                                : source["byIntervals"];
    for (const auto& row : ov::test::elementsOf (rows))
        add (tool, row);
    return batches;
}

/** A note-rest of the source score: at a bar, position and duration, tied to the next or not. */
struct Placed
{
    juce::String name;
    int bar, position, duration;
    bool tied;
};

/** The passage in every case's bars: the scale in each bar, or the sparse passage's held tonic
    (tied over the barline) and fifth in the first two bars of every three. */
std::vector<Placed> placedNotes (const juce::var& source, int bars, bool sparse)
{
    std::vector<Placed> placed;
    if (sparse)
    {
        const auto notes = source["sparse"]["notes"];
        for (int bar = 1; bar + 1 <= bars; bar += 3)
        {
            placed.push_back ({ notes[0].toString(), bar, 0, barLength, true });
            placed.push_back ({ notes[1].toString(), bar + 1, 0, barLength / 2, false });
            placed.push_back ({ notes[2].toString(), bar + 1, barLength / 2, barLength / 2, false });
        }
        return placed;
    }
    for (int bar = 1; bar <= bars; ++bar)
    {
        int position = 0;
        for (const auto& name : ov::test::elementsOf (source["notes"]))
        {
            placed.push_back ({ name.toString(), bar, position, noteLength, false });
            position += noteLength;
        }
    }
    return placed;
}

/** One staff in the source key, its passage written again in every case's bars. */
juce::var scoreOf (const juce::var& source, int bars, bool sparse)
{
    juce::Array<juce::var> objects;
    for (const auto& p : placedNotes (source, bars, sparse))
    {
        const auto [pitch, diatonic] = spelledNote (p.name);
        auto* note = new juce::DynamicObject();
        note->setProperty ("pitch", pitch);
        note->setProperty ("diatonicPitch", diatonic);
        if (p.tied)
            note->setProperty ("tied", true);
        auto* noteRest = new juce::DynamicObject();
        noteRest->setProperty ("bar", p.bar);
        noteRest->setProperty ("type", "NoteRest");
        noteRest->setProperty ("position", p.position);
        noteRest->setProperty ("duration", p.duration);
        noteRest->setProperty ("notes", juce::Array<juce::var> { juce::var (note) });
        objects.add (juce::var (noteRest));
    }
    for (int bar = 1; bar <= bars && ! sparse; ++bar)
    {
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
	score.Selection.SelectPassage(c.bar, c.lastBar, 1, 1);
	if (c.tool = 0) {
		OV_Varnet.Apply(CreateDictionary('subAction', 'InsertSignature', 'mode', 'K', 'destKeyName', c.tonic, 'destKeyType', c.type));
		OV_Varnet.Apply(CreateDictionary('subAction', 'TransposeMusic', 'mode', 'K', 'destKeyName', c.tonic, 'destKeyType', c.type));
	}
	if (c.tool = 1) {
		OV_Varnet.Apply(CreateDictionary('subAction', 'InsertSignature', 'mode', 'I', 'itvDegree', '' & c.degree, 'itvType', '' & c.code));
		OV_Varnet.Apply(CreateDictionary('subAction', 'TransposeMusic', 'mode', 'I', 'itvDegree', '' & c.degree, 'itvType', '' & c.code));
	}
	if (c.tool >= 2) {
		OV_Nuvik.cmd_transpose(score, CreateDictionary('allStaves', False, 'staffNums', CreateSparseArray(1), 'fromBar', c.bar, 'toBar', c.lastBar, 'degree', c.degree, 'intervalType', c.type, 'transposeKeys', True));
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
    request->setProperty ("lastBar", c.lastBar);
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

const char* const toolNames[] { "key modulator to a key", "key modulator by an interval", "assistant's transpose",
                                "assistant's transpose of a sparse passage" };

/** Which source keys (major or minor) and which tool: eight tests that run side by side. */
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
            const int bars = barsOfCase (tool) * (int) cases.size() + 1;
            hostsim::SimScore score;
            juce::String error;
            ASSERT_TRUE (hostsim::ScoreFile::read (scoreOf (source, bars, tool == Tool::assistantOnASparsePassage), score, error)) << error;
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
                juce::StringArray notes, chords;
                for (int b = c.bar; b <= c.lastBar; ++b)
                {
                    const auto found = saved.find (b);
                    ASSERT_NE (found, saved.end()) << what;
                    notes.addArray (found->second.notes);
                    chords.addArray (found->second.chords);
                }
                EXPECT_EQ (notes.joinIntoString (" "), textsOf (c.row["notes"]).joinIntoString (" ")) << what;
                EXPECT_EQ (chords.joinIntoString (" "), textsOf (c.row["chords"]).joinIntoString (" ")) << what;
                const bool keyMajor = c.tool == Tool::keyModulatorToKey ? (bool) c.row["major"] : (bool) source["major"];
                // A move that leaves the notes as they are (the assistant's perfect unison) writes
                // no signature: the one in force is then the source's.
                EXPECT_EQ (keyInForce (saved, c.bar), c.row["signature"].toString() + (keyMajor ? " major" : " minor")) << what;
                EXPECT_EQ (keyInForce (saved, c.lastBar + 1), sourceKey) << what << ": the key after the passage";
                ++checked;
            }
        }
    }
    EXPECT_EQ (checked, 15 * (std::get<1> (GetParam()) == Tool::keyModulatorToKey ? 30 : 45));
}

std::string tableCaseName (const ::testing::TestParamInfo<std::tuple<bool, Tool>>& info)
{
    static const char* const tools[] { "KeyModulatorToKey", "KeyModulatorByInterval", "AssistantsTranspose", "AssistantsTransposeOfASparsePassage" };
    return std::string (std::get<0> (info.param) ? "Major" : "Minor") + tools[(int) std::get<1> (info.param)];
}

INSTANTIATE_TEST_SUITE_P (SourceModeAndTool, KeyMovesTable,
                          ::testing::Combine (::testing::Values (true, false),
                                              ::testing::Values (Tool::keyModulatorToKey, Tool::keyModulatorByInterval, Tool::assistant,
                                                                 Tool::assistantOnASparsePassage)),
                          tableCaseName);
