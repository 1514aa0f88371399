#include "hostsim/files/FileReplacer.h"

namespace hostsim
{
bool FileReplacer::write (const juce::File& target, const std::function<bool (juce::OutputStream&)>& fill)
{
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen() || ! fill (out))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

bool FileReplacer::writeText (const juce::File& target, const juce::String& text)
{
    return write (target, [&text] (juce::OutputStream& out) { return out.writeText (text, false, false, "\n"); });
}
} // namespace hostsim
