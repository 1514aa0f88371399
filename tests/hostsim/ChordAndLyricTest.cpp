// Chord symbols and lyrics of the stand-in: read from the score file, added by name through the
// plug-in fixture Music.plg (strict mode), and written back by the score dump.

#include "MusicHost.h"

#include "hostsim/score/ChordNames.h"
#include "hostsim/score/ScoreFile.h"

#include <gtest/gtest.h>

namespace
{
// Folds both outcomes into one text, so a single comparison checks a call and a failure shows its
// message in the assertion.
juce::String runText (ov::test::MusicHost& h, const juce::String& method, const juce::Array<juce::var>& args = {})
{
    auto r = h.call (method, args);
    return r.ok() ? r.value.toString() : "failed: " + r.message;
}

// Bb7alt has no slash, yet its bass is 62 and not the root's 70: what the file gives wins over
// what the name implies. Ebmaj7 has only its name, so its roots, suffix and pitches are worked out
// from that.
TEST (ChordSymbols, EveryPropertyOfTheFileReadsBackInTheHostsOrder)
{
    ov::test::MusicHost h;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    // The first symbol gives every property; the second only its name.
    EXPECT_EQ (runText (h, "ReadChords"),
               "0:Bb7alt root=70/41 bass=62/36 suffixes=7;alt; pitches=70;74;78;80;83; visible=3 | "
               "512:Ebmaj7 root=63/37 bass=63/37 suffixes=maj7; pitches=63;67;70;74; visible=0 | ");
}

struct ChordCase
{
    const char* name;
    const char* expected; // DescribeChord of the new symbol, or "null"
};

// googletest finds this overload through the argument's namespace and prints a failing case by its
// name; without it the report would show the struct's raw bytes.
void PrintTo (const ChordCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: each case builds its own host, so a chord added by one case cannot appear in
// another.
class AddGuitarFrame : public testing::TestWithParam<ChordCase>
{
};

TEST_P (AddGuitarFrame, GivesTheChordOfItsNameOrNull)
{
    ov::test::MusicHost h;
    EXPECT_EQ (runText (h, "AddChord", { 256, GetParam().name }), juce::String (GetParam().expected));
}

// Roots and basses read chromatic/diatonic, the second counting letters from C = 35. An accidental
// moves only the first, and the chromatic number stays within 60 to 71: Cb is the C at 72/42
// lowered to 71/42, and B# is the B at 59/34 raised to 60/34. A bass gets its own number without
// changing the pitches, so D6/9/F# has those of D6/9. The slash in 6/9 belongs to the suffix; only
// one bass may follow, so C/E/G gives null. Case and spaces count: c and a leading space are
// refused.
INSTANTIATE_TEST_SUITE_P (Names, AddGuitarFrame, testing::Values (
    ChordCase { "C", "C root=60/35 bass=60/35 suffixes= pitches=60;64;67; visible=1" },
    ChordCase { "F#m7", "F#m7 root=66/38 bass=66/38 suffixes=m;7; pitches=66;69;73;76; visible=1" },
    ChordCase { "Bb7sus4", "Bb7sus4 root=70/41 bass=70/41 suffixes=7;sus4; pitches=70;75;77;80; visible=1" },
    ChordCase { "Cb", "Cb root=71/42 bass=71/42 suffixes= pitches=71;75;78; visible=1" },
    ChordCase { "B#dim", "B#dim root=60/34 bass=60/34 suffixes=dim; pitches=60;63;66; visible=1" },
    ChordCase { "Eb/G", "Eb/G root=63/37 bass=67/39 suffixes= pitches=63;67;70; visible=1" },
    ChordCase { "D6/9", "D6/9 root=62/36 bass=62/36 suffixes=6/9; pitches=62;66;69;71;76; visible=1" },
    ChordCase { "D6/9/F#", "D6/9/F# root=62/36 bass=66/38 suffixes=6/9; pitches=62;66;69;71;76; visible=1" },
    ChordCase { "Am7b5/Eb", "Am7b5/Eb root=69/40 bass=63/37 suffixes=m;7;b5; pitches=69;72;75;79; visible=1" },
    ChordCase { "H", "null" },
    ChordCase { "c", "null" },
    ChordCase { "Cmaj8", "null" },
    ChordCase { "Cbb", "null" },
    ChordCase { "C#b", "null" },
    ChordCase { "C/H", "null" },
    ChordCase { "C/", "null" },
    ChordCase { "C/E/G", "null" },
    ChordCase { " C", "null" },
    ChordCase { "", "null" }),
    [] (const auto& info) { return "Case" + std::to_string (info.index); });

// Crosses the host's own suffix list with five roots, each with and without a bass, so a suffix
// added to that list is tested without a new case here.
TEST (ChordNameTable, EveryNameReadsBackWithItsRootsAndPitches)
{
    struct Root
    {
        const char* text;
        int chromatic, diatonic;
    };
    const Root roots[] = { { "C", 60, 35 }, { "F#", 66, 38 }, { "Bb", 70, 41 }, { "B", 71, 41 }, { "Db", 61, 36 } };
    // One host takes all the combinations, so symbols pile up at position 256 and each answer must
    // describe the one just added.
    ov::test::MusicHost h;
    for (auto& suffix : hostsim::ChordNames::suffixes())
        for (auto& root : roots)
            for (auto* bass : { "", "/E" })
            {
                const auto name = root.text + suffix + bass;
                const auto text = runText (h, "AddChord", { 256, name });
                // Without a slash the bass equals the root. E is 64/37 under every root: two
                // letters above C at 35, four semitones above 60.
                const auto bassText = juce::String (*bass == 0 ? juce::String (root.chromatic) + "/" + juce::String (root.diatonic) : "64/37");
                // The space at the end closes the bass number, so a longer number that merely
                // begins with the same digits does not match.
                EXPECT_TRUE (text.startsWith (name + " root=" + juce::String (root.chromatic) + "/" + juce::String (root.diatonic)
                                              + " bass=" + bassText + " "))
                    << text;
                // The first pitch is the root even over an E bass, and the semicolon keeps 60 from
                // matching the start of a longer number.
                EXPECT_TRUE (text.contains (" pitches=" + juce::String (root.chromatic) + ";")) << text;
            }
}

TEST (ChordSymbolPlace, IsRefusedOnTheSystemStaffAndOutsideTheBar)
{
    ov::test::MusicHost h;
    EXPECT_EQ (runText (h, "AddChordOnSystem"), "1"); // true: no symbol
    // 1024 is the first position after the bar, so a symbol there is already outside.
    EXPECT_EQ (runText (h, "AddChord", { 1024, "C" }), "null");
    EXPECT_EQ (runText (h, "AddChord", { -2, "C" }), "null");
    // Position 0 lies inside the bar, so here it is the overlong name that gives null.
    EXPECT_EQ (runText (h, "AddChord", { 0, juce::String::repeatedString ("C", 10000) }), "null");
}

TEST (VisibleComponents, TakesItsFourConstantsAndRefusesOtherValues)
{
    ov::test::MusicHost h;
    EXPECT_EQ (runText (h, "VisibleConstants"), "0123");
    EXPECT_EQ (runText (h, "SetVisible", { 2 }), "2");
    // One value out of range, one that is no number, and one between two valid constants, which
    // must be refused and not rounded to 1 or 2.
    for (auto bad : { juce::var (7), juce::var ("abc"), juce::var (1.5) })
        EXPECT_TRUE (runText (h, "SetVisible", { bad }).contains ("VisibleComponents takes TextOnly")) << bad.toString();
}

TEST (Lyrics, FromTheFileReadBackWithTheirSyllableTypes)
{
    ov::test::MusicHost h;
    EXPECT_EQ (runText (h, "ReadLyrics"), "la/0/2/v2@0+1024");
}

struct LyricCase
{
    int pos, dur;
    const char* text;
    int syllable;
    const char* expected;
};

class AddLyric : public testing::TestWithParam<LyricCase>
{
};

TEST_P (AddLyric, GivesTheLyricOrNullOutsideTheBar)
{
    ov::test::MusicHost h;
    auto& c = GetParam();
    EXPECT_EQ (runText (h, "AddLyric", { c.pos, c.dur, c.text, c.syllable }), juce::String (c.expected));
}

// The end counts as well as the start: 768 + 256 reaches 1024, the end of the bar, and is kept,
// while 768 + 257 passes it and gives null. A negative position or duration gives null too.
INSTANTIATE_TEST_SUITE_P (Table, AddLyric, testing::Values (
    LyricCase { 0, 256, "Hap", 0, "LyricItem:Hap/0/1@0+256" },
    LyricCase { 768, 256, "py", 1, "LyricItem:py/1/1@768+256" },
    LyricCase { 768, 257, "py", 1, "null" },
    LyricCase { 1024, 1, "py", 1, "null" },
    LyricCase { -2, 10, "py", 1, "null" },
    LyricCase { 0, -5, "py", 1, "null" }));

// The 10,000 characters must come back uncut; unlike a chord name, a lyric has no table of known
// names to match.
TEST (LyricText, HostileTextIsKeptWhole)
{
    ov::test::MusicHost h;
    const auto text = juce::String::repeatedString ("la", 5000);
    EXPECT_EQ (runText (h, "AddLyric", { 0, 256, text, 1 }), "LyricItem:" + text + "/1/1@0+256");
}

TEST (ChordsAndLyrics, TheDumpWritesEveryPropertyAndReadsBackTheSameScore)
{
    ov::test::MusicHost h;
    // Four characters are enough to tell the chord from "null" or "failed: "; AddGuitarFrame
    // checks the full description.
    ASSERT_EQ (runText (h, "AddChord", { 256, "Eb/G" }).substring (0, 4), "Eb/G");
    ASSERT_EQ (runText (h, "AddLyric", { 0, 512, "Hap", 0 }), "LyricItem:Hap/0/1@0+512");
    const auto dump = h.host.dumpScore();
    const auto text = juce::JSON::toString (dump, true);
    // Looks for fields by name because the round trip below cannot notice one that the writer
    // leaves out both times. The parts come from added objects as well as from those the score
    // file held.
    for (auto* part : { "\"name\": \"Eb/G\"", "\"chromaticBass\": 67", "\"diatonicBass\": 39", "\"suffixes\": []",
                        "\"pitches\": [63, 67, 70]", "\"visibleComponents\": 1", "\"text\": \"Hap\"", "\"syllableType\": 0",
                        "\"suffixes\": [\"7\", \"alt\"]", "\"numNotes\": 2" })
        EXPECT_TRUE (text.contains (part)) << part;
    hostsim::SimScore again;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (dump, again, error)) << error;
    // Compares the second dump with the first, so a field the reader drops or changes shows up as
    // a difference in the text.
    EXPECT_EQ (juce::JSON::toString (hostsim::ScoreFile::write (again), true), text);
}

struct BadFileCase
{
    const char* object;
    const char* error;
};

void PrintTo (const BadFileCase& c, std::ostream* os) { *os << c.object; }

// Each case is a single object, which the test wraps in the smallest score it needs: one bar of
// 1024 and one staff. That is why the errors begin with staves[0].objects[0].
class ChordAndLyricFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P (ChordAndLyricFile, RefusesABadObjectNamingTheField)
{
    const auto json = juce::JSON::parse (R"({ "bars": [1024], "staves": [ { "objects": [ )" + juce::String (GetParam().object)
                                         + " ] } ] }");
    // A slip in the table's own JSON stops here, and is not mistaken for an error of the score
    // reader.
    ASSERT_TRUE (json.isObject()) << GetParam().object;
    hostsim::SimScore score;
    juce::String error;
    EXPECT_FALSE (hostsim::ScoreFile::read (json, score, error));
    // The whole error is compared, so both the path to the field and the wording are fixed.
    EXPECT_EQ (error, juce::String (GetParam().error));
}

// An unreadable name is reported at chromaticRoot, the first property that would have come from
// it. The limit for a duration depends on the position: 768 in a bar of 1024 leaves 256, so 512 is
// refused. Cases are numbered because googletest does not accept names with braces or quotes.
INSTANTIATE_TEST_SUITE_P (Table, ChordAndLyricFile, testing::Values (
    BadFileCase { R"({ "bar": 1, "type": "GuitarFrame" })", "staves[0].objects[0].name: missing" },
    BadFileCase { R"({ "bar": 1, "type": "GuitarFrame", "name": "Cmaj8" })",
                  "staves[0].objects[0].chromaticRoot: missing, and 'Cmaj8' is not a chord name the stand-in reads" },
    BadFileCase { R"({ "bar": 1, "type": "GuitarFrame", "name": "C", "pitches": [60, 200] })",
                  "staves[0].objects[0].pitches[1]: must be a MIDI number from 0 to 127" },
    BadFileCase { R"({ "bar": 1, "type": "GuitarFrame", "name": "C", "suffixes": [7] })",
                  "staves[0].objects[0].suffixes[0]: must be a text of at most 20 characters" },
    BadFileCase { R"({ "bar": 1, "type": "GuitarFrame", "name": "C", "visibleComponents": 4 })",
                  "staves[0].objects[0].visibleComponents: must be a whole number from 0 to 3" },
    BadFileCase { R"({ "bar": 1, "type": "GuitarFrame", "name": "C", "text": "C" })", "staves[0].objects[0].text: unknown field" },
    BadFileCase { R"({ "bar": 1, "type": "LyricItem", "text": "la", "syllableType": 2 })",
                  "staves[0].objects[0].syllableType: must be a whole number from 0 to 1" },
    BadFileCase { R"({ "bar": 1, "type": "LyricItem", "position": 768, "text": "la", "duration": 512 })",
                  "staves[0].objects[0].duration: must be a whole number from 0 to 256" }),
    [] (const auto& info) { return "Case" + std::to_string (info.index); });

TEST (DemoScore, HasAChordProgressionOnItsLowestStaffAndALyricLine)
{
    hostsim::SimScore score;
    juce::String error;
    const auto json = juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("hostsim/demo/demo-score.json").loadFileAsString());
    ASSERT_TRUE (hostsim::ScoreFile::read (json, score, error)) << error;
    juce::StringArray chords, lyrics;
    // The last staff in the file is the lowest. Names are collected bar by bar in stored order, so
    // the expected text checks their sequence too.
    for (auto& bar : score.staves.back().bars)
        for (auto& o : bar.objects)
            if (o.type == "GuitarFrame")
                chords.add (o.chord.name);
    // The first staff carries the words. Syllable type 0 gets a hyphen because the word goes on in
    // the next lyric: "Morn-" then "ing".
    for (auto& bar : score.staves.front().bars)
        for (auto& o : bar.objects)
            if (o.type == "LyricItem")
                lyrics.add (o.text + (o.lyric.syllableType == 0 ? "-" : ""));
    EXPECT_EQ (chords.joinIntoString (" "), "Eb Cm7 Fm7 Bb7 Eb/G Abmaj7 Fm7 Bb7sus4");
    EXPECT_EQ (lyrics.joinIntoString (" "), "Morn- ing light is ris- ing a- gain");
}
} // namespace
