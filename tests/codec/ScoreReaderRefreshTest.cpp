/*
 * Checks what a later message does to a score that has already been read: a refresh, a partial
 * reply, or one that is refused. Each test reads a starting frame, sends the next message through
 * the reader or one of the two reply appliers, and compares what changed and what stayed. The
 * appliers return whether they took the reply and call the given function once for each one taken,
 * not at all for a refused one.
 */
#include "FrameFixture.h"

#include "products/lmv/model/HostReplyAppliers.h"
#include "products/lmv/model/Track.h"

using namespace lmv;

namespace
{
// Members of a frame without the outer braces, which readWithBars adds together with a bar list.
// It has one hit point and no tempo curve, so the tests start from 1 and 0 points.
const char* const oneStaff = R"("activeRegion": {"barFrom": 2, "barTo": 3},
    "hitPointList": [{"id": 0, "bar": 1, "position": 0, "time": 0, "label": "A"}],
    "staffList": [{"header": {"staffNum": 1, "fullInstrumentName": "Oboe"}}])";
}

TEST_F (FrameFixture, RefreshKeepsActiveRegionAndAudioTracks)
{
    ASSERT_TRUE (readWithBars (oneStaff));
    // The region runs from the start of bar 2 to the end of bar 3, which is 1024 units long.
    EXPECT_EQ (score.getTree()[sid::activeRegion].toString(), "2,0|3,1024");
    const auto audio = score.addAudioTrack ("Voice");
    Track (audio).addClip ("m1", 0, 1024, 0, 48000, 1.0f);

    // This frame names another region and has no hit points. A refresh must ignore the region but
    // still empty the hit-point list.
    ASSERT_TRUE (readWithBars (R"("activeRegion": {"barFrom": 1, "barTo": 1},
        "staffList": [{"header": {"staffNum": 1, "fullInstrumentName": "Oboe d'amore"}}])", ScoreReader::refresh));
    EXPECT_EQ (score.getTree()[sid::activeRegion].toString(), "2,0|3,1024");
    ASSERT_EQ (score.getTrackList().getNumChildren(), 2);
    // Compares the node itself, not its content: the audio track must be the same one, with its
    // clip, and still stand ahead of the staff track.
    EXPECT_EQ (score.getTrackList().getChild (0), audio);
    EXPECT_EQ (audio.getNumChildren(), 1);
    EXPECT_EQ (Track (score.getTrackList().getChild (1)).getName(), "Oboe d'amore");
    EXPECT_EQ (score.getHitPointList().getTree().getNumChildren(), 0);

    // A full read rebuilds the audio tracks from the score's metadata only.
    ASSERT_TRUE (readWithBars (oneStaff));
    EXPECT_FALSE (score.hasAudioTracks());
}

TEST_F (FrameFixture, RepliesOfTheWrongShapeChangeNothing)
{
    ASSERT_TRUE (readWithBars (oneStaff));
    const auto before = xml (score.getTree());
    // Being an object is not enough: an empty one, one with just an empty staff list and one whose
    // hit points are text are refused like the arrays, numbers and plain text.
    const juce::var replies[] = { json (R"([1, 2])"), json (R"({})"), json (R"({"staffList": []})"),
                                  json (R"({"hitPointList": "x"})"), juce::var (42), juce::var ("text"), juce::var() };
    for (const auto& reply : replies)
    {
        EXPECT_FALSE (reader.read (reply, ScoreReader::fullRead)) << juce::JSON::toString (reply, true);
        // Each refusal must also leave an error message behind.
        EXPECT_TRUE (reader.getLastError().isNotEmpty());
        EXPECT_EQ (xml (score.getTree()), before);
    }
}

TEST_F (FrameFixture, HitPointRepliesReplaceOnlyHitPoints)
{
    ASSERT_TRUE (readWithBars (oneStaff));
    const auto bars = xml (score.getBarList());
    // An object with only hit points is taken even in a full read, yet it must replace that list
    // alone; bars and staves stay.
    ASSERT_TRUE (reader.read (json (R"({"hitPointList": [{"id": 0, "bar": 3, "position": 5, "time": 7, "label": "B"}]})"), ScoreReader::fullRead));
    EXPECT_EQ (xml (score.getHitPointList().getTree()), "<HITPOINTLIST><HITPOINT id=\"0\" barId=\"3\" pos=\"5\" timeMillis=\"7\" label=\"B\"/></HITPOINTLIST>");
    EXPECT_EQ (xml (score.getBarList()), bars);
    EXPECT_TRUE (score.findStaff (1).isValid());
}

TEST_F (FrameFixture, RefusedRepliesChangeNothingAndAcceptedEmptyListsClear)
{
    // The "error" member alone decides the refusal: the accepted replies below are the same
    // without it.
    const auto refused = json (R"({"hitPointList": [], "error": "not understood"})");
    const auto refusedMark = json (R"({"markCurve": [{"type": "N", "barNum": 2, "pos": 0, "val": 72}], "hitPointList": [],
        "error": "not understood"})");
    const auto accepted = json (R"({"hitPointList": []})");
    const auto acceptedMark = json (R"({"markCurve": [{"type": "N", "barNum": 2, "pos": 0, "val": 72}], "hitPointList": []})");

    using Apply = std::function<bool (const juce::var&, Score&, const std::function<void()>&)>;
    // The lambdas give the three entry points one signature. The reader has no callback to pass
    // on, so its rows expect no play-line request.
    const Apply hitPointReply = [] (const juce::var& r, Score& s, const std::function<void()>& f) { return applyHitPointListReply (r, s, f); };
    const Apply tempoReply = [] (const juce::var& r, Score& s, const std::function<void()>& f) { return applyTempoCurveEditReply (r, s, f); };
    const Apply readerReply = [this] (const juce::var& r, Score&, const std::function<void()>&) { return reader.read (r, ScoreReader::fullRead); };
    struct Case
    {
        const char* name;
        Apply apply;
        juce::var reply;
        bool applied;
        int hitPointsAfter, tempoPointsAfter, playLineRequests;
    };
    const Case cases[] = {
        { "refused hit-point reply", hitPointReply, refused, false, 1, 0, 0 },
        { "refused tempo reply keeps its marks out too", tempoReply, refusedMark, false, 1, 0, 0 },
        { "refused reply read as a frame", readerReply, refused, false, 1, 0, 0 },
        // An accepted empty list means no hit points are left, e.g. after deleting the last one.
        { "accepted empty hit-point list", hitPointReply, accepted, true, 0, 0, 1 },
        { "accepted tempo reply", tempoReply, acceptedMark, true, 0, 1, 1 },
        { "accepted empty list read as a frame", readerReply, accepted, true, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Read again for each case, which brings back the one hit point and clears the tempo point
        // that an accepted reply has added.
        ASSERT_TRUE (readWithBars (oneStaff));
        ASSERT_EQ (score.getHitPointList().getTree().getNumChildren(), 1);
        int playLineRequests = 0;
        EXPECT_EQ (c.apply (c.reply, score, [&playLineRequests] { ++playLineRequests; }), c.applied);
        EXPECT_EQ (score.getHitPointList().getTree().getNumChildren(), c.hitPointsAfter);
        EXPECT_EQ (score.getTempoCurve().getCore().getNumChildren(), c.tempoPointsAfter);
        EXPECT_EQ (playLineRequests, c.playLineRequests);
    }
}

TEST_F (FrameFixture, TempoReplyAppliers)
{
    ASSERT_TRUE (readWithBars (R"("tempoCurve": {"startLevel": 100, "points": [
        {"type": "N", "barNum": 1, "pos": 0, "val": 100}, {"type": "N", "barNum": 2, "pos": 0, "val": 110},
        {"type": "N", "barNum": 2, "pos": 512, "val": 115}, {"type": "N", "barNum": 3, "pos": 0, "val": 120},
        {"type": "N", "barNum": 4, "pos": 0, "val": 60}]})"));
    int requests = 0;
    const auto request = [&requests] { ++requests; };
    // A var that holds text, not a parsed object: the applier has to parse it. The mark starts at
    // 2,0 and spans 1024 units, so it ends at 3,0. That end counts as covered, which removes the
    // nodes at 2,0, 2,512 and 3,0 and keeps those in bars 1 and 4.
    const juce::var markText (R"({"markCurve": [{"type": "M", "barNum": 2, "pos": 0, "val": 90, "motionType": "S",
        "spanDuration": 1024, "label": "rit.", "muted": "P"}],
        "hitPointList": [{"id": 0, "bar": 2, "position": 0, "time": 1, "label": "H"}]})");
    EXPECT_TRUE (applyTempoCurveEditReply (markText, score, request));
    EXPECT_EQ (requests, 1);
    juce::StringArray kinds;
    for (const auto& p : score.getTempoCurve().getCore())
        kinds.add (p[sid::type].toString() + Poser::fromTree (p).toString());
    EXPECT_EQ (kinds, (juce::StringArray { "N1,0", "M2,0", "N4,0" })); // the three covered nodes went
    EXPECT_EQ (score.getHitPointList().getTree().getChild (0)[sid::label].toString(), "H");

    // A bare array of points is taken as well as an object.
    EXPECT_TRUE (applyTempoCurveEditReply (json (R"([{"type": "P", "barNum": 4, "pos": 32, "val": 58}])"), score, request));
    EXPECT_EQ (requests, 2);
    // A markCurve of the wrong type still counts as an accepted reply and asks for the play line.
    EXPECT_TRUE (applyTempoCurveEditReply (json (R"({"markCurve": "none"})"), score, request));
    EXPECT_EQ (requests, 3);

    // Broken text, a number and, for hit points, a bare empty array are refused, so the request
    // count stays at 3.
    EXPECT_FALSE (applyTempoCurveEditReply (juce::var ("{not json"), score, request));
    EXPECT_FALSE (applyTempoCurveEditReply (juce::var (7), score, request));
    EXPECT_FALSE (applyHitPointListReply (json ("[]"), score, request));
    EXPECT_EQ (requests, 3);
}
