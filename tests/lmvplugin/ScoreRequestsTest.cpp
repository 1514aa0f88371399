// Score requests answered by the plug-in on stand-in scores: the frame the kit reads, undo and
// redo, the staff and transport requests, compared through the stand-in's score dump.
#include "LumivarHost.h"

#include "products/lmv/model/Staff.h"
#include "products/lmv/model/StaffMetadataJson.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using ov::test::json;
using ov::test::LumivarHost;

using ScoreRequests = LumivarHost;
} // namespace

// The selection is two single notes and not a passage. The working score then spans the bars from
// the first to the last of them, and the playback line goes to the earlier note itself.
TEST_F (ScoreRequests, SelectedNotesBecomeThePassageFromTheEarlierOne)
{
    openScoreJson (R"({"bars": [1024, 1024, 1024, 1024, 1024], "staves": [{"fullName": "Oboe", "objects": [
        {"bar": 3, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 67}]},
        {"bar": 3, "type": "NoteRest", "position": 256, "duration": 256, "notes": [{"pitch": 69}]},
        {"bar": 5, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 71}]}]}],
        "selection": {"items": [{"staff": 1, "bar": 3, "index": 1}, {"staff": 1, "bar": 5, "index": 0}]}})");
    const auto frame = takeWorkingScore();
    if (frame.isObject())
    {
        EXPECT_EQ (frame["activeRegion"]["barFrom"], juce::var (3));
        EXPECT_EQ (frame["activeRegion"]["barTo"], juce::var (5));
    }
    const auto dump = host.dumpScore();
    EXPECT_EQ (dump["playback"]["bar"], juce::var (3));
    // The note at index 1 of bar 3 starts at 256, so the line stands there and not at the start of
    // the bar.
    EXPECT_EQ (dump["playback"]["position"], juce::var (256));
    // The host's selection is also changed, from the two notes to a passage over bars 3 to 5.
    EXPECT_EQ (dump["selection"]["firstBar"], juce::var (3));
    EXPECT_EQ (dump["selection"]["lastBar"], juce::var (5));
}

// A retrieve that finds no selection answers false and tells the user, but must not throw away the
// working score an open editor still depends on.
TEST_F (ScoreRequests, RetrieveWithoutSelectionKeepsThePreviousWorkingScore)
{
    openScoreFixture ("suite.json");
    takeWorkingScore();
    ASSERT_TRUE (host.runCommand ("select_none"));
    const auto answer = reply ("retrieveScore", json (R"({"dataStr": ""})"));
    EXPECT_TRUE (answer.isBool() && ! (bool) answer);
    ASSERT_EQ (host.messageBoxes().size(), 1u);
    EXPECT_EQ (host.messageBoxes()[0].text, "To launch Lumivar Studio, select a passage (one or more bars) first.");
    // Needs a working score, so an object here shows that the one from the first retrieve is still
    // in use.
    EXPECT_TRUE (reply ("requestTempoCurve", json ("{}"))["tempoCurve"].isObject());
}

// Runs the staff requests one after another on the same four staves; each check reads the whole
// column of a field, so a change to a wrong staff is seen too.
TEST_F (ScoreRequests, StaffRequestsChangeTheStaves)
{
    openScoreJson (R"({"bars": [1024, 1024], "staves": [
        {"fullName": "A", "solo": true, "objects": [{"bar": 1, "type": "Text", "position": 0, "styleId": "text.staff.plain",
            "text": "\\fArial\\\\s12\\~[LMV]{\"sv\":3}"}]},
        {"fullName": "B", "solo": true}, {"fullName": "C"}, {"fullName": "D", "solo": true}],
        "selection": {"staves": [1, 2, 3, 4], "firstBar": 1, "lastBar": 2}})");
    takeWorkingScore();

    // Staves 1, 2 and 4 start as solo. Afterwards 1 and 3 are, the two in the request's last
    // field, so the solos of 2 and 4 have been cleared.
    reply ("staffSolo", json (R"({"dataStr": "3;T;1,3"})"));
    // The dump leaves out default values: no solo, mute mode 2 (not muted).
    EXPECT_EQ (staffField ("solo").joinIntoString (","), "1,,1,");

    reply ("staffMute", json (R"({"dataStr": "2,M"})"));
    reply ("staffMute", json (R"({"dataStr": "3,H"})"));
    reply ("staffMute", json (R"({"dataStr": "4,X"})"));
    // M is stored as 0 and H as 1; staff 4 stays blank, since X leaves it at the default that the
    // dump omits.
    EXPECT_EQ (staffField ("muteMode").joinIntoString (","), ",0,1,");

    reply ("setTrackProps", json (R"({"dataStr": "staffIndex:2|name:Violin I|shortName:Vln. I"})"));
    // staffIndex counts from 1, so 2 renames the staff that was B.
    EXPECT_EQ (staffField ("fullName").joinIntoString (","), "A,Violin I,C,D");
    EXPECT_EQ (staffField ("shortName")[1], "Vln. I");

    // An empty payload removes the staff's stored text, a filled one writes it, and the entry for
    // staff 7, which the score does not have, does not turn the answer into false.
    EXPECT_TRUE ((bool) reply ("storeAllStavesMetaData", json (R"({"entries": [
        {"staffNum": 1, "payload": ""}, {"staffNum": 3, "payload": "{\"sv\":3,\"shl\":\"Automation\"}"}, {"staffNum": 7, "payload": "x"}]})")));
    EXPECT_EQ (textsOf (1, 1), juce::StringArray());
    // The doubled backslash in the middle is one code closing and the next one opening.
    EXPECT_EQ (textsOf (3, 1), (juce::StringArray { "0 \\fArial\\\\s12\\~[LMV]{\"sv\":3,\"shl\":\"Automation\"}" }));
}

// Goes through rewind, moving the line, fast forward, play and stop. The position in each answer
// depends on the request before it.
TEST_F (ScoreRequests, TransportAndPlayLine)
{
    openScoreJson (R"({"bars": [1024, 1024, 1024, 1024], "staves": [{"fullName": "A"}, {"fullName": "B", "muteMode": 0}],
        "system": [{"bar": 1, "type": "TimeSignature", "position": 0, "numerator": 4, "denominator": 4}],
        "selection": {"staves": [1], "firstBar": 1, "lastBar": 1}})");
    takeWorkingScore();

    const auto rewound = reply ("transport", json (R"({"transportAction": "Rewind"})"));
    EXPECT_FALSE ((bool) rewound["playing"]);
    EXPECT_EQ (rewound["currentPlaybackPosBar"], juce::var (1));
    EXPECT_EQ (rewound["currentMeter"].toString(), "4/4");

    // Bar 5 of a four-bar score and a string with three fields are both answered with false.
    EXPECT_FALSE ((bool) reply ("setPlayLinePos", json (R"({"dataStr": "5,256"})")));
    EXPECT_FALSE ((bool) reply ("setPlayLinePos", json (R"({"dataStr": "2,256,1"})")));
    const auto moved = reply ("setPlayLinePos", json (R"({"dataStr": "4,256"})"));
    EXPECT_EQ (moved["currentPlaybackPosBar"], juce::var (4));
    EXPECT_EQ (moved["currentPlaybackPosSr"], juce::var (256));

    const auto forward = reply ("transport", json (R"({"transportAction": "FastForward"})"));
    // The line is already in the last bar, so fast forward stays there and does not run past the
    // end.
    EXPECT_EQ (forward["currentPlaybackPosBar"], juce::var (4));

    // Playing from bar 2 must leave the user's selection as it was, so it is compared before and
    // after.
    const auto selectionBefore = host.dumpScore()["selection"];
    const auto playing = reply ("transport", json (R"({"transportAction": "PlayFrom", "barId": 2, "pos": 0})"));
    EXPECT_TRUE ((bool) playing["playing"]);
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()["selection"]), juce::JSON::toString (selectionBefore));
    // The same action starts or stops; here it stops, as PlayFrom has left the host playing.
    EXPECT_FALSE ((bool) reply ("transport", json (R"({"transportAction": "PlayStop"})"))["playing"]);
}

// Takes metadata the whole way round: written from a Staff, stored as text in the score, retrieved
// in a frame and read into a new Staff.
TEST_F (ScoreRequests, StaffMetadataReadsBackEqualThroughTheScoreText)
{
    openScoreJson (R"({"bars": [1024, 1024], "staves": [{"fullName": "A"}, {"fullName": "B"}],
        "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 2}})");
    takeWorkingScore();
    // Values that a text with backslash codes could damage: letters outside ASCII, a real
    // backslash, and the characters %5C, the percent code of a backslash, which must come back as
    // they are and not be decoded.
    const juce::String initials[] = { juce::String::fromUTF8 ("\xc3\x98y\xc3\xa9"), "a\\b %5C 100%" };
    juce::Array<juce::var> entries;
    for (int i = 0; i < 2; ++i)
    {
        lmv::Staff staff { juce::ValueTree (lmv::sid::STAFF) };
        staff.getMetaData().getOrCreateChildWithName (lmv::sid::TRACK_STYLE_OVERRIDES, nullptr).setProperty (lmv::sid::initials, initials[i], nullptr);
        // The var made from this pointer below takes shared ownership, so there is no delete.
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("staffNum", i + 1);
        entry->setProperty ("payload", lmv::writeStaffMetadata (staff));
        entries.add (juce::var (entry));
    }
    auto* args = new juce::DynamicObject();
    args->setProperty ("entries", entries);
    ASSERT_TRUE ((bool) reply ("storeAllStavesMetaData", juce::var (args)));

    // Retrieved again, because the frame has to come from what is now stored in the score.
    const auto frame = takeWorkingScore();
    for (int i = 0; i < 2; ++i)
    {
        const auto stored = frame["staffList"][i]["header"]["staffMetadata"];
        // A new, empty Staff for each entry, so a value left over from writing cannot make the
        // comparison pass.
        lmv::Staff read { juce::ValueTree (lmv::sid::STAFF) };
        ASSERT_TRUE (lmv::readStaffMetadata (stored, read)) << stored.toString();
        EXPECT_EQ (read.getMetaData().getChildWithName (lmv::sid::TRACK_STYLE_OVERRIDES)[lmv::sid::initials].toString(), initials[i])
            << stored.toString();
    }
}

// Requests for metadata have to follow the working score and not the score in front, or closing an
// editor would write its data into another document.
TEST_F (ScoreRequests, MetadataGoesToTheWorkingScoreWhileAnotherScoreIsInFront)
{
    const auto scoreText = [] (const char* name) {
        return juce::String (R"({"bars": [1024, 1024], "staves": [{"fullName": "X"}], "otherInformation": "Notes of )") + name
               + R"(", "selection": {"staves": [1], "firstBar": 1, "lastBar": 2}})";
    };
    const auto fileA = home.path().getChildFile ("A.sib"), fileB = home.path().getChildFile ("B.sib");
    ASSERT_TRUE (fileA.replaceWithText (scoreText ("A")) && fileB.replaceWithText (scoreText ("B")));
    ASSERT_EQ (host.openAnotherScoreFile (fileA.getFullPathName()), juce::String());
    takeWorkingScore();
    ASSERT_EQ (host.openAnotherScoreFile (fileB.getFullPathName()), juce::String());

    // The editor on A closes while B is in front: both writes of that close go to A.
    EXPECT_TRUE ((bool) reply ("storeScoreMetadata", json (R"({"section": "Lumivar", "payload": "{\"schemaVersion\": 3}"})")));
    EXPECT_TRUE ((bool) reply ("storeAllStavesMetaData", json (R"({"entries": [{"staffNum": 1, "payload": "{\"sv\":3}"}]})")));
    // B is still in front, so this dump is B's: neither its information text nor its staff has
    // taken anything from the two writes.
    EXPECT_EQ (host.dumpScore()["otherInformation"].toString(), "Notes of B");
    EXPECT_EQ (textsOf (1, 1), juce::StringArray());

    // Opening A again brings it to the front, which the checks need because the dump shows the
    // front score.
    ASSERT_EQ (host.openAnotherScoreFile (fileA.getFullPathName()), juce::String());
    // The stored section is added behind the user's own text, which has to stay at the start.
    EXPECT_TRUE (host.dumpScore()["otherInformation"].toString().startsWith ("Notes of A"));
    EXPECT_EQ (textsOf (1, 1).size(), 1);
    EXPECT_EQ (takeWorkingScore()["scoreMetadata"].toString(), "{\"schemaVersion\": 3}");
}

TEST_F (ScoreRequests, TempoLinesAreMarkedWithTheirStylesNames)
{
    struct Case { const char* styleId; const char* label; };
    const Case cases[] = {
        { "line.system.tempo.rit", "rit." },
        { "line.system.tempo.accel", "accel." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.styleId);
        // Both cases use the type RitardLine and differ in styleId alone, so a label taken from
        // the type would fail for accel.
        openScoreJson (juce::String (R"({"bars": [1024, 1024, 1024], "staves": [{"fullName": "A"}], "system": [
            {"bar": 1, "type": "SystemTextItem", "position": 0, "styleId": "text.system.tempo", "text": "q=120"},
            {"bar": 2, "type": "RitardLine", "position": 0, "duration": 1024, "styleId": ")") + c.styleId + R"("}],
            "selection": {"staves": [1], "firstBar": 1, "lastBar": 3}})");
        takeWorkingScore();
        const auto curve = reply ("requestTempoCurve", json ("{}"))["tempoCurve"];
        juce::StringArray spanLabels;
        if (auto* points = curve["points"].getArray())
            for (const auto& point : *points)
                if (point["motionType"] == juce::var ("S"))
                    spanLabels.add (point["label"].toString());
        EXPECT_EQ (spanLabels, juce::StringArray (c.label)) << juce::JSON::toString (curve);
    }
}

// The host plays the score in front, so while another score is there each way of starting is
// refused with a message that names the file to bring forward.
TEST_F (ScoreRequests, PlayStartsOnlyWithTheEditorsScoreInFront)
{
    const auto scoreText = R"({"bars": [1024, 1024], "staves": [{"fullName": "X"}], "selection": {"staves": [1], "firstBar": 1, "lastBar": 2}})";
    const auto fileA = home.path().getChildFile ("A.sib"), fileB = home.path().getChildFile ("B.sib");
    ASSERT_TRUE (fileA.replaceWithText (scoreText) && fileB.replaceWithText (scoreText));
    ASSERT_EQ (host.openAnotherScoreFile (fileA.getFullPathName()), juce::String());
    takeWorkingScore();
    ASSERT_EQ (host.openAnotherScoreFile (fileB.getFullPathName()), juce::String());

    for (const auto* action : { R"({"transportAction": "Play"})", R"({"transportAction": "PlayStop"})", R"({"transportAction": "PlayFrom", "barId": 2, "pos": 0})" })
        EXPECT_FALSE ((bool) reply ("transport", json (action))["playing"]) << action;
    EXPECT_TRUE (host.plays().empty()) << "the score in front is not the editor's";
    // One message for each of the three actions.
    EXPECT_EQ (host.messageBoxes().size(), 3u);
    EXPECT_EQ (host.messageBoxes()[0].text, "Bring \"A.sib\" to the front in Sibelius to play it: this panel works on that score.");

    // Back to the start: the editor's score's line, not the front one's.
    reply ("setPlayLinePos", json (R"({"dataStr": "2,256"})"));
    reply ("skipToStart", json ("{}"));
    EXPECT_EQ (reply ("updatePlaybackLinePosition", json ("{}"))["currentPlaybackPosBar"], juce::var (1));

    ASSERT_EQ (host.openAnotherScoreFile (fileA.getFullPathName()), juce::String());
    // The same request that was refused before now starts playback, as the working score itself
    // has not changed.
    EXPECT_TRUE ((bool) reply ("transport", json (R"({"transportAction": "Play"})"))["playing"]);
}

// With the working score closed there is nothing to bring forward, so transport requests must
// report that and leave the score that remains as it was.
TEST_F (ScoreRequests, WithTheEditorsScoreClosedNoOtherScoreIsPlayedNorMoved)
{
    const auto scoreText = R"({"bars": [1024, 1024], "staves": [{"fullName": "X"}], "selection": {"staves": [1], "firstBar": 1, "lastBar": 2}})";
    const auto fileH = home.path().getChildFile ("H.sib"), fileB = home.path().getChildFile ("B.sib");
    ASSERT_TRUE (fileH.replaceWithText (scoreText) && fileB.replaceWithText (scoreText));
    // H is opened last, so it is the one in front when the working score is taken, and closing it
    // brings B forward.
    ASSERT_EQ (host.openAnotherScoreFile (fileB.getFullPathName()), juce::String());
    ASSERT_EQ (host.openAnotherScoreFile (fileH.getFullPathName()), juce::String());
    takeWorkingScore();
    reply ("setPlayLinePos", json (R"({"dataStr": "2,256"})"));
    ASSERT_TRUE (host.closeScoreWindows (host.openScoreObjects().back(), false));
    // Confirms that B is in front now; the final comparison would otherwise say nothing about the
    // wrong score being touched.
    ASSERT_EQ (host.dumpScore()["fileName"].toString(), fileB.getFullPathName());
    const auto frontBefore = juce::JSON::toString (host.dumpScore());

    const juce::String closed = "The score this panel works on is no longer open in Sibelius: open it and start the tool from it again.";
    // FastForward is among them because it would move a playback line without playing anything.
    const char* presses[] = { R"({"transportAction": "Play"})", R"({"transportAction": "PlayStop"})",
                              R"({"transportAction": "PlayFrom", "barId": 2, "pos": 0})", R"({"transportAction": "FastForward"})" };
    for (const auto* press : presses)
    {
        const auto said = host.messageBoxes().size();
        const auto state = reply ("transport", json (press));
        EXPECT_FALSE ((bool) state["playing"]) << press;
        // Bars count from 1, so 0 means there is no position to show, where the bar of B's own
        // line would mislead.
        EXPECT_EQ (state["currentPlaybackPosBar"], juce::var (0)) << press << ": the score in front is not the editor's";
        ASSERT_EQ (host.messageBoxes().size(), said + 1) << press;
        EXPECT_EQ (host.messageBoxes().back().text, closed) << press;
    }
    reply ("skipToStart", json ("{}"));
    EXPECT_EQ (host.messageBoxes().back().text, closed);
    EXPECT_EQ (reply ("updatePlaybackLinePosition", json ("{}"))["currentPlaybackPosBar"], juce::var (0));
    EXPECT_TRUE (host.plays().empty());
    // Taken over the whole dump after all presses and the skip, so a line moved by any one of them
    // would show.
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), frontBefore) << "the score in front keeps its playback line";
}
