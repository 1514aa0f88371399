/*
 * Reads small hand-written frames and compares the resulting trees with exact XML, so defaults,
 * property order and absent properties all count. A frame goes to the reader directly or through
 * readWithBars, which supplies the bars that notes, commands and points refer to. Many frames mix
 * damaged entries with good ones, to show that a bad entry is dropped or given a default while its
 * neighbours are still read. Several expected durations and spans cross bar lines and follow from
 * bars of 1024 units.
 */
#include "FrameFixture.h"

#include "products/lmv/model/Staff.h"
#include "products/lmv/model/Track.h"

using namespace lmv;

TEST_F (FrameFixture, BarsAndMeters)
{
    // The bars arrive out of order, and must be sorted before positions are added up: lengths 768,
    // 768, 1024 and 1024 put the bars at 0, 768, 1536, 2560 and 3584. The entry that is not an
    // object is dropped.
    ASSERT_TRUE (reader.read (json (R"({"soundSet": "", "barList": [
        {"barNumber": 2, "externalBarNumber": 5, "meter": "3/4", "length": 768},
        {"barNumber": 1, "externalBarNumber": 4, "meter": "6/8", "length": 768},
        {"barNumber": 3, "externalBarNumber": 6, "meter": "4/0", "length": 1024},
        {"barNumber": 4, "externalBarNumber": 7, "meter": "/4", "length": 1024},
        "not a bar",
        {"barNumber": 5, "meter": 12, "length": "long"}],
        "lastPoser": {"bar": 5, "pos": 0}})"), ScoreReader::fullRead));
    // The meters "4/0", "/4" and the number 12 are not usable, so those bars have no meter
    // property. A length given as text and a missing external number become 0.
    EXPECT_EQ (xml (score.getBarList()),
        "<BARLIST>"
        "<BAR id=\"1\" extNumber=\"4\" length=\"768\" globalPos=\"0\" meter=\"6/8\"/>"
        "<BAR id=\"2\" extNumber=\"5\" length=\"768\" globalPos=\"768\" meter=\"3/4\"/>"
        "<BAR id=\"3\" extNumber=\"6\" length=\"1024\" globalPos=\"1536\"/>"
        "<BAR id=\"4\" extNumber=\"7\" length=\"1024\" globalPos=\"2560\"/>"
        "<BAR id=\"5\" extNumber=\"0\" length=\"0\" globalPos=\"3584\"/>"
        "</BARLIST>");
    EXPECT_EQ (score.getTree()[sid::lastPoser].toString(), "5,0");
}

TEST_F (FrameFixture, TitleSoundSetAndTransport)
{
    struct Case { const char* soundSet; const char* title; const char* storedSet; int delay; const char* storedTitle; };
    // The .sib ending goes in either case, but only at the very end, so "Suite.sib.bak" is kept. A
    // sound set without a name or with an unknown one is stored as "default". The backslash before
    // the quote survives JSON parsing and is removed by the reader.
    const Case cases[] = {
        { "NotePerformer", R"(Suite.SIB)", "NotePerformer", 1000, "Suite" },
        { "General", R"(Suite.sib.bak)", "default", 0, "Suite.sib.bak" },
        { "", R"(Bach\\'s Air.sib)", "default", 0, "Bach's Air" },
    };
    for (const auto& c : cases)
    {
        const auto frame = juce::String (R"({"soundSet": ")") + c.soundSet + R"(", "title": ")" + c.title
                         + R"(", "fileName": "C:/scores/x.sib"})";
        // The same score is read three times, so the second case also shows that the delay of 1000
        // goes back to 0.
        ASSERT_TRUE (reader.read (json (frame.toRawUTF8()), ScoreReader::fullRead));
        EXPECT_EQ (score.getSoundSet().getName(), c.storedSet);
        EXPECT_EQ ((int) score.getTree().getChildWithName (sid::TRANSPORT)[sid::playLineDelayMillis], c.delay);
        EXPECT_EQ (score.title, c.storedTitle);
        EXPECT_EQ (score.fileName, "C:/scores/x.sib");
    }
}

TEST_F (FrameFixture, StaffHeaderAndMetadata)
{
    // The third entry has a header that is not an object and the fourth has none, so neither
    // becomes a track. The metadata is JSON text inside a JSON string.
    ASSERT_TRUE (readWithBars (R"("staffList": [
        {"header": {"staffNum": 3, "fullInstrumentName": "Flute", "shortInstrumentName": "Fl.",
                    "styleId": "instrument.wind.flute", "solo": true, "muteMode": "H",
                    "staffMetadata": "{\"sv\":3,\"shl\":\"Velocity\",\"alc\":7,\"kehm\":\"Fixed\",\"kefh\":180,\"ts\":{\"bgc\":\"#ff3366\",\"ini\":\"FL\"}}"}},
        {"header": {"staffNum": 4, "muteMode": "X", "solo": "yes"}},
        {"header": "broken", "staffBarList": []},
        {"wingPairList": []}])"));
    EXPECT_EQ (score.getTrackList().getNumChildren(), 2);
    EXPECT_EQ (xml (staff (3)),
        "<STAFF id=\"3\" name=\"Flute\" shortName=\"Fl.\" instrumentType=\"instrument.wind.flute\" solo=\"1\" mute=\"halfMuted\">"
        "<STAFF_META_DATA showLane=\"Velocity\" automationLaneControl=\"7\" keyEditorHeightMode=\"Fixed\" keyEditorFixedHeight=\"180\">"
        "<TRACK_STYLE_OVERRIDES backgroundColor=\"ff3366\" initials=\"FL\"/>"
        "</STAFF_META_DATA>"
        "</STAFF>");
    // An unknown mute letter means not muted, solo given as text counts as off, and a header
    // without metadata creates no metadata node.
    EXPECT_EQ (xml (staff (4)),
        "<STAFF id=\"4\" name=\"\" shortName=\"\" instrumentType=\"\" solo=\"0\" mute=\"notMuted\"/>");
}

TEST_F (FrameFixture, NotesWithTupletsAndSoundValues)
{
    // Position and duration belong to the chord and are copied to each of its notes. The text
    // entry between the notes is skipped, and the last chord has no list and so adds no notes.
    ASSERT_TRUE (readWithBars (R"("staffList": [{"header": {"staffNum": 1}, "staffBarList": [
        {"barNumber": 2, "potList": [
            {"potNum": 1, "position": 0, "duration": 256, "noteList": [
                {"pitch": 60, "name": "C", "originalVelocity": 90, "originalDuration": null, "originalDeltaSr": null,
                 "hasTuplet": true, "tupletLeftNumber": 3, "tupletRightNumber": 2},
                "skipped",
                {"pitch": 64, "name": "Fb", "originalVelocity": null, "originalDuration": 200, "originalDeltaSr": -12, "hasTuplet": false}]},
            {"potNum": 3, "position": 512, "duration": 512, "noteList": [{"pitch": 67, "name": "Bb"}]},
            {"potNum": 4, "position": 768, "duration": 256, "noteList": "none"}]}]}])"));
    // The index counts only the notes that were read, so pitch 64 gets 1 although it is the third
    // entry. A null sound value leaves its use flag at 0, and without a sound duration both
    // duration properties are absent. The name Bb does not fit pitch 67, a G, and that note gets
    // no spelling.
    EXPECT_EQ (xml (Staff (staff (1)).findNoteList()),
        "<NOTELIST>"
        "<NOTE barId=\"2\" pitch=\"60\" pos=\"0\" dur=\"256\" type=\"1\" spelling=\"0\" soundVel=\"90\" useSoundVel=\"1\" hasTuplet=\"1\""
        " tupletLeftNumber=\"3\" tupletRightNumber=\"2\" soundDelta=\"0\" useSoundDelta=\"0\" index=\"0\" potNum=\"1\"/>"
        "<NOTE barId=\"2\" pitch=\"64\" pos=\"0\" dur=\"256\" type=\"1\" spelling=\"-1\" soundVel=\"0\" useSoundVel=\"0\" useSoundDur=\"1\""
        " soundDur=\"200\" hasTuplet=\"0\" soundDelta=\"-12\" useSoundDelta=\"1\" index=\"1\" potNum=\"1\"/>"
        "<NOTE barId=\"2\" pitch=\"67\" pos=\"512\" dur=\"512\" type=\"1\" soundVel=\"0\" useSoundVel=\"0\" soundDelta=\"0\""
        " useSoundDelta=\"0\" index=\"0\" potNum=\"3\"/>"
        "</NOTELIST>");
    // Three in the time of two: 256 * 2 / 3 is 170.67, rounded to 171.
    EXPECT_EQ (Note (Staff (staff (1)).findNoteList().getChild (0)).getTupletDur(), 171);
    // Length and global position come from the bar list, not from the staff's own entry.
    EXPECT_EQ (xml (Staff (staff (1)).findStaffBar (2)), "<STAFFBAR staffId=\"1\" barId=\"2\" length=\"1024\" globalPos=\"1024\"/>");
}

TEST_F (FrameFixture, ControllerNodeKinds)
{
    // Commands and bars come out of order. Two commands share controller 7 at the start of bar 2,
    // where the later one wins: 64 replaces 100. A missing cmdType does no harm, and text that is
    // not a command is ignored.
    ASSERT_TRUE (readWithBars (R"("staffList": [{"header": {"staffNum": 1}, "staffBarList": [
        {"barNumber": 2, "commandList": [
            {"position": 512, "text": "~-C7,90", "cmdType": 1},
            {"position": 0, "text": "~C7,100", "cmdType": 1},
            {"position": 0, "text": "~C11,5"},
            {"position": 256, "text": "just words"},
            {"position": 0, "text": "~C7,64"}]},
        {"barNumber": 1, "commandList": [{"position": 0, "text": "~C7,10"}]}]}])"));
    // The nodes are sorted by bar and then position. The form ~C gives node type 1 and ~-C gives
    // type 2.
    EXPECT_EQ (xml (Staff (staff (1)).getTree().getChildWithName (sid::CURVELIST)),
        "<CURVELIST>"
        "<CURVE controlNum=\"7\">"
        "<NODE barId=\"1\" pos=\"0\" val=\"10\" nodeType=\"1\"/>"
        "<NODE barId=\"2\" pos=\"0\" val=\"64\" nodeType=\"1\"/>"
        "<NODE barId=\"2\" pos=\"512\" val=\"90\" nodeType=\"2\"/>"
        "</CURVE>"
        "<CURVE controlNum=\"11\"><NODE barId=\"2\" pos=\"0\" val=\"5\" nodeType=\"1\"/></CURVE>"
        "</CURVELIST>");
}

TEST_F (FrameFixture, PitchBendOnBothScales)
{
    struct Case { const char* soundSet; const char* text; int value; };
    // The NotePerformer rows agree with taking the second number times 128 plus the first,
    // subtracting 8192, halving and adding 512, held within 0 to 1023. So 64,64 gives 64 / 2 + 512
    // = 544, and 0,80 would give 1536 and ends at 1023. In the other rows the second number is
    // used as it is, held within 0 to 127.
    const Case cases[] = {
        { "NotePerformer", "~B0,64", 512 },
        { "NotePerformer", "~B127,127", 1023 },
        { "NotePerformer", "~B0,0", 0 },
        { "NotePerformer", "~B64,64", 544 },
        { "NotePerformer", "~B0,80", 1023 },
        { "Other", "~B0,127", 127 },
        { "Other", "~B0,200", 127 },
        { "Other", "~B0,-5", 0 },
    };
    for (const auto& c : cases)
    {
        const auto staffList = juce::String (R"("staffList": [{"header": {"staffNum": 1}, "staffBarList": [
            {"barNumber": 1, "commandList": [{"position": 0, "text": ")") + c.text + R"("}]}]}])";
        // The sound set has to be part of the frame, because it decides which scale the command is
        // read on.
        ASSERT_TRUE (readWithBars (staffList, ScoreReader::fullRead, c.soundSet));
        // Pitch bend is kept as a curve under the control number -2.
        const auto node = Staff (staff (1)).getCurve (-2).getTree().getChild (0);
        EXPECT_EQ ((int) node[sid::val], c.value) << c.soundSet << " " << c.text;
    }
}

TEST_F (FrameFixture, PhantomNotesArePairedAcrossBarsAndWings)
{
    // A velocity above zero starts a note and zero ends it. The second start of pitch 60 comes
    // while the note is still sounding and changes nothing: start and velocity stay those of the
    // first. The end of pitch 71 has no start and is dropped. Pitch 62 is still open after the
    // last bar entry and is ended by the wing entry in bar 4.
    ASSERT_TRUE (readWithBars (R"("staffList": [{"header": {"staffNum": 1}, "staffBarList": [
        {"barNumber": 1, "commandList": [
            {"position": 0, "text": "~N60,100"}, {"position": 128, "text": "~N60,50"},
            {"position": 256, "text": "~N64,80"}, {"position": 512, "text": "~N64,0"}, {"position": 600, "text": "~N71,0"}]},
        {"barNumber": 2, "commandList": [{"position": 256, "text": "~N60,0"}, {"position": 300, "text": "~N62,70"}]}],
        "commandNotesWings": [{"bar": 4, "pos": 128, "pitch": 62, "vel": 0}, "junk"]}])"));
    // Notes are listed in the order in which they end, so pitch 64 comes before 60. Pitch 60 lasts
    // 1024 + 256 = 1280 units. Pitch 62 lasts 724 to the end of bar 2, 1024 for bar 3 and 128 in
    // bar 4, which makes 1876.
    EXPECT_EQ (xml (Staff (staff (1)).findNoteList()),
        "<NOTELIST>"
        "<NOTE barId=\"1\" pitch=\"64\" pos=\"256\" dur=\"256\" type=\"2\" phantomIdf=\"1,256,256\" vel=\"80\"/>"
        "<NOTE barId=\"1\" pitch=\"60\" pos=\"0\" dur=\"1280\" type=\"2\" phantomIdf=\"1,0,1280\" vel=\"100\"/>"
        "<NOTE barId=\"2\" pitch=\"62\" pos=\"300\" dur=\"1876\" type=\"2\" phantomIdf=\"2,300,1876\" vel=\"70\"/>"
        "</NOTELIST>");
}

TEST_F (FrameFixture, WingPairsGiveEachControllerItsOneLeftAndRightNode)
{
    // Controller 7 comes twice, and its second pair has no right wing. The left wing of "B" has
    // the value -1 and yields no node, and the right wing of "300" is not an object.
    ASSERT_TRUE (readWithBars (R"("staffList": [{"header": {"staffNum": 1}, "wingPairList": [
        {"controlId": "7", "leftWing": {"val": 5, "ticksDist": 10, "barNum": 1, "pos": 0},
         "rightWing": {"val": 9, "ticksDist": 20, "barNum": 4, "pos": 512, "type": "R"}},
        {"controlId": "B", "leftWing": {"val": -1}, "rightWing": {"val": 64, "ticksDist": 0, "barNum": 2, "pos": 0, "type": "J"}},
        {"controlId": "300", "leftWing": {"val": 1, "ticksDist": 0, "barNum": 1, "pos": 0}, "rightWing": "none"},
        {"controlId": "7", "leftWing": {"val": 6, "ticksDist": 11, "barNum": 2, "pos": 8}},
        "junk"]}])"));
    // The id 300 is stored as 44, which is 300 - 256. Controller 7 comes after it because the
    // later pair took the place of the first.
    EXPECT_EQ (xml (staff (1).getChildWithName (sid::LEFTWINGNODELIST)),
        "<LEFTWINGNODELIST>"
        "<NODE dist=\"0\" barId=\"1\" pos=\"0\" val=\"1\" nodeType=\"0\" controlNum=\"44\"/>"
        "<NODE dist=\"11\" barId=\"2\" pos=\"8\" val=\"6\" nodeType=\"0\" controlNum=\"7\"/>"
        "</LEFTWINGNODELIST>");
    // "B" stands for the control number -2, the one used for pitch bend. The right wing of 9 from
    // the first pair of controller 7 is gone.
    EXPECT_EQ (xml (staff (1).getChildWithName (sid::RIGHTWINGNODELIST)),
        "<RIGHTWINGNODELIST>"
        "<NODE dist=\"0\" barId=\"2\" pos=\"0\" val=\"64\" nodeType=\"1\" controlNum=\"-2\"/>"
        "</RIGHTWINGNODELIST>") << "a later pair of a controller replaces both of its wings";
}

TEST_F (FrameFixture, AStaffBarOfABarTheBarListLacksIsSkippedAndReported)
{
    // Bar 9 is not in the bar list, so there is no position to give its notes and commands. Only
    // that entry is skipped; bar 2 of the same staff must still be read.
    ASSERT_TRUE (readWithBars (R"("staffList": [{"header": {"staffNum": 1}, "staffBarList": [
        {"barNumber": 9, "potList": [{"potNum": 0, "position": 0, "duration": 256, "noteList": [{"pitch": 60}]}],
         "commandList": [{"position": 0, "text": "~C7,100"}]},
        {"barNumber": 2, "commandList": [{"position": 0, "text": "~C7,90"}]}]}])"));
    EXPECT_FALSE (score.findBar (9).isValid()) << "no bar without a length or a global position is made up";
    EXPECT_EQ (score.getBarList().getNumChildren(), 4);
    EXPECT_EQ (reader.getSkippedParts(),
               juce::StringArray { "staff 1 names bar 9, which the bar list lacks; its notes and commands are skipped" });
    // The list may be missing or empty; both mean that no note was stored.
    const auto notes = Staff (staff (1)).findNoteList();
    EXPECT_EQ (notes.isValid() ? notes.getNumChildren() : 0, 0) << xml (notes);
    const auto curve = Staff (staff (1)).findCurve (7);
    ASSERT_TRUE (curve.has_value());
    // A single node, in bar 2, shows that the command of bar 9 did not get into the curve.
    EXPECT_EQ (curve->getTree().getNumChildren(), 1);
    EXPECT_EQ ((int) curve->getTree().getChild (0)[sid::barId], 2);

    ASSERT_TRUE (readWithBars ({}));
    EXPECT_TRUE (reader.getSkippedParts().isEmpty()) << "each read reports its own";
}

TEST_F (FrameFixture, HitPointsOutsideTheScoreAreDropped)
{
    // Bar 12 is beyond the four bars of the score, so its hit point is dropped. A position or time
    // that is not a number becomes 0, and a label that is not text becomes empty. Times beyond 32
    // bits are held at the nearest limit instead of wrapping round.
    ASSERT_TRUE (readWithBars (R"("hitPointList": [
        {"id": 0, "bar": 2, "position": 128, "time": 2500, "label": "Door\\'s slam"},
        {"id": 1, "bar": 12, "position": 0, "time": 9000, "label": "beyond"},
        {"id": 2, "bar": 4, "position": "x", "time": null, "label": 5},
        {"id": 3, "bar": 4, "position": 1, "time": 5000000000, "label": "long"},
        {"id": 4, "bar": 4, "position": 2, "time": -5000000000, "label": "early"}, 17])"));
    // The ids are kept as sent and not renumbered, so 1 is simply missing.
    EXPECT_EQ (xml (score.getHitPointList().getTree()),
        "<HITPOINTLIST>"
        "<HITPOINT id=\"0\" barId=\"2\" pos=\"128\" timeMillis=\"2500\" label=\"Door's slam\"/>"
        "<HITPOINT id=\"2\" barId=\"4\" pos=\"0\" timeMillis=\"0\" label=\"\"/>"
        "<HITPOINT id=\"3\" barId=\"4\" pos=\"1\" timeMillis=\"2147483647\" label=\"long\"/>"
        "<HITPOINT id=\"4\" barId=\"4\" pos=\"2\" timeMillis=\"-2147483648\" label=\"early\"/>"
        "</HITPOINTLIST>");
}

TEST_F (FrameFixture, TempoAndMarkCurves)
{
    // The points come unsorted and partly damaged. The unknown type X is read as N, and the point
    // that has "barId" instead of "barNum" still finds its bar. The LW point, the one with an
    // empty type and the plain number are dropped.
    ASSERT_TRUE (readWithBars (R"("tempoCurve": {"startLevel": 96, "points": [
        {"type": "N", "barNum": 2, "pos": 0, "val": 120.004, "reachShape": "R"},
        {"type": "X", "barNum": 1, "pos": 512, "val": 100},
        {"type": "M", "barNum": 3, "pos": 0, "val": 80, "motionType": "S", "spanDuration": 1536,
         "label": "rit. \\'poco\\'", "muted": "P"},
        {"type": "M", "barId": 4, "pos": 0, "val": 70, "motionType": "Q", "spanDuration": 2048, "label": "a tempo", "muted": "M"},
        {"type": "P", "barNum": 3, "pos": 32, "val": 79.5},
        {"type": "M", "barNum": 1, "pos": 0, "val": 90, "motionType": "S", "spanDuration": 4096, "label": "rit.", "muted": "P"},
        {"type": "LW", "barNum": 1, "pos": 0, "val": 1}, {"type": ""}, 3]})"));
    auto curve = score.getTempoCurve();
    EXPECT_DOUBLE_EQ (curve.getStartLevel(), 96.0);
    // A span end is worked out over the bars: 3,0 plus 1536 is 4,512. From 1,0 the 4096 units
    // reach exactly the end of the score, written as 4,1024 because there is no bar 5. The mark at
    // 4,0 would need 2048 units where 1024 are left, and it has no spanToPoser. 120.004 is rounded
    // to 120.0, while 79.5 keeps its fraction. Without a reachShape, P points get R and the others
    // J.
    EXPECT_EQ (xml (curve.getCore()),
        "<CORE>"
        "<CURVEPOINT type=\"M\" barId=\"1\" pos=\"0\" val=\"90.0\" motionType=\"S\" spanDuration=\"4096\" spanToPoser=\"4,1024\""
        " label=\"rit.\" muted=\"P\" reachShape=\"J\"/>"
        "<CURVEPOINT type=\"N\" barId=\"1\" pos=\"512\" val=\"100.0\" reachShape=\"J\"/>"
        "<CURVEPOINT type=\"N\" barId=\"2\" pos=\"0\" val=\"120.0\" reachShape=\"R\"/>"
        "<CURVEPOINT type=\"M\" barId=\"3\" pos=\"0\" val=\"80.0\" motionType=\"S\" spanDuration=\"1536\" spanToPoser=\"4,512\""
        " label=\"rit. 'poco'\" muted=\"P\" reachShape=\"J\"/>"
        "<CURVEPOINT type=\"P\" barId=\"3\" pos=\"32\" val=\"79.5\" reachShape=\"R\"/>"
        "<CURVEPOINT type=\"M\" barId=\"4\" pos=\"0\" val=\"70.0\" motionType=\"\" spanDuration=\"2048\" label=\"a tempo\" muted=\"M\""
        " reachShape=\"J\"/>"
        "</CORE>");
}
