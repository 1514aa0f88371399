#include "hostsim/files/FileReplacer.h"

#include <atomic>

namespace hostsim
{
namespace
{
std::atomic<int> writesUnderway { 0 };
} // namespace

bool FileReplacer::writing() { return writesUnderway.load() > 0; }

bool FileReplacer::write (const juce::File& target, const std::function<bool (juce::OutputStream&)>& fill)
{
    struct Underway
    {
        Underway() { ++writesUnderway; }
        ~Underway() { --writesUnderway; }
    } underway;
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen() || ! fill (out))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // A folder taken away during the write fails the save, as it would the host's; the temporary
    // file's own replace asserts when its file is gone.
    return temp.getFile().replaceFileIn (target);
}

bool FileReplacer::writeText (const juce::File& target, const juce::String& text)
{
    return write (target, [&text] (juce::OutputStream& out) { return out.writeText (text, false, false, "\n"); });
}
} // namespace hostsim
