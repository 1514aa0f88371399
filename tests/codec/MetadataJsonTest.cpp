/*
 * Checks how score and staff metadata become JSON text and how that text is read back into
 * property trees. Written text is compared character by character, trees as XML or by content.
 * Round trips read into a separate empty Score or Staff, so nothing can be left over from the
 * source. Further tests cover which payloads are refused, how odd values are replaced, and how a
 * full read resets the settings and media of the score read before.
 */
#include "FrameFixture.h"

#include "products/lmv/model/ScoreMetadataJson.h"
#include "products/lmv/model/StaffMetadataJson.h"
#include "products/lmv/model/Track.h"

using namespace lmv;

TEST_F (FrameFixture, ScoreMetadataDefaults)
{
    // Empty media and audio track lists get no key in the text.
    EXPECT_EQ (writeScoreMetadata (score),
        R"({"schemaVersion": 3, "keyEditor": {"openNearMouse": true, "windowState": "", "globalVerticalZoom": 1.0, )"
        R"("activeTool": "Pointer", "camera": {"zoomX": 0.15625, "scrollX": 0.0}, )"
        R"("snap": {"enabled": false, "quantizeValue": "Sixteenth"}}})");
}

TEST_F (FrameFixture, ScoreMetadataRoundTrip)
{
    ScoreMetaData meta (score.getMetaData());
    auto editor = meta.getKeyEditorState();
    // Each value set here differs from its default, so a key lost on the way would show up as a
    // difference in the copy.
    editor.getTree().setProperty ("windowState", "10 20 800 600", nullptr).setProperty ("activeTool", "Scissors", nullptr)
        .setProperty ("globalVerticalZoom", 1.5, nullptr).setProperty ("openNearMouse", false, nullptr);
    editor.getCameraState().getTree().setProperty ("zoomX", 0.3125, nullptr).setProperty ("scrollX", 2048.0, nullptr);
    editor.getSnapSettings().setProperty ("enabled", true, nullptr).setProperty ("quantizeValue", "Eighth@3:2", nullptr);
    // The staff track must stay out of the metadata: the copy below ends up with two tracks, not
    // three.
    score.getOrCreateStaff (1);
    // "B" is added before "A", so a reader that sorted the tracks by name would fail.
    auto b = score.addAudioTrack ("B 'quoted'");
    auto a = score.addAudioTrack ("A");
    const auto text = writeScoreMetadata (score);

    Score copy { juce::ValueTree (sid::SCORE) };
    ASSERT_TRUE (readScoreMetadata (text, copy));
    EXPECT_EQ (xml (copy.getMetaData()), xml (score.getMetaData()));
    // Writing the copy must give the same text, which also covers the ids, names and order of the
    // audio tracks.
    EXPECT_EQ (writeScoreMetadata (copy), text);
    ASSERT_EQ (copy.getTrackList().getNumChildren(), 2);
    // The tracks come back in the order they were written, ahead of the staff tracks.
    EXPECT_EQ (copy.getTrackList().getChild (1)[sid::id], a[sid::id]);
    EXPECT_EQ (Track (copy.getTrackList().getChild (0)).getName(), "B 'quoted'");

    ASSERT_TRUE (readScoreMetadata (text, copy)); // known ids are skipped
    EXPECT_EQ (copy.getTrackList().getNumChildren(), 2);
    juce::ignoreUnused (b);
}

TEST_F (FrameFixture, AScoreWithoutStoredSettingsStartsFromTheDefaults)
{
    const auto defaults = writeScoreMetadata (score);
    const juce::String stored = R"("scoreMetadata": {"schemaVersion": 3, "keyEditor": {"windowState": "10 20 800 600", )"
                                R"("camera": {"zoomX": 0.3125, "scrollX": 2048.0}, "snap": {"enabled": true, "quantizeValue": "Eighth"}}, )"
                                R"("media": [{"mi": "aaaaaaaa-0000-4000-8000-000000000001", "p": "/music/take.wav", "dn": "take.wav"}]})";
    // Four ways for a frame to lack settings: no key, an empty string, no keyEditor and an empty
    // keyEditor. They must all end in the defaults.
    const juce::String nextScores[] = { "", R"("scoreMetadata": "")", R"("scoreMetadata": {"schemaVersion": 3})",
                                        R"("scoreMetadata": {"schemaVersion": 3, "keyEditor": {}})" };
    for (const auto& next : nextScores)
    {
        // Read again on each pass, so that every variant has settings and media to clear.
        ASSERT_TRUE (readWithBars (stored)) << reader.getLastError();
        // Kept as handles to the live nodes. Comparing two ValueTrees with == asks whether they
        // share one node, not whether their contents match, so the checks below fail if the reader
        // swaps in a new node.
        const auto listened = ScoreMetaData (score.getMetaData()).getKeyEditorState().getTree();
        const auto registry = ScoreMetaData (score.getMetaData()).getMediaRegistry().getTree();
        // Without this, the comparison with the defaults below would also pass if the stored
        // settings had not been read at all.
        ASSERT_NE (writeScoreMetadata (score), defaults);
        ASSERT_EQ (registry.getNumChildren(), 1);
        ASSERT_TRUE (readWithBars (next)) << reader.getLastError();
        EXPECT_EQ (writeScoreMetadata (score), defaults) << next;
        EXPECT_EQ (ScoreMetaData (score.getMetaData()).getKeyEditorState().getTree(), listened) << "reset in place, so views follow";
        EXPECT_EQ (registry.getNumChildren(), 0) << next << ": the earlier score's media are not this one's";
        EXPECT_EQ (ScoreMetaData (score.getMetaData()).getMediaRegistry().getTree(), registry) << "emptied in place";
    }
}

TEST_F (FrameFixture, ScoreMetadataReadingRules)
{
    struct Case { const char* payload; bool reads; };
    // The two payloads that read have both a schemaVersion and a keyEditor; versions 2 and 4 are
    // taken alike, and an unknown tool name does not cause a refusal. The third and fourth each
    // lack one of the two keys.
    const Case cases[] = {
        { R"({"schemaVersion": 4, "keyEditor": {"activeTool": "Phantom"}})", true },
        { R"({"schemaVersion": 2, "keyEditor": {}})", true },
        { R"({"keyEditor": {"activeTool": "Phantom"}, "audioTracks": [{"id": "x", "name": "N"}]})", false },
        { R"({"schemaVersion": 3, "audioTracks": [{"id": "x", "name": "N"}]})", false },
        { R"(   )", false },
        { R"([1])", false },
        { R"({oops)", false },
    };
    for (const auto& c : cases)
    {
        // A new score for each case, so that the metadata node found afterwards can only come from
        // this payload. A refused payload must leave neither a node nor the audio track it lists.
        Score fresh { juce::ValueTree (sid::SCORE) };
        EXPECT_EQ (readScoreMetadata (juce::var (c.payload), fresh), c.reads) << c.payload;
        EXPECT_EQ (fresh.hasAudioTracks(), false) << c.payload;
        EXPECT_EQ (fresh.findMetaData().has_value(), c.reads) << c.payload;
    }
    EXPECT_FALSE (readScoreMetadata (juce::var(), score));
}

TEST_F (FrameFixture, ScoreMetadataMediaAndAudioTracks)
{
    // The length of 5000000000 does not fit in 32 bits. The second media item has an unknown
    // status and lacks the other values; "junk" and 5 are not objects and are skipped.
    ASSERT_TRUE (readScoreMetadata (json (R"({"schemaVersion": 3, "keyEditor": {"openNearMouse": 0},
        "media": [{"mi": "m1", "p": "/a.wav", "dn": "a", "sr": 48000, "ch": 2, "len": 5000000000, "st": "Ok"},
                  {"mi": "m2", "st": "gone"}, "junk"],
        "audioTracks": [{"id": "", "name": ""}, {"id": "t1", "name": "Drums"}, 5]})"), score));
    // The unknown status "gone" becomes "Missing", and absent values become empty text or zero.
    EXPECT_EQ (xml (score.getMetaData().getChildWithName (sid::MEDIA_REGISTRY)),
        "<MEDIA_REGISTRY>"
        "<MEDIA_ITEM mediaId=\"m1\" location=\"external\" path=\"/a.wav\" displayName=\"a\" sampleRate=\"48000.0\" numChannels=\"2\""
        " lengthInSamples=\"5000000000\" status=\"Ok\"/>"
        "<MEDIA_ITEM mediaId=\"m2\" location=\"external\" path=\"\" displayName=\"\" sampleRate=\"0.0\" numChannels=\"0\""
        " lengthInSamples=\"0\" status=\"Missing\"/>"
        "</MEDIA_REGISTRY>");
    EXPECT_FALSE ((bool) score.getMetaData().getChildWithName (sid::KEY_EDITOR_STATE)["openNearMouse"]);
    auto tracks = score.getTrackList();
    ASSERT_EQ (tracks.getNumChildren(), 2);
    // An empty name is replaced by "Audio" and an empty id by a new one of 36 characters, the
    // length of a UUID with its dashes. The given id "t1" is kept.
    EXPECT_EQ (Track (tracks.getChild (0)).getName(), "Audio");
    EXPECT_EQ (tracks.getChild (0)[sid::id].toString().length(), 36);
    EXPECT_EQ (tracks.getChild (1)[sid::id].toString(), "t1");
}

TEST_F (FrameFixture, StaffMetadataRoundTripAndKeys)
{
    Staff staff (score.getOrCreateStaff (2));
    // A staff without metadata writes an empty text, not an object of defaults.
    EXPECT_EQ (writeStaffMetadata (staff), "");

    auto meta = staff.getMetaData();
    meta.setProperty (sid::showLane, "Velocity", nullptr);
    // Once there is metadata, "alc" is written even though it was not set, while the height and
    // style keys stay out.
    EXPECT_EQ (writeStaffMetadata (staff), R"({"sv": 3, "shl": "Velocity", "alc": 0})");

    // The negative control number must survive as a value and not be taken for a missing one.
    meta.setProperty (sid::keyEditorHeightMode, "Fixed", nullptr).setProperty (sid::keyEditorFixedHeight, 240, nullptr)
        .setProperty (sid::automationLaneControl, -2, nullptr);
    meta.getOrCreateChildWithName (sid::TRACK_STYLE_OVERRIDES, nullptr).setProperty (sid::initials, "Vn:1|x", nullptr)
        .setProperty (sid::backgroundColor, "ff112233", nullptr);
    const auto text = writeStaffMetadata (staff);
    // The writer fixes the key order: "bgc" comes before "ini" although the initials were set
    // first.
    EXPECT_EQ (text, R"({"sv": 3, "shl": "Velocity", "alc": -2, "kehm": "Fixed", "kefh": 240, "ts": {"bgc": "ff112233", "ini": "Vn:1|x"}})");

    Staff copy { juce::ValueTree (sid::STAFF) };
    ASSERT_TRUE (readStaffMetadata (text, copy));
    // The two trees are different nodes, so they are compared by content.
    EXPECT_TRUE (copy.findMetaData()->isEquivalentTo (meta)) << xml (*copy.findMetaData());

    Staff longKeys { juce::ValueTree (sid::STAFF) };
    // Long key names are read too, but the short one wins where both are present: "shl" gives
    // Velocity over Automation. The unknown height mode falls back to AutoFit, and the "#" of the
    // colour is dropped.
    ASSERT_TRUE (readStaffMetadata (json (R"({"schemaVersion": 3, "showLane": "Automation", "shl": "Velocity",
        "automationLaneControl": 11, "keyEditorHeightMode": "bogus", "trackStyle": {"backgroundColor": "#80ff0000", "iconId": "harp"}})"), longKeys));
    EXPECT_EQ (xml (*longKeys.findMetaData()),
        "<STAFF_META_DATA showLane=\"Velocity\" automationLaneControl=\"11\" keyEditorHeightMode=\"AutoFit\">"
        "<TRACK_STYLE_OVERRIDES backgroundColor=\"80ff0000\" iconId=\"harp\"/></STAFF_META_DATA>");

    // A payload without a version, or an empty one, must not even create the metadata node.
    Staff untouched { juce::ValueTree (sid::STAFF) };
    EXPECT_FALSE (readStaffMetadata (json (R"({"shl": "Velocity"})"), untouched));
    EXPECT_FALSE (readStaffMetadata (juce::var (""), untouched));
    EXPECT_FALSE (untouched.findMetaData().has_value());
}
