// Score payloads written as MIDI files, read back by an independent library.
#include "ImportContentText.h"
#include "JsonShape.h"
#include "MidiOracle.h"
#include "TestSupport.h"

#include "products/dvk/MidiExport.h"
#include "products/dvk/MidiImport.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using ov::test::MidiOracle;

// One track's events as "tick type detail", with absolute ticks; end-of-track left out.
juce::StringArray trackEvents (const juce::var& track)
{
    // An empty list means either that the value was no track at all or that the track held only
    // its end marker. The fixture's track() rules out the first case before calling.
    juce::StringArray lines;
    int tick = 0;
    if (! track.isArray())
        return lines;
    for (const auto& e : ov::test::elementsOf (track))
    {
        // Each delta is added before the type is looked at, so the time of events that are then
        // left out still counts towards the ones after them.
        tick += (int) e["deltaTime"];
        const auto type = e["type"].toString();
        // Stays empty for a type not handled below. Such an event is still listed, as tick and
        // type alone, so an unexpected event makes a comparison fail instead of vanishing.
        juce::String detail;
        if (type == "setTempo")
            detail = e["microsecondsPerBeat"].toString();
        else if (type == "timeSignature")
            detail = e["numerator"].toString() + "/" + e["denominator"].toString();
        else if (type == "trackName")
            detail = e["text"].toString();
        else if (type == "noteOn" || type == "noteOff")
            detail = "ch" + juce::String ((int) e["channel"] + 1) + " " + e["noteNumber"].toString() + " " + e["velocity"].toString();
        else if (type == "controller")
            detail = "ch" + juce::String ((int) e["channel"] + 1) + " " + e["controllerType"].toString() + " " + e["value"].toString();
        else if (type == "pitchBend")
            detail = juce::String ((int) e["value"] + 8192);
        if (type != "endOfTrack")
            lines.add (juce::String (tick) + " " + type + (detail.isEmpty() ? "" : " " + detail));
    }
    return lines;
}

// Builds a JSON bar list numbered from 1. All bars get the same length whatever their meter, so
// with the default a 3/4 bar also lasts 1024 ticks and bar starts stay at multiples of 1024. The
// meter text goes in unescaped, so it must hold no quotes or backslashes.
juce::String bars (const std::vector<const char*>& meters, int length = 1024)
{
    juce::StringArray list;
    // Counts up once per meter as the entries are built, so a bar's number is its place in the
    // vector plus one.
    int number = 1;
    for (const auto* meter : meters)
        list.add (R"({"barNumber": )" + juce::String (number++) + R"(, "meter": ")" + meter + R"(", "length": )"
                  + juce::String (length) + "}");
    return "[" + list.joinIntoString (", ") + "]";
}

// GoogleTest builds a new fixture for each test, so each one gets its own oracle. The helpers take
// payload text, run the kit's writer on it and hand back what the oracle's library read from the
// file.
class DvkExport : public ::testing::Test
{
protected:
    /** The file the kit writes for the payload, as the library reads it. */
    juce::var exported (const juce::String& payloadJson)
    {
        // Each export starts clean, so a failed write never reads as the file an earlier one left.
        const auto file = oracle.folder().getChildFile ("export.mid");
        // deleteFile also returns true when there was no file, so the first export of a test
        // passes this too.
        EXPECT_TRUE (file.deleteFile());
        // JSON::parse gives a void value for malformed text, so a typing error in a payload shows
        // up as a refusal by the writer, not as a parse error.
        const auto result = dvk::writeMidiFile (file, juce::JSON::parse (payloadJson));
        // GoogleTest's ASSERT macros work only in functions returning void, so this throws
        // instead. The framework reports the exception as a failure of the running test, with the
        // kit's own message in it.
        if (result.failed())
            throw std::runtime_error ("the kit wrote no file: " + result.getErrorMessage().toStdString());
        return oracle.read (file);
    }

    // Gives one track as event lines. Index 0 is the conductor track and the staves follow from 1.
    // The header is checked on each call because all expected ticks rest on 960 per quarter note:
    // 256 payload ticks make a quarter, so one payload tick is 3.75 file ticks.
    juce::StringArray track (const juce::String& payloadJson, int index)
    {
        const auto parsed = exported (payloadJson);
        EXPECT_EQ ((int) parsed["header"]["ticksPerBeat"], 960);
        EXPECT_EQ ((int) parsed["header"]["format"], 1);
        // Without this a missing track would come back from trackEvents as an empty list and look
        // like a track with no events.
        if (index >= parsed["tracks"].size())
            throw std::runtime_error ("the file has " + std::to_string (parsed["tracks"].size()) + " tracks, none at " + std::to_string (index));
        return trackEvents (parsed["tracks"][index]);
    }

    // Supplies both the folder the exports are written to and the independent reader.
    MidiOracle oracle;
};

// A payload of three 4/4 bars and one staff named Piano, so the staff is track 1 and its first
// event is the name. Only bars 1 to 3 exist, and an entry of staffBarList with another number has
// no place in the score.
juce::String oneStaffWith (const juce::String& staffBarList)
{
    return R"({"barList": )" + bars ({ "4/4", "4/4", "4/4" }) + R"(, "staffList": [{"header": {"fullInstrumentName": "Piano"}, "staffBarList": )"
           + staffBarList + "}]}";
}

TEST_F (DvkExport, TheConductorTrackHoldsTheTempoAndEachChangeOfMeter)
{
    // With the default length a bar lasts 1024 * 3.75 = 3840 file ticks, so bar 3 starts at 7680
    // and bar 4 at 11520. In the third row the 3/4 of bar 3 repeats the meter already in force
    // across the empty bar 2, so no event is expected for it.
    const struct
    {
        std::vector<const char*> meters;
        const char* expected;
    } cases[] = {
        { { "4/4", "4/4", "3/4" }, "0 setTempo 500000|0 timeSignature 4/4|7680 timeSignature 3/4" },
        // The host sends an empty meter for a bar without a time signature.
        { { "", " ", "4/4", "4/4" }, "0 setTempo 500000|7680 timeSignature 4/4" },
        { { "3/4", "", "3/4", "6/8" }, "0 setTempo 500000|0 timeSignature 3/4|11520 timeSignature 6/8" },
        // The widest meters a file holds.
        { { "255/1", "", "", "7/1073741824" }, "0 setTempo 500000|0 timeSignature 255/1|11520 timeSignature 7/1073741824" },
    };
    for (const auto& c : cases)
    {
        // The staff is there only because a payload without staves is refused. It may be empty,
        // since these cases look at track 0 alone.
        const auto payload = R"({"barList": )" + bars (c.meters) + R"(, "staffList": [{"staffBarList": []}]})";
        // Comparing the joined text checks order, ticks and number of events together, so an extra
        // event fails as surely as a missing one.
        EXPECT_EQ (track (payload, 0).joinIntoString ("|"), juce::String (c.expected));
    }
}

TEST_F (DvkExport, TracksAreNamedByFullNameShortNameOrNumber)
{
    // The names are trimmed before use, and a name of spaces counts as none, so the second staff
    // falls back to its short name. The entry that is not an object gives no track and takes no
    // number: the last staff is fourth in the list but third among the tracks, hence "Track 3".
    const auto parsed = exported (R"({"barList": )" + bars ({ "4/4" }) + R"(, "staffList": [
        {"header": {"fullInstrumentName": "  Violin I ", "shortInstrumentName": "Vln. I"}, "staffBarList": []},
        {"header": {"fullInstrumentName": "   ", "shortInstrumentName": "Vln."}, "staffBarList": []},
        "not a staff",
        {"staffBarList": [{"barNumber": 1, "potList": []}]}]})");
    // One conductor track and three staves. This is an ASSERT because the lines below index the
    // tracks.
    ASSERT_EQ (parsed["tracks"].size(), 4);
    EXPECT_EQ (trackEvents (parsed["tracks"][1]).joinIntoString ("|"), "0 trackName Violin I");
    EXPECT_EQ (trackEvents (parsed["tracks"][2]).joinIntoString ("|"), "0 trackName Vln.");
    EXPECT_EQ (trackEvents (parsed["tracks"][3]).joinIntoString ("|"), "0 trackName Track 3");
}

TEST_F (DvkExport, TiedNotesJoinWhenTheyMeetWithinTwoTicks)
{
    // The gap is measured in payload ticks. A note of 509 ends 3 short of 512 and stays apart: its
    // end is 509 * 3.75 = 1908.75, written as 1909. One of 510 ends 2 short and joins, giving a
    // single note up to 768 * 3.75 = 2880. In the last row the tie is not taken up by voice 2, and
    // the note in bar 9 is not written because the bar list has no such bar.
    const struct
    {
        const char* name;
        const char* staffBarList;
        const char* expected;
    } cases[] = {
        { "across the bar line",
          R"([{"barNumber": 1, "potList": [{"position": 0, "duration": 1024, "voice": 1, "noteList": [{"pitch": 60, "tied": true}]}]},
              {"barNumber": 2, "potList": [{"position": 0, "duration": 512, "voice": 1, "noteList": [{"pitch": 60, "tied": false}]}]}])",
          "0 trackName Piano|0 noteOn ch1 60 100|5760 noteOff ch1 60 0" },
        { "three ticks apart",
          R"([{"barNumber": 1, "potList": [{"position": 0, "duration": 509, "voice": 1, "noteList": [{"pitch": 60, "tied": true}]},
                                           {"position": 512, "duration": 256, "voice": 1, "noteList": [{"pitch": 60, "tied": false}]}]}])",
          "0 trackName Piano|0 noteOn ch1 60 100|1909 noteOff ch1 60 0|1920 noteOn ch1 60 100|2880 noteOff ch1 60 0" },
        { "two ticks apart",
          R"([{"barNumber": 1, "potList": [{"position": 0, "duration": 510, "voice": 1, "noteList": [{"pitch": 60, "tied": true}]},
                                           {"position": 512, "duration": 256, "voice": 1, "noteList": [{"pitch": 60, "tied": false}]}]}])",
          "0 trackName Piano|0 noteOn ch1 60 100|2880 noteOff ch1 60 0" },
        { "another voice",
          R"([{"barNumber": 1, "potList": [{"position": 0, "duration": 512, "voice": 1, "noteList": [{"pitch": 60, "tied": true}]},
                                           {"position": 512, "duration": 256, "voice": 2, "noteList": [{"pitch": 60, "tied": false}]}]},
              {"barNumber": 9, "potList": [{"position": 0, "duration": 256, "voice": 1, "noteList": [{"pitch": 61}]}]}])",
          "0 trackName Piano|0 noteOn ch1 60 100|1920 noteOff ch1 60 0|1920 noteOn ch1 60 100|2880 noteOff ch1 60 0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (track (oneStaffWith (c.staffBarList), 1).joinIntoString ("|"), juce::String (c.expected)) << c.name;
}

TEST_F (DvkExport, CommandTextsBecomeControllersAndPitchBends)
{
    // The tick is (1024 + 256) * 3.75 = 4800. Controller values are held to 0 to 127, while a
    // controller number above 127 drops the command. A bend value up to 127 is spread over the
    // 14-bit range, 64 becoming 64 * 128 + 64 = 8256 and 127 becoming 16383; a larger one such as
    // 9000 is taken as it is, and a negative one becomes 0.
    const struct
    {
        const char* text;
        const char* expected; // events after the track name, at bar 2 position 256 (file tick 4800)
    } cases[] = {
        { "~C7,200", "4800 controller ch1 7 127" },
        { "~C64,-3", "4800 controller ch1 64 0" },
        { "~C128,5", "" },
        { "~B0,64", "4800 pitchBend 8256" },
        { "~B0,127", "4800 pitchBend 16383" },
        { "~B0,9000", "4800 pitchBend 9000" },
        { "~B0,-5", "4800 pitchBend 0" },
        { "~N60,100", "" },
        { "~C7 without comma", "" },
    };
    for (const auto& c : cases)
    {
        // The bar has no notes, so whatever follows the track name comes from the command. The
        // text is placed in the JSON unescaped.
        const auto staffBars = juce::String (R"([{"barNumber": 2, "potList": [], "commandList": [{"position": 256, "text": ")") + c.text
                               + R"(", "cmdType": 1}]}])";
        auto events = track (oneStaffWith (staffBars), 1);
        // Drops the track name, which is the first event. A command that gives nothing then leaves
        // an empty string, matching the empty expectations.
        events.remove (0);
        EXPECT_EQ (events.joinIntoString ("|"), juce::String (c.expected)) << c.text;
    }
}

// Uses no fixture, as nothing is read back: each row needs only the error text and the absence of
// a file.
TEST (DvkExportFailures, EachRefusalHasItsTextAndWritesNothing)
{
    const auto folder = ov::test::makeUniqueTempFolder ("dvk-export");
    const auto target = folder.getChildFile ("out.mid");
    const struct
    {
        // Apart from the first, a payload is meant to break one rule, so the other parts are
        // filled in just enough to pass: an empty object serves as a staff where the bars are at
        // fault. In the last row the tied note runs from 10 to 11 and its continuation from 9 to
        // 10, one tick before the tied end and so within the two-tick limit. The joined note would
        // run from 10 to 10, which is no length.
        const char* payload;
        // The whole message is compared. Bars are named by their barNumber, not by their place in
        // the list, and tracks by the same fallback as in the file: full name, short name, then
        // number. Lengths of silence are in file ticks, as in 80000000 * 3.75 = 300000000, but
        // note positions and lengths are in payload ticks.
        const char* text;
    } cases[] = {
        { R"([1, 2])", "Score payload is not a JSON object." },
        { R"({"staffList": [{}]})", "Score payload is missing the bar list." },
        { R"({"barList": {"barNumber": 1}, "staffList": [{}]})", "Score payload is missing the bar list." },
        { R"({"barList": [1, "two"], "staffList": [{}]})", "Score payload contains no bars in the selection." },
        { R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}]})", "Score payload contains no staves to export." },
        { R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}], "staffList": []})", "Score payload contains no staves to export." },
        { R"({"barList": [{"barNumber": 1, "meter": "4/1073741825", "length": 1024}], "staffList": [{}]})",
          "The meter 4/1073741825 of bar 1 cannot be written to a MIDI file: its bottom number is not a power of two." },
        { R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}, {"barNumber": 2, "meter": "3/3", "length": 768}], "staffList": [{}]})",
          "The meter 3/3 of bar 2 cannot be written to a MIDI file: its bottom number is not a power of two." },
        { R"({"barList": [{"barNumber": 7, "meter": "300/4", "length": 1024}], "staffList": [{}]})",
          "The meter 300/4 of bar 7 cannot be written to a MIDI file: its top number is above 255." },
        { R"({"barList": [{"barNumber": 1, "meter": "4/99999999999", "length": 1024}], "staffList": [{}]})",
          "The meter 4/99999999999 of bar 1 cannot be written to a MIDI file: its bottom number is not a power of two." },
        // Meters a stored chip or clip may hold: none may become another meter, or none, without a word.
        { R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}, {"barNumber": 2, "meter": "0/4", "length": 1024}], "staffList": [{}]})",
          "The meter 0/4 of bar 2 cannot be written to a MIDI file: its top number is 0." },
        { R"({"barList": [{"barNumber": 3, "meter": "4/0", "length": 1024}], "staffList": [{}]})",
          "The meter 4/0 of bar 3 cannot be written to a MIDI file: its bottom number is 0." },
        { R"({"barList": [{"barNumber": 4, "meter": "-3/4", "length": 768}], "staffList": [{}]})",
          "The meter -3/4 of bar 4 cannot be written to a MIDI file: it is not two whole numbers joined by \"/\"." },
        { R"({"barList": [{"barNumber": 5, "meter": "2+3/8", "length": 640}], "staffList": [{}]})",
          "The meter 2+3/8 of bar 5 cannot be written to a MIDI file: it is not two whole numbers joined by \"/\"." },
        { R"({"barList": [{"barNumber": 6, "meter": "4.5/4", "length": 1152}], "staffList": [{}]})",
          "The meter 4.5/4 of bar 6 cannot be written to a MIDI file: it is not two whole numbers joined by \"/\"." },
        { R"({"barList": [{"barNumber": 7, "meter": "/4", "length": 1024}], "staffList": [{}]})",
          "The meter /4 of bar 7 cannot be written to a MIDI file: it is not two whole numbers joined by \"/\"." },
        { R"({"barList": [{"barNumber": 8, "meter": "common", "length": 1024}], "staffList": [{}]})",
          "The meter common of bar 8 cannot be written to a MIDI file: it is not two whole numbers joined by \"/\"." },
        // A bar of 71582789 ticks lasts 268435459 file ticks: one delta time holds 268435455.
        { R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 71582789}, {"barNumber": 2, "meter": "3/4", "length": 768}], "staffList": [{}]})",
          "The meter track cannot be written to a MIDI file: it is silent for 268435459 ticks before its event in bar 2, and a MIDI file "
          "holds at most 268435455 ticks between two events." },
        { R"({"barList": [{"barNumber": 1, "meter": "", "length": 71582789}, {"barNumber": 2, "meter": "", "length": 1024}],)"
          R"( "staffList": [{"header": {"fullInstrumentName": "Bass"}, "staffBarList": [{"barNumber": 2, "potList": [)"
          R"({"position": 0, "duration": 256, "voice": 1, "noteList": [{"pitch": 40}]}]}]}]})",
          "The track \"Bass\" cannot be written to a MIDI file: it is silent for 268435459 ticks before its event in bar 2, and a MIDI file "
          "holds at most 268435455 ticks between two events." },
        // A note held longer than one delta time: its end is the event after the silence.
        { R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}], "staffList": [{"staffBarList": [{"barNumber": 1, "potList": [)"
          R"({"position": 0, "duration": 80000000, "voice": 1, "noteList": [{"pitch": 40}]}]}]}]})",
          "The track \"Track 1\" cannot be written to a MIDI file: it is silent for 300000000 ticks before its event in bar 1, and a MIDI file "
          "holds at most 268435455 ticks between two events." },
        // Notes the file cannot hold as the score has them: none is left out, or written as another, without a word.
        { R"({"barList": [{"barNumber": 3, "meter": "4/4", "length": 1024}], "staffList": [{"header": {"fullInstrumentName": "Cello"}, )"
          R"("staffBarList": [{"barNumber": 3, "potList": [{"position": 256, "duration": -256, "voice": 1, "noteList": [{"pitch": 48}]}]}]}]})",
          "The track \"Cello\" cannot be written to a MIDI file: its note at position 256 of bar 3 lasts -256 ticks, and a note in a MIDI "
          "file lasts at least 1 tick." },
        { R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}, {"barNumber": 2, "meter": "4/4", "length": 1024}], )"
          R"("staffList": [{"staffBarList": [{"barNumber": 1, "potList": [{"position": 0, "duration": 256, "voice": 1, "noteList": [{"pitch": 60}]}]}]}, )"
          R"({"header": {"shortInstrumentName": "Fl."}, "staffBarList": [{"barNumber": 2, "potList": [)"
          R"({"position": 512, "duration": 0, "voice": 2, "noteList": [{"pitch": 72}]}]}]}]})",
          "The track \"Fl.\" cannot be written to a MIDI file: its note at position 512 of bar 2 lasts 0 ticks, and a note in a MIDI "
          "file lasts at least 1 tick." },
        { R"({"barList": [{"barNumber": 4, "meter": "3/4", "length": 768}], "staffList": [{"staffBarList": [{"barNumber": 4, "potList": [)"
          R"({"position": 0, "duration": 256, "voice": 1, "noteList": [{"pitch": 60}, {"pitch": 128}]}]}]}]})",
          "The track \"Track 1\" cannot be written to a MIDI file: its note at position 0 of bar 4 has the pitch 128, and a MIDI file "
          "holds pitches 0 to 127." },
        { R"({"barList": [{"barNumber": 9, "meter": "4/4", "length": 1024}], "staffList": [{"staffBarList": [{"barNumber": 9, "potList": [)"
          R"({"position": 768, "duration": 128, "voice": 1, "noteList": [{"pitch": -1}]}]}]}]})",
          "The track \"Track 1\" cannot be written to a MIDI file: its note at position 768 of bar 9 has the pitch -1, and a MIDI file "
          "holds pitches 0 to 127." },
        // A tie to a note starting before the tied one's end joins them into a note with no length.
        { R"({"barList": [{"barNumber": 2, "meter": "4/4", "length": 1024}], "staffList": [{"staffBarList": [{"barNumber": 2, "potList": [)"
          R"({"position": 10, "duration": 1, "voice": 1, "noteList": [{"pitch": 60, "tied": true}]}, )"
          R"({"position": 9, "duration": 1, "voice": 1, "noteList": [{"pitch": 60}]}]}]}]})",
          "The track \"Track 1\" cannot be written to a MIDI file: its note at position 10 of bar 2 lasts 0 ticks with the notes tied to it, "
          "and a note in a MIDI file lasts at least 1 tick." },
    };
    for (const auto& c : cases)
    {
        // Each row starts clean, so a file one row wrongly wrote is blamed on that row alone.
        ASSERT_TRUE (target.deleteFile());
        // A successful write has an empty message, so a row that is wrongly accepted fails here as
        // well as at the file check. The rows have no names, so the payload itself is printed.
        EXPECT_EQ (dvk::writeMidiFile (target, juce::JSON::parse (c.payload)).getErrorMessage(), juce::String (c.text)) << c.payload;
        EXPECT_FALSE (target.exists()) << c.payload;
    }

    // A plain file standing where a folder is needed makes the path below it impossible to create,
    // which brings about a disk failure without relying on permissions.
    const auto blocked = folder.getChildFile ("plain-file");
    blocked.replaceWithText ("x");
    const auto inside = blocked.getChildFile ("out.mid");
    // This payload has nothing to refuse, so the write gets past all the score checks and the only
    // failure left is the disk.
    const auto good = juce::JSON::parse (R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}], "staffList": [{}]})");
    EXPECT_EQ (dvk::writeMidiFile (inside, good).getErrorMessage(), "Could not write MIDI file to disk: " + inside.getFullPathName());
    folder.deleteRecursively();
}

// The accepted side of the limit whose refused side is in the failure table: one payload tick less
// in bar 1 brings 268435459 down to 268435455. The file is then read by three readers: the oracle,
// JUCE and the kit's import.
TEST_F (DvkExport, TheLongestGapAFileHoldsIsWrittenAndReadBack)
{
    // A first bar of 71582788 ticks lasts exactly 268435455 file ticks, the largest delta time.
    const auto payload = R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 71582788}, {"barNumber": 2, "meter": "3/4", "length": 768}],)"
                         R"( "staffList": [{"staffBarList": [{"barNumber": 2, "potList": [)"
                         R"({"position": 0, "duration": 256, "voice": 1, "noteList": [{"pitch": 40}]}]}]}]})";
    EXPECT_EQ (track (payload, 0).joinIntoString ("|"), "0 setTempo 500000|0 timeSignature 4/4|268435455 timeSignature 3/4");
    // The limit applies to the gap between neighbouring events, not to the position in the file.
    // The note-off lies beyond 268435455 but only 256 * 3.75 = 960 ticks after its note-on, so it
    // can be written.
    EXPECT_EQ (track (payload, 1).joinIntoString ("|"), "0 trackName Track 1|268435455 noteOn ch1 40 100|268436415 noteOff ch1 40 0");

    // Encoding to memory gives the JUCE reader and the kit's import the same bytes without a
    // second file.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (dvk::encodeMidiFile (juce::JSON::parse (payload), bytes).wasOk());
    // With false the stream reads straight from bytes instead of copying them, so bytes must stay
    // alive and unchanged while the stream is in use.
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile file;
    ASSERT_TRUE (file.readFrom (in));
    // Track 1 is the staff. JUCE leaves time stamps in ticks unless asked to convert them, so the
    // last one can be compared with the note-off tick directly.
    EXPECT_EQ (file.getTrack (1)->getEndTime(), 268436415.0);
    juce::var content;
    // Only the acceptance of so distant a note is checked here. The tests below compare imported
    // notes in detail.
    const auto imported = dvk::readMidiData (bytes.getData(), bytes.getSize(), content, dvk::SnapSettings::fromString ("off:Sixteenth"));
    EXPECT_TRUE (imported.wasOk()) << imported.getErrorMessage();
}

// Takes a score through both directions of the kit: a chord, a tie over a bar line, a change of
// bar length and a second staff that starts late. Snapping is off, so the ticks must come back as
// they were and not merely close.
TEST_F (DvkExport, AnExportImportedWithQuantizingOffGivesTheSameNotes)
{
    const auto payload = juce::JSON::parse (R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024},
                                                           {"barNumber": 2, "meter": "3/4", "length": 768},
                                                           {"barNumber": 3, "meter": "4/4", "length": 1024}])"
                                            R"(, "staffList": [
        {"header": {"fullInstrumentName": "Flute"}, "staffBarList": [
            {"barNumber": 1, "potList": [{"position": 0, "duration": 256, "voice": 1, "noteList": [{"pitch": 72}, {"pitch": 76}]},
                                         {"position": 256, "duration": 768, "voice": 1, "noteList": [{"pitch": 74, "tied": true}]}]},
            {"barNumber": 2, "potList": [{"position": 0, "duration": 128, "voice": 1, "noteList": [{"pitch": 74}]},
                                         {"position": 128, "duration": 64, "voice": 1, "noteList": [{"pitch": 79}]}]}]},
        {"header": {"fullInstrumentName": "Cello"}, "staffBarList": [
            {"barNumber": 3, "potList": [{"position": 512, "duration": 512, "voice": 1, "noteList": [{"pitch": 36}]}]}]}]})");
    // A name of its own, since this test calls the writer directly and does not go through
    // exported().
    const auto file = oracle.folder().getChildFile ("round.mid");
    ASSERT_TRUE (dvk::writeMidiFile (file, payload).wasOk());
    juce::var content;
    ASSERT_TRUE (dvk::readMidiFile (file, content, dvk::SnapSettings::fromString ("off:Sixteenth")).wasOk());
    // Each entry starts with the tick from the beginning of the score, the pitch, the length and
    // the velocity. The tied 74 comes back as one note of 768 + 128 = 896. The bars are 1024, 768
    // and 1024 long, so the cello note lies at 1024 + 768 + 512 = 2304 and the total is 2816.
    EXPECT_EQ (ov::test::importContentText (content), "0: 0/72/256/100/0/0/2 0/76/256/100/0/0/1 256/74/896/100/0/256/1 1152/79/64/100/1/128/1\n"
                                                      "1: 2304/36/512/100/2/512/1\n"
                                                      "total 2816");
}
} // namespace

namespace
{
/** A note as written in a payload pot of one bar (4/4 bars of 1024 ticks); tiedOn continues it
    into the next bar for that many ticks. */
struct UnisonNote
{
    // start counts from the beginning of the first bar, not of the note's own bar. duration is
    // only the part before the tie, so a note with tiedOn must reach its bar line for the two
    // parts to meet: 1536 + 512 = 2048. The tables leave voice at 0 and the test fills it in.
    int voice, start, duration, tiedOn = 0;

    // The first tick after the note, with the tied part included: 1536, 512 and 512 give 2560.
    juce::int64 end() const { return start + duration + tiedOn; }
};

// A pot with a single note. It brings no comma, so callers join several themselves.
juce::String potJson (int voice, int position, int duration, int pitch, bool tied)
{
    return R"({"position": )" + juce::String (position) + R"(, "duration": )" + juce::String (duration) + R"(, "voice": )"
           + juce::String (voice) + R"(, "noteList": [{"pitch": )" + juce::String (pitch) + R"(, "tied": )" + (tied ? "true" : "false") + "}]}";
}

/** A staff named name over three 4/4 bars holding the two notes, of one pitch. */
juce::String unisonStaff (const juce::String& name, const UnisonNote& a, const UnisonNote& b, int pitch)
{
    // One list per bar. A note must start within these three bars, and a tied one within the first
    // two, or the index below runs past the array.
    juce::StringArray barPots[3];
    // The first note goes in before the second. For notes that start together, this payload order
    // settles which of them counts as the later one.
    for (const auto& n : { a, b })
    {
        // Splits the tick into a bar counted from 0 and a position in it: 1536 gives bar 1 and
        // position 512. The continuation of a tie goes to position 0 of the following bar and is
        // itself untied, which ends the chain.
        const auto bar = n.start / 1024;
        barPots[bar].add (potJson (n.voice, n.start % 1024, n.duration, pitch, n.tiedOn > 0));
        if (n.tiedOn > 0)
            barPots[bar + 1].add (potJson (n.voice, 0, n.tiedOn, pitch, false));
    }
    juce::StringArray staffBars;
    // All three bars are written, also those without notes, and numbered from 1 to match the bar
    // list.
    for (int bar = 0; bar < 3; ++bar)
        staffBars.add (R"({"barNumber": )" + juce::String (bar + 1) + R"(, "potList": [)" + barPots[bar].joinIntoString (", ") + "]}");
    return R"({"header": {"fullInstrumentName": ")" + name + R"("}, "staffBarList": [)" + staffBars.joinIntoString (", ") + "]}";
}

/** The notes of a track as the independent reader gives them, "channel:pitch start-end" in host
    ticks, sorted; a note-on while its pitch sounds on its channel, or a note-off with none sounding,
    is recorded as a fault. */
juce::StringArray pairedNotes (const juce::var& track, juce::StringArray& faults)
{
    // Maps channel and pitch to the file tick at which the note started. One entry per key is
    // enough, as a channel can sound a pitch only once at a time.
    std::map<std::pair<int, int>, int> sounding;
    juce::StringArray notes;
    int tick = 0;
    for (const auto& e : ov::test::elementsOf (track))
    {
        tick += (int) e["deltaTime"];
        const auto type = e["type"].toString();
        if (type != "noteOn" && type != "noteOff")
            continue;
        const auto key = std::make_pair ((int) e["channel"] + 1, (int) e["noteNumber"]);
        const auto open = sounding.find (key);
        // In MIDI a note-on with velocity 0 means a note-off, so it falls through to the branches
        // that end a note.
        if (type == "noteOn" && (int) e["velocity"] > 0)
        {
            // After the fault the new start replaces the old one, so the earlier note is missing
            // from the result too. A note still sounding when the track ends is not a fault here;
            // it shows only by its absence from the list.
            if (open != sounding.end())
                faults.add ("note-on at " + juce::String (tick) + " while the pitch sounds on its channel");
            sounding[key] = tick;
        }
        else if (open == sounding.end())
            faults.add ("note-off at " + juce::String (tick) + " matching nothing");
        else
        {
            // Turns file ticks back into payload ticks, 960 to 256: 5760 becomes 1536. The
            // division drops any remainder, so it is exact only for ticks that come out whole, as
            // the positions used in these tests do.
            notes.add (juce::String (key.first) + ":" + juce::String (key.second) + " " + juce::String (open->second * 256 / 960) + "-"
                       + juce::String (tick * 256 / 960));
            sounding.erase (open);
        }
    }
    // This is text order, in which "1024" comes before "512". That does no harm as long as the
    // expected list is sorted in the same way or written in that order.
    notes.sort (false);
    return notes;
}
} // namespace

// MIDI controllers act on one channel, so once the staff uses two channels the pedal has to go to
// both. It is sent to channel 2 at 960 although that channel's first note comes only at 1920;
// without it the second voice would sound unpedalled.
TEST_F (DvkExport, TwoVoicesInUnisonGoToTwoChannelsWithTheirOwnLengths)
{
    // The whole note under a half note of its pitch in voice 2, on beat 3, with a pedal in between.
    const auto staffBars = juce::String (R"([{"barNumber": 1, "potList": [)") + potJson (1, 0, 1024, 39, false) + ", "
                           + potJson (2, 512, 512, 39, false) + R"(], "commandList": [{"position": 256, "text": "~C64,127"}]}])";
    EXPECT_EQ (track (oneStaffWith (staffBars), 1).joinIntoString ("|"),
               "0 trackName Piano|0 noteOn ch1 39 100|960 controller ch1 64 127|960 controller ch2 64 127|1920 noteOn ch2 39 100|"
               "3840 noteOff ch1 39 0|3840 noteOff ch2 39 0");
}

TEST_F (DvkExport, NotesOfOnePitchKeepTheirLengthsInEveryVoicePairingReadByBothReaders)
{
    // Where the second note lies against the first (a whole note in bar 2, or a half note tied
    // into bar 3): inside, from the same start, to the same end, across, touching, before; some
    // tied across a bar line. Every pairing of the four voices; one staff a case.
    const UnisonNote shapes[] = { { 0, 1536, 512 }, { 0, 1024, 512 }, { 0, 1280, 256 }, { 0, 1024, 1024 }, { 0, 1536, 512, 256 },
                                  { 0, 2048, 256 }, { 0, 512, 512 },  { 0, 768, 256, 256 }, { 0, 1536, 256 } };
    // These span 1024 to 2048 and 1536 to 2560. The shapes above are laid out around the first of
    // them, and the second meets the same shapes in other relations.
    const UnisonNote firsts[] = { { 0, 1024, 1024 }, { 0, 1536, 512, 512 } };
    // Four parallel lists: index i stands for the same case in each, and for staff i of the
    // payload.
    juce::StringArray names, staves, expectedNotes, expectedSpans;
    for (int voiceA = 1; voiceA <= 4; ++voiceA)
        for (int voiceB = 1; voiceB <= 4; ++voiceB)
            for (auto first : firsts)
                for (auto second : shapes)
                {
                    // Within one voice a tie joins the next note of its pitch, whichever it is.
                    if (voiceA == voiceB && (first.tiedOn > 0 || second.tiedOn > 0))
                        continue;
                    // The loops hold copies of the table entries, so setting the voice here does
                    // not carry over into later rounds.
                    first.voice = voiceA;
                    second.voice = voiceB;
                    // Both comparisons are strict, so notes that only touch do not overlap. A note
                    // from 2048 to 2304 after one from 1024 to 2048 needs no second channel, and
                    // both are expected on channel 1.
                    const auto overlap = second.start < first.end() && first.start < second.end();
                    // The note starting later (the later in the payload at one start) is the one moved.
                    const auto* moved = overlap ? (second.start >= first.start ? &second : &first) : nullptr;
                    juce::StringArray notes, spans;
                    // Pointers are used so that the comparison with moved tells which note it is.
                    // Comparing ticks would not do, as one pairing has both notes running from
                    // 1024 to 2048.
                    for (const auto* n : { &first, &second })
                    {
                        const auto span = juce::String (n->start) + "-" + juce::String (n->end());
                        notes.add (juce::String (n == moved ? 2 : 1) + ":51 " + span);
                        // The list for the import leaves out the channel, because there only
                        // pitch, start and end are compared.
                        spans.add ("51 " + span);
                    }
                    notes.sort (false);
                    spans.sort (false);
                    // Serves as the staff's name in the payload and as the label of a failure, so
                    // it must stay free of quotes.
                    names.add ("voices " + juce::String (voiceA) + "/" + juce::String (voiceB) + ", " + juce::String (first.start) + "-"
                               + juce::String (first.end()) + " with " + juce::String (second.start) + "-" + juce::String (second.end()));
                    staves.add (unisonStaff (names.strings.getLast(), first, second, 51));
                    expectedNotes.add (notes.joinIntoString (", "));
                    expectedSpans.add (spans.joinIntoString (", "));
                }
    // Guards against loops that skip too much and leave little to test. The 16 voice pairs, 2
    // firsts and 9 shapes make 288 cases; in each of the 4 equal pairs 9 + 2 = 11 hold a tie and
    // are skipped, leaving 244.
    ASSERT_GT (names.size(), 200);
    const auto payload = R"({"barList": )" + bars ({ "4/4", "4/4", "4/4" }) + R"(, "staffList": [)" + staves.joinIntoString (", ") + "]}";

    const auto read = exported (payload);
    // The conductor track accounts for the one extra. Like the size check on the import below, it
    // must stop the test, since the loop indexes both results.
    ASSERT_EQ (read["tracks"].size(), names.size() + 1);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (dvk::encodeMidiFile (juce::JSON::parse (payload), bytes).wasOk());
    juce::var content;
    ASSERT_TRUE (dvk::readMidiData (bytes.getData(), bytes.getSize(), content, dvk::SnapSettings::fromString ("off:Sixteenth")).wasOk());
    // The import has no entry for the conductor track, so staff i there is track i + 1 in the
    // file.
    ASSERT_EQ (content["staffList"].size(), names.size());

    for (int i = 0; i < names.size(); ++i)
    {
        // Starts empty for each staff, so a fault is reported under the case it belongs to.
        juce::StringArray faults;
        EXPECT_EQ (pairedNotes (read["tracks"][i + 1], faults).joinIntoString (", "), expectedNotes[i]) << names[i];
        EXPECT_TRUE (faults.isEmpty()) << names[i] << ": " << faults.joinIntoString ("; ");
        juce::StringArray imported;
        for (const auto& note : ov::test::elementsOf (content["staffList"][i]["noteList"]))
            imported.add (note["pitch"].toString() + " " + note["relativeTicks"].toString() + "-"
                          + juce::String ((int) note["relativeTicks"] + (int) note["duration"]));
        // The import may list notes in another order than the expectation was built in. Sorting
        // both as text makes the comparison independent of it.
        imported.sort (false);
        EXPECT_EQ (imported.joinIntoString (", "), expectedSpans[i]) << names[i] << ", through the kit's own import";
    }
}

TEST_F (DvkExport, MoreNotesOfOnePitchAtOnceThanAFileHasChannelsForAreRefusedNamingTheNote)
{
    // Channel 10 is left to percussion: fifteen channels hold notes.
    for (const auto count : { 15, 16 })
    {
        juce::StringArray pots;
        // The notes start one tick apart and last 512, so all still sound when the last begins:
        // the first ends at 768, the sixteenth starts at 256 + 15 = 271. That is the position the
        // refusal names. Going round the four voices shows that the limit belongs to the pitch in
        // the track, not to a single voice.
        for (int i = 0; i < count; ++i)
            pots.add (potJson (1 + i % 4, 256 + i, 512, 60, false));
        const auto payload = oneStaffWith (R"([{"barNumber": 2, "potList": [)" + pots.joinIntoString (", ") + "]}]");
        juce::MemoryBlock bytes;
        const auto result = dvk::encodeMidiFile (juce::JSON::parse (payload), bytes);
        if (count == 15)
        {
            // Collects the channels in the order of the note-ons, which is the order of the
            // starts. The list shows that the lowest free channel is taken first and that 10 is
            // passed over.
            juce::StringArray channels;
            for (const auto& line : track (payload, 1))
                if (line.contains ("noteOn"))
                    channels.add (line.fromFirstOccurrenceOf ("noteOn ch", false, false).upToFirstOccurrenceOf (" ", false, false));
            EXPECT_EQ (channels.joinIntoString (","), "1,2,3,4,5,6,7,8,9,11,12,13,14,15,16");
        }
        else
            EXPECT_EQ (result.getErrorMessage(), "The track \"Piano\" cannot be written to a MIDI file: its note at position 271 of bar 2 "
                                                 "would sound with 15 others of its pitch, and a MIDI file holds one on each of its 15 "
                                                 "channels for notes.");
    }
}

// Checks through pairedNotes that each tie finds its own continuation. Had two ties joined the
// same note, or an untied note closed a tie, an end would move or a note would appear that is not
// expected.
TEST_F (DvkExport, TiedNotesOfOnePitchInOneChordEachKeepTheirTie)
{
    // A chord holding one pitch twice (E sharp and F, or one pitch on two strings), tied over the
    // bar line: each tie joins its own continuation, and an untied chord-mate leaves the tie open.
    const struct
    {
        const char* name;
        // Pots for bars 2 and 3, so a note tied over the line runs from 1024 to 3072 and an untied
        // one ends at 2048. The three-voice row gives the continuations different lengths, 1024,
        // 512 and 256, so the ends 3072, 2560 and 2304 show which voice each one was joined to.
        juce::String bar1, bar2;
        const char* expected;
    } cases[] = {
        { "both tied", R"({"position": 0, "duration": 1024, "voice": 1, "noteList": [{"pitch": 65, "tied": true}, {"pitch": 65, "tied": true}]})",
          R"({"position": 0, "duration": 1024, "voice": 1, "noteList": [{"pitch": 65}, {"pitch": 65}]})", "1:65 1024-3072, 2:65 1024-3072" },
        { "the lower tied", R"({"position": 0, "duration": 1024, "voice": 1, "noteList": [{"pitch": 65, "tied": true}, {"pitch": 65}]})",
          R"({"position": 0, "duration": 1024, "voice": 1, "noteList": [{"pitch": 65}]})", "1:65 1024-3072, 2:65 1024-2048" },
        { "the upper tied", R"({"position": 0, "duration": 1024, "voice": 1, "noteList": [{"pitch": 65}, {"pitch": 65, "tied": true}]})",
          R"({"position": 0, "duration": 1024, "voice": 1, "noteList": [{"pitch": 65}]})", "1:65 1024-2048, 2:65 1024-3072" },
        { "three voices tied", potJson (1, 0, 1024, 65, true) + ", " + potJson (2, 0, 1024, 65, true) + ", " + potJson (3, 0, 1024, 65, true),
          potJson (1, 0, 1024, 65, false) + ", " + potJson (2, 0, 512, 65, false) + ", " + potJson (3, 0, 256, 65, false),
          "1:65 1024-3072, 2:65 1024-2560, 3:65 1024-2304" },
    };
    for (const auto& c : cases)
    {
        const auto payload = oneStaffWith (R"([{"barNumber": 2, "potList": [)" + c.bar1 + R"(]}, {"barNumber": 3, "potList": [)" + c.bar2 + "]}]");
        juce::StringArray faults;
        EXPECT_EQ (pairedNotes (exported (payload)["tracks"][1], faults).joinIntoString (", "), juce::String (c.expected)) << c.name;
        EXPECT_TRUE (faults.isEmpty()) << c.name << ": " << faults.joinIntoString ("; ");
    }
}
