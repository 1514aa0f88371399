#include "hostsim/files/FileReplacer.h"

#include "platform/FileWriting.h"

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
    // A folder taken away during the write fails the save, as it would the host's.
    return target.getParentDirectory().isDirectory() && platform::replaceFileContent (target, false, fill);
}

bool FileReplacer::writeText (const juce::File& target, const juce::String& text)
{
    return write (target, [&text] (juce::OutputStream& out) { return out.writeText (text, false, false, "\n"); });
}
} // namespace hostsim
