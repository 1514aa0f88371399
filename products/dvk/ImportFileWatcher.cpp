/*
 * Compares a file's modification time with the one last seen and calls back when they differ. Each
 * timer tick runs one poll. Since start drops the baseline, setBaseline has to follow it;
 * otherwise the first poll that finds the file only records its time.
 */
#include "products/dvk/ImportFileWatcher.h"

namespace dvk
{
ImportFileWatcher::~ImportFileWatcher()
{
    stopTimer();
}

void ImportFileWatcher::start (std::function<juce::String()> pathSource, std::function<void()> changed)
{
    getPath = std::move (pathSource);
    onChanged = std::move (changed);
    hasBaseline = false;
    startTimer (pollMs);
}

void ImportFileWatcher::stop()
{
    stopTimer();
    getPath = nullptr;
    onChanged = nullptr;
    hasBaseline = false;
}

void ImportFileWatcher::setBaseline (const juce::File& file)
{
    if (! file.existsAsFile())
        return;
    lastModified = file.getLastModificationTime().toMilliseconds();
    hasBaseline = true;
}

void ImportFileWatcher::timerCallback()
{
    poll();
}

void ImportFileWatcher::poll()
{
    if (! getPath || ! onChanged)
        return;
    const auto path = getPath();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return;
    const juce::File file (path);
    const auto modified = file.getLastModificationTime().toMilliseconds();
    if (! hasBaseline)
    {
        lastModified = modified;
        hasBaseline = true;
        return;
    }
    if (modified == lastModified)
        return;
    // The handler may stop the watch or start it again, replacing the callbacks being run.
    auto changed = onChanged;
    changed();
    // A handler that called stop has cleared onChanged, so no baseline is taken. Otherwise the
    // time is read again, so a write by the handler itself is not reported at the next tick.
    if (onChanged)
        setBaseline (file);
}
} // namespace dvk
