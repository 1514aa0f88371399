#include "core/UserNotices.h"

#include "core/KitFolders.h"
#include "core/ShownText.h"
#include "platform/FileReading.h"
#include "platform/FileWriting.h"
#include "ui/Dialogs.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <mutex>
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

// Room set aside at each start for the messages of a kit that ends on a full disk: a few files
// whose blocks are already written, so a message can be written over one of them in place.
constexpr int spareCount = 16;
constexpr size_t spareSize = 4096;

juce::File spareFile (int index)
{
    return getNoticesFolder().getChildFile ("spare-" + juce::String (index) + ".room");
}

void setRoomAside()
{
    const std::string blank (spareSize, ' ');
    for (int i = 0; i < spareCount; ++i)
        if (const auto spare = spareFile (i); ! spare.existsAsFile() && ! platform::replaceFileContent (spare, blank.data(), blank.size(), false))
            return juce::Logger::writeToLog ("No room could be set aside for messages in " + getNoticesFolder().getFullPathName());
}

/** Writes the text over the start of a spare (which never takes room) under the message's name;
    a text longer than the spare keeps its beginning. */
bool keepInSpare (const juce::String& text, const juce::File& file)
{
    const auto size = std::min (text.getNumBytesAsUTF8(), spareSize);
    for (int i = 0; i < spareCount; ++i)
        if (const auto spare = spareFile (i); spare.existsAsFile() && platform::reuseFileAs (spare, text.toRawUTF8(), size, file))
            return true;
    return false;
}

/** Keeps the text until its box is shown; the empty file when it cannot be kept. A write that
    fails leaves no file: an empty one would come up as an empty box at the next start. */
juce::File keep (const juce::String& text)
{
    static std::atomic<int> count { 0 };
    const auto folder = getNoticesFolder();
    const auto file = folder.getChildFile (runName() + "-" + juce::String (++count) + ".txt");
    if (platform::replaceFileContent (file, text.toRawUTF8(), text.getNumBytesAsUTF8(), false) || keepInSpare (text, file))
        return file;
    juce::Logger::writeToLog ("The message could not be kept for the next start in " + folder.getFullPathName());
    return {};
}

/** A kept message's text; empty for a file that is no message (too long, a pipe, unreadable). */
juce::String readNotice (const juce::File& file)
{
    constexpr size_t maxNoticeBytes = 1 << 20;
    juce::MemoryBlock bytes;
    if (platform::readRegularFile (file, maxNoticeBytes, bytes) != platform::FileRead::read)
        return {};
    return bytes.toString();
}

void show (const juce::File& kept, const juce::String& text)
{
    // Forgotten as the box comes up: a kit that ends while it is open has shown it.
    kept.deleteFile();
    if (text.trim().isNotEmpty())
        gfx::showMessage (text);
}
} // namespace

void tellUserOnce (const juce::String& text)
{
    static std::mutex lock;
    static std::set<juce::String> told;
    {
        const std::scoped_lock held (lock);
        if (! told.insert (text).second)
            return;
    }
    tellUser (text);
}

void tellOfRefusedWrites()
{
    platform::setRefusalListener ([] (const platform::WriteOutcome& refused)
    {
        tellUserOnce ("Nothing was written to:\n" + shownPath (refused.target.getFullPathName()) + "\n\n" + refused.reason()
                      + "\n\nPut a plain file, or nothing, in its place.");
    });
}

void stopTellingOfRefusedWrites()
{
    platform::setRefusalListener ({});
}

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
        const auto text = readNotice (file);
        juce::Logger::writeToLog ("Left by an earlier run: " + text);
        // An empty file (a run that could not write a message out) holds nothing to show.
        if (text.trim().isEmpty())
            file.deleteFile();
        else
            juce::MessageManager::callAsync ([file, text] { show (file, text); });
    }
    setRoomAside();
}
} // namespace utils
