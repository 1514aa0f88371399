#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace dvk
{
/** Polls one file's modification time once a second and reports every change, newer or older.
    A missing file is skipped without losing the time last seen. Message thread. */
class ImportFileWatcher final : private juce::Timer
{
public:
    ~ImportFileWatcher() override;

    /** Watches whatever path getPath names at each tick; the first tick takes the baseline. */
    void start (std::function<juce::String()> getPath, std::function<void()> onChanged);
    void stop();
    /** Takes an existing file's current time as the one last seen. */
    void setBaseline (const juce::File& file);
    /** One look at the file, as each tick takes: reports a time other than the one last seen. */
    void poll();

    bool isWatching() const { return isTimerRunning(); }
    bool hasBaselineTime() const noexcept { return hasBaseline; }

    static constexpr int pollMs = 1000;

private:
    void timerCallback() override;

    std::function<juce::String()> getPath;
    std::function<void()> onChanged;
    juce::int64 lastModified = 0;
    bool hasBaseline = false;
};
} // namespace dvk
