#include "platform/DesktopLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

extern char** environ;

namespace platform
{
static bool isUrl (const juce::String& text)
{
    const auto scheme = text.upToFirstOccurrenceOf (":", false, false);
    return text.contains ("://") && scheme.isNotEmpty()
        && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-");
}

bool openWithDesktop (const juce::String& pathOrUrl)
{
    // A relative path or any other text could be taken for one of the opener's own options.
    if (! juce::File::isAbsolutePath (pathOrUrl) && ! isUrl (pathOrUrl))
        return false;

    std::string program = "xdg-open", target = pathOrUrl.toStdString();
    char* const argv[] = { program.data(), target.data(), nullptr };
    pid_t child = 0;
    if (::posix_spawnp (&child, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener may run for as long as the program it starts; someone must reap it.
    std::thread ([child] { ::waitpid (child, nullptr, 0); }).detach();
    return true;
}

bool revealInFileManager (const juce::File& file)
{
    return openWithDesktop (file.getParentDirectory().getFullPathName());
}
} // namespace platform
