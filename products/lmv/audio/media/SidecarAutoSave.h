#pragma once

#include "products/lmv/model/Score.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <optional>

namespace lmv
{
class MediaPeakCache;

namespace sidecar
{
/** Keeps audio edits from being lost between the saves of the sidecar folder. After every committed
    change of clips, audio tracks or media, the caller hands over the score; a copy of its audio
    state (registry and audio tracks) and its file name is taken and saved after a short pause, later
    changes restarting the pause. Because the copy is saved, not the live tree, a score read that has
    already cleared the tree cannot empty the folder; and a score read first writes a pending copy,
    so the folder it loads holds the newest state. Message thread only. */
class SidecarAutoSave : private juce::Timer
{
public:
    explicit SidecarAutoSave (MediaPeakCache* peakCache, int delayMs = 500);
    ~SidecarAutoSave() override;

    void noteCommittedChange (const Score& score);
    /** Writes a pending copy now; false when there was none or the write failed (the copy then
        stays pending and is retried). */
    bool flush();
    bool hasPending() const { return pending.has_value(); }

    /** The step at the end of every score read: a pending copy is written first, then the score is
        synced with its folder (sidecar::syncOnScoreLoad). While a copy cannot be written, the
        folder is older than the edits and is not loaded. */
    bool onScoreRead (Score score);

    /** Told the full paths of unreadable files a score read moved aside, once per read. */
    std::function<void (const juce::StringArray&)> onFilesSetAside;

private:
    void timerCallback() override;

    MediaPeakCache* peakCache;
    int delayMs;
    std::optional<Score> pending;
};
} // namespace sidecar
} // namespace lmv
