// Fixed-seed mutations of valid ".peaks" and sidecar files: every reader gives a clear refusal or
// a valid result, never a crash, and a load followed by a save writes nothing outside the folder.
#include "products/lmv/audio/media/MediaPoolIo.h"
#include "products/lmv/audio/media/PeakFile.h"
#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/audio/media/TrackIo.h"
#include "products/lmv/state/ScoreIds.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace lmv;

namespace
{
/** Flips, inserts or deletes a few bytes, or cuts the data short. */
juce::MemoryBlock mutate (const juce::MemoryBlock& original, juce::Random& random)
{
    // Works on a copy, so each call starts again from the valid bytes and edits do not pile up
    // from round to round.
    juce::MemoryBlock data (original);
    // Gives 1 to 4 edits. The loop ends early once a cut or removal has emptied the block, because
    // nextInt needs a range above zero.
    const auto edits = 1 + random.nextInt (4);
    for (int e = 0; e < edits && data.getSize() > 0; ++e)
    {
        const auto at = (size_t) random.nextInt ((int) data.getSize());
        switch (random.nextInt (4))
        {
            case 0: data[at] = (char) random.nextInt (256); break;
            // Inserts the first 1 to 4 bytes of the literal: two binary bytes, then a quote and a
            // bracket that upset JSON nesting.
            case 1: data.insert ("\xff\x7f\"[{", (size_t) 1 + (size_t) random.nextInt (4), at); break;
            case 2: data.removeSection (at, 1); break;
            // A cut at 0 leaves an empty block, so the readers also meet empty input.
            default: data.setSize (at); break;
        }
    }
    return data;
}

} // namespace

TEST (HostileInput, MutatedPeakFilesAreRefusedOrValid)
{
    AudioWaveformBuffer valid;
    std::vector<juce::int8> mins (40, -3), maxs (40, 9);
    // 40 * 256 - 7 is 10233 frames, which still round up to 40 entries of 256, the last one partly
    // filled.
    ASSERT_TRUE (valid.setLevels (AudioWaveformBuffer::buildLevels (mins, maxs), 40 * 256 - 7, 2, 44100.0, { 5, 6 }));
    const auto bytes = peakfile::encode (valid);
    // The fixed seed makes round i produce the same bytes on every run, so a failure can be
    // repeated.
    juce::Random random (2026);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const auto data = mutate (bytes, random);
        AudioWaveformBuffer buffer;
        // A refusal is a good outcome and needs no further check.
        if (! peakfile::decode (data.getData(), data.getSize(), buffer))
            continue;
        ++accepted;
        ASSERT_EQ (buffer.getLevels().size(), 3u);
        // A flipped peak byte can still decode, so values are not compared. What must hold is that
        // each level has exactly the entries its frame count calls for.
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ ((juce::int64) buffer.getLevels()[(size_t) k].mins.size(),
                       AudioWaveformBuffer::entriesFor (buffer.getNumSamples(), AudioWaveformBuffer::samplesPerPeakOf (k)));
    }
    // At least one mutation has to be refused, or the loop would have tested acceptance only.
    EXPECT_LT (accepted, 3000);
}

TEST (HostileInput, MutatedSidecarFilesStayInsideTheFolder)
{
    const auto folder = ov::test::makeUniqueTempFolder ("hostile");
    Score score { juce::ValueTree (sid::SCORE) };
    // Set before pathsOf, which works out the sidecar paths from the score.
    score.fileName = folder.getChildFile ("Song.sib").getFullPathName();
    Track track (score.addAudioTrack ("Voice"));
    const auto trackId = track.getTree()[sid::id].toString();
    const auto paths = sidecar::pathsOf (score);
    ASSERT_TRUE (paths.createDirectories());

    const juce::String pool = R"({"schemaVersion": 1, "sources": [{"id": "aaaaaaaa-0000-4000-8000-000000000001",
        "location": "local", "path": "audio/aaaaaaaa-0000-4000-8000-000000000001/a.wav", "displayName": "a.wav",
        "sampleRate": 48000.0, "numChannels": 2, "lengthInSamples": 96000, "status": "Ok"}]})";
    const juce::String clips = R"({"schemaVersion": 1, "trackId": "x", "mute": false, "solo": true, "fixedHeight": 90,
        "clips": [{"mediaId": "aaaaaaaa-0000-4000-8000-000000000001", "startTicks": 0, "lengthTicks": 512,
        "sourceOffsetSamples": 0, "sourceLengthSamples": 0, "gain": 1.0}]})";
    const auto poolBytes = juce::MemoryBlock (pool.toRawUTF8(), pool.getNumBytesAsUTF8());
    const auto clipBytes = juce::MemoryBlock (clips.toRawUTF8(), clips.getNumBytesAsUTF8());
    // Baseline taken once the sidecar folders exist and before the first load.
    const auto before = ov::test::filesOutside (folder, paths.root).size();

    juce::Random random (17);
    for (int i = 0; i < 60; ++i)
    {
        const auto poolData = mutate (poolBytes, random);
        const auto trackData = mutate (clipBytes, random);
        // Both files are rewritten each round, since the save of the round before may have
        // replaced them. The score is kept, so a load also meets what earlier rounds left in it.
        paths.mediaPool.replaceWithData (poolData.getData(), poolData.getSize());
        paths.tracks.getChildFile (trackId + ".json").replaceWithData (trackData.getData(), trackData.getSize());
        sidecar::syncOnScoreLoad (score, nullptr);
        // Media ids become folder names under "audio", so no mutated id may get into the registry.
        ScoreMetaData (score.getMetaData()).getMediaRegistry().forEachItem ([] (MediaItem item)
        {
            EXPECT_TRUE (safe::isKitId (item.getMediaId())) << item.getMediaId();
        });
        // Saves straight after the load, with nothing repaired in between, so whatever the load
        // accepted reaches the file paths.
        sidecar::save (score, nullptr);
    }
    EXPECT_EQ (ov::test::filesOutside (folder, paths.root).size(), before);
    folder.deleteRecursively();
}
