// Note, controller-curve, tempo-curve and hit-point requests, checked in the stand-in's score dump.
#include "JsonShape.h"
#include "LumivarHost.h"

namespace
{
using ov::test::json;
using ov::test::LumivarHost;

// Each test starts on a fresh score of five bars, where bar 3 holds 768 ticks and the others 1024,
// so arithmetic that takes all bars as equally long gives a wrong position. The expected places
// and counts below are worked out from these lengths, so changing the score means working them out
// again.
class EditRequests : public LumivarHost
{
protected:
    EditRequests()
    {
        openScoreJson (R"({"bars": [1024, 1024, 768, 1024, 1024], "staves": [
            {"fullName": "Flute", "objects": [{"bar": 2, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 67}]}]},
            {"fullName": "Synth", "soundSet": "NotePerformer"}],
            "system": [{"bar": 1, "type": "SystemTextItem", "position": 0, "styleId": "text.system.tempo", "text": "q=120"}],
            "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 5},
            "hitPoints": [{"time": 500.0, "label": "A"}, {"time": 1000.0, "label": "B"}, {"time": 1500.0, "label": "C"}]})");
        // The edit requests act on the working score, which this call sets from the selection
        // given in the JSON above.
        takeWorkingScore();
    }

    /** The texts of a staff's bar without their formatting codes, as "pos text". */
    juce::StringArray plain (int staff, int bar)
    {
        juce::StringArray result;
        for (auto t : textsOf (staff, bar))
            result.add (stripCodes (t));
        return result;
    }

    static juce::String stripCodes (const juce::String& text)
    {
        juce::String out;
        for (int i = 0; i < text.length(); ++i)
        {
            if (text[i] == '\\' && i + 1 < text.length() && (text[i + 1] == 'f' || text[i + 1] == 's'))
            {
                // Jumps to the backslash that closes the code; the loop's own increment then steps
                // past it, so a code that follows directly is seen from its first character.
                i = text.indexOf (i + 1, "\\");
                // A code that is not closed takes the rest of the text with it. Going on with -1
                // would start the loop again at 0 and never end.
                if (i < 0)
                    break;
                continue;
            }
            out += text[i];
        }
        return out;
    }

    // Counts a staff's texts whose part after the position starts with the prefix, over the five
    // bars of the fixture's score. The comma in prefixes such as "~.C1," matters: without it,
    // controllers 10 and 11 would be counted too.
    int countStarting (int staff, const juce::String& prefix)
    {
        int n = 0;
        for (int bar = 1; bar <= 5; ++bar)
            for (const auto& t : plain (staff, bar))
                n += t.fromFirstOccurrenceOf (" ", false, false).startsWith (prefix) ? 1 : 0;
        return n;
    }

    // Gives the first note of a bar's note-rest as a fresh copy from the dump, so call it again
    // after each request. Staff and bar count from 1, index from 0.
    juce::var note (int staff, int bar, int index) { return ov::test::elementAt (objectsOf (staff, bar, "NoteRest")[index]["notes"], 0); }

    // The boxes pile up over a test, so checks compare the count before and after a request or
    // read the entry at the old count.
    juce::StringArray hostMessages() const
    {
        juce::StringArray texts;
        for (const auto& box : host.messageBoxes())
            texts.add (box.text);
        return texts;
    }

    // The whole dump as text: comparing two of these also catches a change in a part of the score
    // that the test does not name.
    juce::String scoreNow() { return juce::JSON::toString (host.dumpScore()); }

    /** The editor's undo or redo changes nothing in the score and says why. */
    void refused (const char* method, const juce::String& said)
    {
        const auto before = scoreNow();
        const auto messages = hostMessages().size();
        EXPECT_EQ (reply (method, refreshAll), juce::var (false)) << method;
        EXPECT_EQ (scoreNow(), before) << method << ": nothing changes";
        // A failed ASSERT leaves this helper only, which keeps the next line from reading a
        // message that is not there; the calling test goes on.
        ASSERT_EQ (hostMessages().size(), messages + 1) << method;
        EXPECT_EQ (hostMessages()[messages], said);
    }

    /** A note written by a tool other than the editor (its plug-in called without the companion). */
    void anotherToolWritesOnStaffTwo()
    {
        // Goes straight to the plug-in, where reply() goes through KLE's callMethod. The note
        // lands in bar 4 of staff 2, away from the bars the editor's own requests touch in the
        // tests that use this.
        ASSERT_TRUE (host.callMethod ("OV_Lumivar", "commandNoteInsert", juce::Array<juce::var> { json (R"({"dataStr": "2,4,0,60,90,256"})") }).ok());
    }

    const juce::var refreshAll = json (R"({"refreshStaffNumList": [1, 2]})");
    // Expected when the score already differs where the editor wrote, as against undoOther, where
    // the difference shows after the host's undo has run and has to be put back.
    const juce::String undoChanged = "Nothing was undone: the score was changed after the editor's last change, by you or another tool, so "
                                     "Sibelius's undo would take back that change instead.";
    const juce::String redoChanged = "Nothing was redone: the score was changed after the editor's last undo, so Sibelius's redo would not "
                                     "bring back that change.";
    const juce::String undoOther = "Nothing was undone: Sibelius's undo took back another change than the editor's, so it was put back again.";
    const juce::String redoOther = "Nothing was redone: Sibelius's redo brought back another change than the editor's, so it was taken back again.";
    const juce::String redoGone = "Nothing was redone: Sibelius has nothing left to redo, since the score was changed after the editor's last undo.";
};
} // namespace

// Follows one note pair through insert, velocity, move and erase. A command note is two texts, a
// note-on with its velocity and a note-off with 0, and each request has to keep the two together.
TEST_F (EditRequests, CommandNotesAreWrittenMovedRevoicedAndErased)
{
    // The fields of dataStr are staff, bar, position, pitch, velocity and duration. The first case
    // starts at 768 and lasts 512, so it ends at 1280, which is 256 ticks into bar 2; the second
    // ends at 1024 of bar 5 and stays there, as no bar follows.
    struct Case { const char* dataStr; int bar; juce::StringArray noteOnBar, noteOffBar; int offBar; };
    const Case cases[] = {
        { "1,1,768,60,90,512", 1, { "768 ~N60,90" }, { "256 ~N60,0" }, 2 },
        { "1,5,768,60,90,256", 5, { "768 ~N60,90", "1024 ~N60,0" }, {}, 0 }, // its note-off on the final barline
        { "1,3,0,61,0,128", 3, { "0 ~N61,1", "128 ~N61,0" }, {}, 0 }, // velocity 0 would be a note-off
        { "1,3,256,62,300,128", 3, { "256 ~N62,127", "384 ~N62,0" }, {}, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dataStr);
        reply ("commandNoteInsert", json (juce::String (R"({"dataStr": ")") + c.dataStr + "\"}"));
        for (const auto& t : c.noteOnBar)
            EXPECT_TRUE (plain (1, c.bar).contains (t)) << plain (1, c.bar).joinIntoString ("|");
        for (const auto& t : c.noteOffBar)
            EXPECT_TRUE (plain (1, c.offBar).contains (t)) << plain (1, c.offBar).joinIntoString ("|");
    }
    // The note-offs of the first two cases. A note-on such as "~N60,90" does not start with this
    // prefix, so it is not counted.
    EXPECT_EQ (countStarting (1, "~N60,0"), 2);
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");

    reply ("noteVel", json (R"({"dataStr": "1,1,C,768,60,512,x,0"})"));
    // Velocity 0 is raised to 1 here as on insert, since a text with 0 would read as a note-off.
    EXPECT_TRUE (plain (1, 1).contains ("768 ~N60,1"));

    // Moved into bar 2 and made longer; the note-off follows.
    reply ("noteSound", json (R"({"dataStr": "C,1,1,768,60,512,2,512,768"})"));
    EXPECT_EQ (countStarting (1, "~N60,"), 4); // the last bar's pair and the moved pair
    EXPECT_TRUE (plain (1, 2).contains ("512 ~N60,1"));
    // Bar 2 has 1024 ticks, so a note from 512 that lasts 768 ends at 1280, which is 256 in bar 3.
    EXPECT_TRUE (plain (1, 3).contains ("256 ~N60,0"));

    reply ("noteErase", json (R"({"dataStr": "1,2,C,512,60,768"})"));
    // The pair in the last bar has the same pitch and has to survive: the erase goes by bar,
    // position and duration as well.
    EXPECT_EQ (countStarting (1, "~N60,"), 2);
}

// Checks that a move is refused as a whole: neither the note-on nor the note-off may change when
// the new end lies behind the final barline.
TEST_F (EditRequests, ACommandNoteMovedToEndPastTheScoreStaysWholeWhereItWas)
{
    reply ("commandNoteInsert", json (R"({"dataStr": "1,4,0,64,90,256"})"));
    ASSERT_TRUE (plain (1, 4).contains ("256 ~N64,0")) << plain (1, 4).joinIntoString ("|");
    // Taken after the insert, so the comparisons below cover both texts of the note at their first
    // places.
    const auto before = host.dumpScore();
    struct Case { const char* move; const char* why; };
    // The last three fields are the new bar, position and duration. The first move would end at
    // 768 + 512 = 1280 in a bar of 1024; the second asks for 4096 ticks where bars 4 and 5
    // together have 2048.
    const Case cases[] = {
        { "C,1,4,0,64,256,5,768,512", "moved so it ends past the last bar" },
        { "C,1,4,0,64,256,4,0,4096", "lengthened past the last bar" },
    };
    for (const auto& c : cases)
    {
        const auto said = hostMessages().size();
        reply ("noteSound", json (juce::String (R"({"dataStr": ")") + c.move + "\"}"));
        EXPECT_EQ (juce::JSON::toString (host.dumpScore()), juce::JSON::toString (before)) << c.why;
        ASSERT_EQ (hostMessages().size(), said + 1) << c.why;
        EXPECT_EQ (hostMessages()[said], "1 note not moved: a note may not end past the end of the score.") << c.why;
    }
    EXPECT_TRUE (plain (1, 4).contains ("0 ~N64,90")) << plain (1, 4).joinIntoString ("|");
    EXPECT_TRUE (plain (1, 4).contains ("256 ~N64,0")) << plain (1, 4).joinIntoString ("|");

    // Inside the score the same note moves with its note-off.
    reply ("noteSound", json (R"({"dataStr": "C,1,4,0,64,256,5,256,512"})"));
    // This repeats the request form that was refused above, which shows that a refusal leaves the
    // note in a state where it can still be found and moved.
    EXPECT_TRUE (plain (1, 5).contains ("256 ~N64,90")) << plain (1, 5).joinIntoString ("|");
    EXPECT_TRUE (plain (1, 5).contains ("768 ~N64,0")) << plain (1, 5).joinIntoString ("|");
    EXPECT_EQ (countStarting (1, "~N64,"), 2);

    // A move that ends exactly on the final barline fits.
    reply ("noteSound", json (R"({"dataStr": "C,1,5,256,64,512,5,768,256"})"));
    EXPECT_TRUE (plain (1, 5).contains ("768 ~N64,90")) << plain (1, 5).joinIntoString ("|");
    // 768 + 256 = 1024, the length of bar 5. The limit is inclusive: the note-off may sit on the
    // final barline but not behind it.
    EXPECT_TRUE (plain (1, 5).contains ("1024 ~N64,0")) << plain (1, 5).joinIntoString ("|");
    EXPECT_EQ (countStarting (1, "~N64,"), 2);
    // The two messages are those of the refused moves; the moves that fit add none.
    EXPECT_EQ (hostMessages().size(), 2) << hostMessages().joinIntoString ("\n");
}

// The insert wrote its note-on and dropped the note-off it had no place for: the note sounded
// until playback stopped. Now it is refused whole, with the reason.
TEST_F (EditRequests, AnInsertEndingPastTheScoreIsRefusedWholeWithTheReason)
{
    // Three ways past the end: 1280 and 2560 in the last bar of 1024 ticks, and 2048 ticks from
    // 768 in bar 4, where 256 + 1024 = 1280 are left. The dump stays the same throughout, so one
    // copy serves all three.
    const auto before = juce::JSON::toString (host.dumpScore());
    for (const auto* dataStr : { "1,5,768,60,90,512", "1,5,512,88,100,2048", "1,4,768,61,90,2048" })
    {
        SCOPED_TRACE (dataStr);
        const auto said = hostMessages().size();
        reply ("commandNoteInsert", json (juce::String (R"({"dataStr": ")") + dataStr + "\"}"));
        EXPECT_EQ (juce::JSON::toString (host.dumpScore()), before);
        ASSERT_EQ (hostMessages().size(), said + 1);
        EXPECT_EQ (hostMessages()[said], "1 note not written: a note may not end past the end of the score.");
    }
}

// The plain round trip with no other tool involved. A successful undo or redo answers with an
// object, while a refused one answers false.
TEST_F (EditRequests, UndoAndRedoTakeBackAndBringBackTheLastRequest)
{
    const auto before = host.dumpScore();
    reply ("commandNoteInsert", json (R"({"dataStr": "1,1,768,60,90,512"})"));
    const auto after = host.dumpScore();
    // Without this check an insert that wrote nothing would let the comparisons after undo and
    // redo pass.
    ASSERT_NE (juce::JSON::toString (after), juce::JSON::toString (before));

    const auto undone = reply ("undo", json (R"({"refreshStaffNumList": [1, 2]})"));
    EXPECT_TRUE (undone.isObject());
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), juce::JSON::toString (before));

    const auto redone = reply ("redo", json (R"({"refreshStaffNumList": [1, 2], "includeTempoCurve": false})"));
    EXPECT_TRUE (redone.isObject());
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), juce::JSON::toString (after));
}

// The host has one undo list for all tools, so the editor's undo and redo may run just when the
// step on top is its own. The steps build on each other: each part starts from the undo and redo
// lists the part before it left behind.
TEST_F (EditRequests, UndoAndRedoTakeBackAndBringBackOnlyTheEditorsOwnStep)
{
    // Stores score metadata under another section through KLE, which adds a step to the host's
    // undo list that is not the editor's.
    const auto anotherToolEdits = [this]
    {
        ASSERT_TRUE (host.callMethod ("KLE", "storeScoreMetadata", juce::Array<juce::var> { json (R"({"section": "CVN", "payload": "pedals"})") }).ok());
    };

    // Both come before the first edit: reading the score in the constructor gives the editor
    // nothing to undo.
    refused ("undo", "There is nothing of the editor's to undo.");
    refused ("redo", "There is nothing of the editor's to redo.");

    // Another tool's edit after the editor's: the editor's undo leaves both.
    reply ("commandNoteInsert", json (R"({"dataStr": "1,1,768,60,90,512"})"));
    const auto edited = scoreNow();
    anotherToolEdits();
    refused ("undo", undoChanged);

    // The other tool's step taken back by the host's own undo: the editor's is the last again.
    ASSERT_TRUE (host.runCommand ("undo"));
    // Makes sure the host's undo took the other tool's step and no more, as the editor's undo
    // after it relies on that.
    ASSERT_EQ (scoreNow(), edited);
    EXPECT_TRUE (reply ("undo", refreshAll).isObject());
    const auto undone = scoreNow();
    EXPECT_TRUE (reply ("redo", refreshAll).isObject());
    EXPECT_EQ (scoreNow(), edited);
    // Leaves the editor with a step to redo, which the next edit by the other tool then cuts off.
    EXPECT_TRUE (reply ("undo", refreshAll).isObject());

    anotherToolEdits();
    refused ("redo", redoChanged);
    // The other tool's edit ended the host's redo list: what the host would redo now is that edit,
    // which is put back at once.
    ASSERT_TRUE (host.runCommand ("undo"));
    // The score now looks as it did right after the editor's undo, so comparing it before the redo
    // finds nothing wrong; the difference appears once the host has redone the other step.
    ASSERT_EQ (scoreNow(), undone);
    refused ("redo", redoOther);
}

// The editor's step is read back in the bars it wrote only: another tool's edit elsewhere is what
// the host's undo would take, which the check after the undo sees and puts back.
TEST_F (EditRequests, UndoAndRedoLeaveAnotherToolsEditOutsideTheEditorsBars)
{
    // The velocity request writes in bar 2 of staff 1 and the other tool in bar 4 of staff 2, so
    // the editor's bars read back unchanged although its step is no longer the last.
    const auto original = scoreNow();
    reply ("noteVel", json (R"({"dataStr": "1,2,S,1,0,x,T,99"})"));
    const auto edited = scoreNow();
    ASSERT_NE (edited, original);
    anotherToolWritesOnStaffTwo();
    refused ("undo", undoOther);

    // The refused undo put the other tool's step back, so it is again on top of the host's list
    // and has to go first.
    ASSERT_TRUE (host.runCommand ("undo"));
    ASSERT_EQ (scoreNow(), edited);
    EXPECT_TRUE (reply ("undo", refreshAll).isObject());
    EXPECT_EQ (scoreNow(), original) << "the editor's velocity is taken back";

    // The other tool's edit, outside the editor's bars, ended the host's redo list for good.
    anotherToolWritesOnStaffTwo();
    refused ("redo", redoGone);
    // The refusal before also dropped the editor's step, so a second try finds none and gives the
    // other message.
    refused ("redo", "There is nothing of the editor's to redo.");

    // Taken back with the host's own undo, that edit is what the host's redo would bring back: the
    // editor's redo reads the whole score, takes it back again and says so.
    ASSERT_TRUE (host.runCommand ("undo"));
    ASSERT_EQ (scoreNow(), original);
    // A new edit is needed, because the editor's earlier step was dropped by the refused redo.
    reply ("noteVel", json (R"({"dataStr": "1,2,S,1,0,x,T,99"})"));
    EXPECT_TRUE (reply ("undo", refreshAll).isObject());
    anotherToolWritesOnStaffTwo();
    ASSERT_TRUE (host.runCommand ("undo"));
    refused ("redo", redoOther);
}

// Notes of the score, marked S in the request, keep their written position and length; the
// requests set playback overrides on them, each with its own flag. An F in place of a number turns
// the flag off.
TEST_F (EditRequests, ScoreNoteOverridesFollowTheRequests)
{
    reply ("noteSound", json (R"({"dataStr": "S,1,2,1,0,x,12,384"})"));
    EXPECT_TRUE ((bool) note (1, 2, 0)["useOriginalDeltaSr"]);
    EXPECT_EQ (note (1, 2, 0)["originalDeltaSr"], juce::var (12));
    reply ("noteSound", json (R"({"dataStr": "S,1,2,1,0,x,F,384"})"));
    EXPECT_FALSE ((bool) note (1, 2, 0)["useOriginalDeltaSr"]);
    EXPECT_TRUE ((bool) note (1, 2, 0)["useOriginalDuration"]);
    // The written duration in the fixture is 256, so 384 can come from the request alone.
    EXPECT_EQ (note (1, 2, 0)["originalDuration"], juce::var (384));

    reply ("noteVel", json (R"({"dataStr": "1,2,S,1,0,x,T,99"})"));
    EXPECT_TRUE ((bool) note (1, 2, 0)["useOriginalVelocity"]);
    EXPECT_EQ (note (1, 2, 0)["originalVelocity"], juce::var (99));

    reply ("noteErase", json (R"({"dataStr": "1,2,S,1,0"})"));
    // Erasing a score note clears its duration override but leaves the note and its velocity
    // override in place.
    EXPECT_FALSE ((bool) note (1, 2, 0)["useOriginalDuration"]);
    EXPECT_TRUE ((bool) note (1, 2, 0)["useOriginalVelocity"]);
}

// A ramp is written as its end nodes plus one text for each whole value between them, so the
// expected count is the difference of the two values less one.
TEST_F (EditRequests, ControllerRampsWriteOneInnerTextPerStep)
{
    struct Case { const char* dataStr; int staff; const char* innerPrefix; int inner; };
    // The last number of a node tells how it is reached: 1 by a ramp, 0 by a jump. Thus 0 to 127
    // gives the 126 values between, 64 to 65 none, the jump none, and pitch bend 0 to 1023 gives
    // 1022.
    const Case cases[] = {
        { "7;1;;0,0;0,0;;1:0,0,0#2:0,127,1", 1, "~.C7,", 126 },   // 0 to 127 over 1024 ticks
        { "10;1;1,0,64,0;0,0;0,0;;2:0,65,1", 1, "~.C10,", 0 },    // one step
        { "11;1;1,0,0,0;0,0;0,0;;2:0,127,0", 1, "~.C11,", 0 },    // a jump
        { "B;2;1,0,0,0;0,0;0,0;;2:0,1023,1", 2, "~.B", 1022 },     // pitch bend on NotePerformer
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dataStr);
        reply ("editCurve", json (juce::String (R"({"dataStr": ")") + c.dataStr + "\"}"));
        EXPECT_EQ (countStarting (c.staff, c.innerPrefix), c.inner);
    }
    EXPECT_TRUE (plain (2, 2).contains ("0 ~-B126,71"));

    // A ramp across bars of 768 and 1024 ticks puts its one inner point at 128 of the later bar.
    reply ("editCurve", json (R"({"dataStr": "1;1;3,0,60,0;0,0;0,0;;5:0,62,1"})"));
    // The ramp runs from bar 3 to the start of bar 5, 768 + 1024 = 1792 ticks for two steps of
    // 896. The middle value 61 falls at 896, which is 128 after bar 3 ends.
    EXPECT_TRUE (plain (1, 4).contains ("128 ~.C1,61")) << plain (1, 4).joinIntoString ("|");

    // Erasing between two open ends keeps the end nodes and joins them with a ramp.
    reply ("eraseCurve", json (R"({"dataStr": "7;1;1,0,0:1:2,0,127:1"})"));
    EXPECT_EQ (countStarting (1, "~.C7,"), 126);
    // The two kept end nodes, whichever of the two prefixes each of them has; the inner texts
    // start with "~." and are counted above.
    EXPECT_EQ (countStarting (1, "~C7,") + countStarting (1, "~-C7,"), 2);
}

TEST_F (EditRequests, RampsWriteTheSameInnerValuesWhetherTheHostTruncatesDivisionOrNot)
{
    // Read as truncating, 1024 / 3 steps and 3 / 1024 per tick would give other places and values.
    struct Case { const char* method; const char* request; int staff, bar; const char* prefix; juce::StringArray inner; };
    // Places are rounded from the exact quotient: 1024 / 3 gives 341.33 and 682.67, so 341 and
    // 683. Twice a truncated 341 would give 682. The falling ramp from 100 to 97 lands on the same
    // places with 99 and 98.
    const Case cases[] = {
        { "editCurve", R"({"dataStr": "7;1;;0,0;0,0;;1:0,0,0#2:0,8,1"})", 1, 1, "~.C7,",
          { "128 ~.C7,1", "256 ~.C7,2", "384 ~.C7,3", "512 ~.C7,4", "640 ~.C7,5", "768 ~.C7,6", "896 ~.C7,7" } },
        { "editCurve", R"({"dataStr": "10;1;;0,0;0,0;;4:0,0,0#5:0,3,1"})", 1, 4, "~.C10,", { "341 ~.C10,1", "683 ~.C10,2" } },
        { "editCurve", R"({"dataStr": "11;1;;0,0;0,0;;1:0,100,0#2:0,97,1"})", 1, 1, "~.C11,", { "341 ~.C11,99", "683 ~.C11,98" } },
        { "editTempoCurve", R"({"playLinePoser": {"barId": 1, "pos": 0}, "edit": {"anchorBefore": {"barId": 4, "pos": 0, "val": 60},
              "bars": [{"barId": 5, "nodes": [{"pos": 0, "val": 63, "reachShape": "R"}]}]}})", 0, 4, "~.q=", { "341 ~.q=61", "683 ~.q=62" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.request);
        reply (c.method, json (c.request));
        juce::StringArray inner;
        for (const auto& t : plain (c.staff, c.bar))
            if (t.fromFirstOccurrenceOf (" ", false, false).startsWith (c.prefix))
                inner.add (t);
        // Compares the whole list in order, so an extra, missing or swapped inner text fails as
        // well as a wrong value.
        EXPECT_EQ (inner, c.inner) << inner.joinIntoString ("|");
    }
}

TEST_F (EditRequests, TempoRampsAndMarkMutings)
{
    const auto answer = reply ("editTempoCurve", json (R"({"playLinePoser": {"barId": 1, "pos": 0},
        "markMutings": [{"barId": 1, "pos": 0, "mode": "M"}],
        "edit": {"coreFrom": {"barId": 2, "pos": 0}, "coreTo": {"barId": 3, "pos": 0},
                 "anchorBefore": {"barId": 2, "pos": 0, "val": 60},
                 "bars": [{"barId": 3, "nodes": [{"pos": 0, "val": 120, "reachShape": "R"}]}]}})"));
    EXPECT_EQ (answer["hitPointList"].size(), 3);
    // From 60 to 120 there are 60 steps of one, hence 59 values between the end nodes.
    EXPECT_EQ (countStarting (0, "~.q="), 59);
    EXPECT_TRUE (plain (0, 3).contains ("0 ~/q=120"));
    EXPECT_EQ (objectsOf (0, 1, "SystemTextItem")[0]["mutedPasses"].size(), 8);
    EXPECT_TRUE ((bool) host.dumpScore()["redraw"]);

    // A steep short ramp stops before its end node: at most one step per 8 ticks.
    reply ("editTempoCurve", json (R"({"playLinePoser": {"barId": 1, "pos": 0},
        "edit": {"anchorBefore": {"barId": 4, "pos": 0, "val": 40},
                 "bars": [{"barId": 4, "nodes": [{"pos": 64, "val": 200, "reachShape": "R"}]}]}})"));
    int steep = 0;
    for (const auto& t : plain (0, 4))
        if (t.contains ("~.q="))
        {
            ++steep;
            EXPECT_LT (t.getIntValue(), 64) << t;
        }
    // 64 ticks at 8 per step allow 8 steps, and the last one is the end node itself, so 7 of the
    // 159 values between 40 and 200 are written.
    EXPECT_EQ (steep, 7);

    // Erasing from an inclusive start to an exclusive end writes no path.
    reply ("eraseTempoCurve", json (R"({"playLinePoser": {"barId": 1, "pos": 0},
        "from": {"barId": 2, "pos": 512, "val": 90, "boundary": "inclusive"},
        "to": {"barId": 3, "pos": 0, "val": 120, "boundary": "exclusive", "reachShape": "R"}})"));
    EXPECT_TRUE (plain (0, 3).contains ("0 ~/q=120"));
    // The seven texts of the steep ramp in bar 4 count here too, so the total before the erase is
    // 66 and passing takes the loss of at least eight.
    EXPECT_LT (countStarting (0, "~.q="), 59);

    const auto restored = reply ("restoreMark", json (R"({"playLinePoser": {"barId": 1, "pos": 0}, "mark": {"barId": 1, "pos": 0}})"));
    EXPECT_EQ (restored["markCurve"].size(), 1);
    EXPECT_EQ (objectsOf (0, 1, "SystemTextItem")[0]["mutedPasses"].size(), 0);
    const auto refused = reply ("restoreMark", json (R"({"mark": {"barId": 1, "pos": 0}})"));
    // This request leaves out playLinePoser. The error stands inside the answer, beside an empty
    // list, and not in the outer result where reply() would fail the test for it.
    EXPECT_TRUE (refused.hasProperty ("error"));
    EXPECT_EQ (refused["hitPointList"].size(), 0);
}

// The label travels in a string split at semicolons, so a semicolon or percent sign inside it has
// to be percent-encoded, and comes back decoded.
TEST_F (EditRequests, HitPointsAreAddedRenamedAndDeleted)
{
    const auto added = reply ("addHitPoint", json (R"({"dataStr": "Gun%3B shot 100%25;2,0"})"));
    EXPECT_EQ (added["hitPointList"].size(), 4);
    const auto id = (int) added["addedId"];
    // An id is the hit point's place in the returned list, which is why addedId can serve as the
    // index.
    const auto hitPoint = ov::test::elementAt (added["hitPointList"], id);
    EXPECT_EQ (hitPoint["label"].toString(), "Gun; shot 100%");
    EXPECT_EQ (hitPoint["bar"], juce::var (2));

    struct Case { const char* method; const char* dataStr; };
    // One field too many, a bar behind the last of five, one field too few, an empty id and an id
    // that is not in the list. Each has to be answered with an error and leave the four hit points
    // alone.
    for (const auto& c : { Case { "addHitPoint", "x;2,0,1" }, Case { "addHitPoint", "x;9,0" }, Case { "editHitPoint", "1;x" },
                           Case { "deleteHitPoint", "" }, Case { "deleteHitPoint", "17" } })
    {
        SCOPED_TRACE (juce::String (c.method) + " " + c.dataStr);
        const auto refused = reply (c.method, json (juce::String (R"({"dataStr": ")") + c.dataStr + "\"}"));
        EXPECT_EQ (refused["hitPointList"].size(), 0);
        EXPECT_TRUE (refused.hasProperty ("error"));
        EXPECT_EQ (host.dumpScore()["hitPoints"].size(), 4);
    }

    const auto edited = reply ("editHitPoint", json (R"({"dataStr": "0;First;"})"));
    EXPECT_EQ (ov::test::elementAt (edited["hitPointList"], 0)["label"].toString(), "First");

    const auto deleted = reply ("deleteHitPoint", json (R"({"dataStr": "1"})"));
    ASSERT_EQ (deleted["hitPointList"].size(), 3);
    // Ids are numbered anew after a delete: the entry that moved up to place 1 now has id 1, so an
    // id taken from an older list may mean another hit point.
    EXPECT_EQ (deleted["hitPointList"][1]["id"], juce::var (1));
    EXPECT_FALSE (deleted.hasProperty ("error"));
}
