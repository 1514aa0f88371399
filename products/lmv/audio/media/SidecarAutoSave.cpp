#include "products/lmv/audio/media/SidecarAutoSave.h"

#include "core/ShownText.h"
#include "core/UserNotices.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"

namespace lmv::sidecar
{
namespace
{
constexpr int retryDelayMs = 2000;

/** A detached score holding deep copies of the registry and the audio tracks, under the same name. */
Score copyAudioState (const Score& score)
{
    Score copy { juce::ValueTree (sid::SCORE) };
    copy.fileName = score.fileName;
    if (const auto meta = score.findMetaData())
        if (const auto registry = meta->getChildWithName (sid::MEDIA_REGISTRY); registry.isValid())
            copy.getMetaData().appendChild (registry.createCopy(), nullptr);
    for (const auto& track : score.getTracks())
        if (track.isAudio())
            copy.getTrackList().appendChild (track.getTree().createCopy(), nullptr);
    return copy;
}
} // namespace

SidecarAutoSave::SidecarAutoSave (MediaPeakCache* cache, int delay) : peakCache (cache), delayMs (delay) {}

SidecarAutoSave::~SidecarAutoSave()
{
    stopTimer();
    // No retry comes after this one: the kit may be ending, so the user hears of it at the next start.
    if (! flush() && pending)
        utils::tellUser ("The audio track edits of the score " + utils::shownPath (pending->fileName)
                         + " could not be saved to its audio folder. Check that the folder beside the score can be written to.");
}

void SidecarAutoSave::noteCommittedChange (const Score& score)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (pending && pending->fileName != score.fileName)
        flush(); // the earlier edits belong to the other score's folder
    pending = copyAudioState (score);
    startTimer (delayMs);
}

bool SidecarAutoSave::flush()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    if (! pending)
        return false;
    if (! pending->hasAudioTracks() || pending->fileName.isEmpty())
    {
        pending.reset(); // nothing a sidecar folder would hold
        return false;
    }
    if (save (*pending, peakCache))
    {
        pending.reset();
        return true;
    }
    startTimer (retryDelayMs); // the folder could not be written: keep the edits and try again
    return false;
}

bool SidecarAutoSave::onScoreRead (Score score)
{
    JUCE_ASSERT_MESSAGE_THREAD
    flush();
    if (pending)
        return false; // the folder is older than the edits still waiting to be written
    juce::StringArray filesSetAside;
    const bool synced = syncOnScoreLoad (score, peakCache, &filesSetAside);
    if (! filesSetAside.isEmpty() && onFilesSetAside)
        onFilesSetAside (filesSetAside);
    return synced;
}

void SidecarAutoSave::timerCallback() { flush(); }
} // namespace lmv::sidecar
