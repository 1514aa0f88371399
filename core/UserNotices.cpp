#include "core/UserNotices.h"

#include "core/KitFolders.h"
#include "ui/Dialogs.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <set>

namespace utils
{
namespace
{
/** Names this run's files, so a start never shows a message whose own box is still to come. */
const juce::String& runName()
{
    static const juce::String name = juce::Uuid().toString();
    return name;
}

/** Keeps the text until its box is shown; the empty file when it cannot be kept. */
juce::File keep (const juce::String& text)
{
    static std::atomic<int> count { 0 };
    const auto folder = getNoticesFolder();
    const auto file = folder.getChildFile (runName() + "-" + juce::String (++count) + ".txt");
    if (folder.createDirectory() && file.replaceWithText (text, false, false, nullptr))
        return file;
    juce::Logger::writeToLog ("The message could not be kept for the next start in " + folder.getFullPathName());
    return {};
}

void show (const juce::File& kept, const juce::String& text)
{
    // Forgotten as the box comes up: a kit that ends while it is open has shown it.
    kept.deleteFile();
    gfx::showMessage (text);
}
} // namespace

juce::File getNoticesFolder()
{
    return getKitLogFolder().getChildFile ("notices");
}

void tellUser (const juce::String& text)
{
    juce::Logger::writeToLog (text);
    const auto kept = keep (text);
    juce::MessageManager::callAsync ([kept, text] { show (kept, text); });
}

void showNoticesOfEarlierRuns()
{
    auto files = getNoticesFolder().findChildFiles (juce::File::findFiles, false, "*.txt");
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getLastModificationTime() < b.getLastModificationTime();
    });
    // A second start in one run finds the files of the first one's boxes still to come.
    static std::set<juce::File> scheduled;
    for (const auto& file : files)
    {
        if (file.getFileName().startsWith (runName()) || ! scheduled.insert (file).second)
            continue;
        const auto text = file.loadFileAsString();
        juce::Logger::writeToLog ("Left by an earlier run: " + text);
        juce::MessageManager::callAsync ([file, text] { show (file, text); });
    }
}
} // namespace utils
