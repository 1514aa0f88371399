#include "FrameFixture.h"

#include "products/lmv/model/HostReplyAppliers.h"
#include "products/lmv/model/Track.h"

using namespace lmv;

namespace
{
const char* const oneStaff = R"("activeRegion": {"barFrom": 2, "barTo": 3},
    "hitPointList": [{"id": 0, "bar": 1, "position": 0, "time": 0, "label": "A"}],
    "staffList": [{"header": {"staffNum": 1, "fullInstrumentName": "Oboe"}}])";
}

TEST_F (FrameFixture, RefreshKeepsActiveRegionAndAudioTracks)
{
    ASSERT_TRUE (readWithBars (oneStaff));
    EXPECT_EQ (score.getTree()[sid::activeRegion].toString(), "2,0|3,1024");
    const auto audio = score.addAudioTrack ("Voice");
    Track (audio).addClip ("m1", 0, 1024, 0, 48000, 1.0f);

    ASSERT_TRUE (readWithBars (R"("activeRegion": {"barFrom": 1, "barTo": 1},
        "staffList": [{"header": {"staffNum": 1, "fullInstrumentName": "Oboe d'amore"}}])", ScoreReader::refresh));
    EXPECT_EQ (score.getTree()[sid::activeRegion].toString(), "2,0|3,1024");
    ASSERT_EQ (score.getTrackList().getNumChildren(), 2);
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
    const juce::var replies[] = { json (R"([1, 2])"), json (R"({})"), json (R"({"staffList": []})"),
                                  json (R"({"hitPointList": "x"})"), juce::var (42), juce::var ("text"), juce::var() };
    for (const auto& reply : replies)
    {
        EXPECT_FALSE (reader.read (reply, ScoreReader::fullRead)) << juce::JSON::toString (reply, true);
        EXPECT_TRUE (reader.getLastError().isNotEmpty());
        EXPECT_EQ (xml (score.getTree()), before);
    }
}

TEST_F (FrameFixture, HitPointRepliesReplaceOnlyHitPoints)
{
    ASSERT_TRUE (readWithBars (oneStaff));
    const auto bars = xml (score.getBarList());
    ASSERT_TRUE (reader.read (json (R"({"hitPointList": [{"id": 0, "bar": 3, "position": 5, "time": 7, "label": "B"}]})"), ScoreReader::fullRead));
    EXPECT_EQ (xml (score.getHitPointList().getTree()), "<HITPOINTLIST><HITPOINT id=\"0\" barId=\"3\" pos=\"5\" timeMillis=\"7\" label=\"B\"/></HITPOINTLIST>");
    EXPECT_EQ (xml (score.getBarList()), bars);
    EXPECT_TRUE (score.findStaff (1).isValid());
}

TEST_F (FrameFixture, RejectedHitPointEditKeepsTheHitPoints)
{
    ASSERT_TRUE (readWithBars (oneStaff));
    int playLineRequests = 0;
    const auto request = [&playLineRequests] { ++playLineRequests; };
    const auto emptyReply = json (R"({"hitPointList": []})");

    EXPECT_FALSE (applyHitPointListReply (emptyReply, score, request));
    EXPECT_FALSE (applyTempoCurveEditReply (emptyReply, score, request));
    EXPECT_FALSE (reader.read (emptyReply, ScoreReader::fullRead));
    EXPECT_EQ (score.getHitPointList().getTree().getNumChildren(), 1);
    EXPECT_EQ (playLineRequests, 0);

    // Marks of the same reply still land, and the play line follows the changed tempo.
    EXPECT_TRUE (applyTempoCurveEditReply (json (R"({"markCurve": [{"type": "N", "barNum": 2, "pos": 0, "val": 72}],
        "hitPointList": []})"), score, request));
    EXPECT_EQ (score.getTempoCurve().getCore().getNumChildren(), 1);
    EXPECT_EQ (score.getHitPointList().getTree().getNumChildren(), 1);
    EXPECT_EQ (playLineRequests, 1);

    // Deleting the last hit point legitimately leaves none.
    EXPECT_TRUE (applyHitPointListReply (emptyReply, score, request, true));
    EXPECT_EQ (score.getHitPointList().getTree().getNumChildren(), 0);
    EXPECT_EQ (playLineRequests, 2);

    // With no hit points to lose, an empty list is simply applied.
    EXPECT_TRUE (applyTempoCurveEditReply (json (R"({"markCurve": [], "hitPointList": []})"), score, request));
    EXPECT_EQ (playLineRequests, 3);
}

TEST_F (FrameFixture, TempoReplyAppliers)
{
    ASSERT_TRUE (readWithBars (R"("tempoCurve": {"startLevel": 100, "points": [
        {"type": "N", "barNum": 1, "pos": 0, "val": 100}, {"type": "N", "barNum": 2, "pos": 0, "val": 110},
        {"type": "N", "barNum": 2, "pos": 512, "val": 115}, {"type": "N", "barNum": 3, "pos": 0, "val": 120},
        {"type": "N", "barNum": 4, "pos": 0, "val": 60}]})"));
    int requests = 0;
    const auto request = [&requests] { ++requests; };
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

    EXPECT_TRUE (applyTempoCurveEditReply (json (R"([{"type": "P", "barNum": 4, "pos": 32, "val": 58}])"), score, request));
    EXPECT_EQ (requests, 2);
    EXPECT_TRUE (applyTempoCurveEditReply (json (R"({"markCurve": "none"})"), score, request));
    EXPECT_EQ (requests, 3);

    EXPECT_FALSE (applyTempoCurveEditReply (juce::var ("{not json"), score, request));
    EXPECT_FALSE (applyTempoCurveEditReply (juce::var (7), score, request));
    EXPECT_FALSE (applyHitPointListReply (json ("[]"), score, request));
    EXPECT_EQ (requests, 3);
}
