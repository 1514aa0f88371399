#include "hostsim/files/HostPath.h"

#include <sys/stat.h>

namespace hostsim
{
std::optional<juce::File> HostPath::absolute (const juce::String& path)
{
    if (path.isEmpty() || path.length() > maxLength || ! juce::File::isAbsolutePath (path))
        return std::nullopt;
    return juce::File (path);
}

std::optional<juce::File> HostPath::writableTarget (const juce::String& path)
{
    auto file = absolute (path);
    if (! file || path.endsWithChar ('/') || ! file->getParentDirectory().isDirectory() || file->isDirectory())
        return std::nullopt;
    return file;
}

std::optional<juce::File> HostPath::readableSource (const juce::String& path)
{
    auto file = absolute (path);
    struct stat info {};
    // A device or a fifo could hand out bytes without end; only plain files are read.
    if (! file || ::stat (file->getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode)
        || info.st_size > maxReadBytes)
        return std::nullopt;
    return file;
}
} // namespace hostsim
