/*
 * Checks a path or address by the rule for its kind, then starts xdg-open with it. A failed check
 * ends the call before anything is started, and true means only that the opener started, not that
 * it showed anything.
 */
#include "platform/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform
{
static bool launchOpener (const juce::String& argument)
{
    // posix_spawnp wants writable argument strings, so both are local copies that outlive the
    // call.
    std::string program = "xdg-open", arg = argument.toStdString();
    char* argv[] = { program.data(), arg.data(), nullptr };
    pid_t pid = 0;
    if (::posix_spawnp (&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener ends on its own; reap it so it leaves no zombie behind.
    std::thread ([pid] { int status = 0; ::waitpid (pid, &status, 0); }).detach();
    return true;
}

static bool hasNoSpaceOrControl (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (juce::CharacterFunctions::isWhitespace (*p) || *p < 0x20 || *p == 0x7f)
            return false;
    return true;
}

static bool isPlainWebAddress (const juce::String& url)
{
    const bool web = url.startsWithIgnoreCase ("https://") || url.startsWithIgnoreCase ("http://");
    return web && hasNoSpaceOrControl (url) && url.fromFirstOccurrenceOf ("://", false, false).isNotEmpty();
}

bool UrlLauncher::openMailDraft (const juce::String& mailtoAddress)
{
    // "mailto:" has 7 characters, so at least one more must follow.
    return mailtoAddress.startsWithIgnoreCase ("mailto:") && mailtoAddress.length() > 7
           && hasNoSpaceOrControl (mailtoAddress) && launchOpener (mailtoAddress);
}

bool UrlLauncher::openUrl (const juce::String& url)
{
    return isPlainWebAddress (url) && launchOpener (url);
}

bool UrlLauncher::isExistingAbsolutePath (const juce::String& path)
{
    // The slash is tested first, so a relative path never reaches juce::File.
    return path.startsWithChar ('/') && juce::File (path).exists();
}

bool UrlLauncher::openPath (const juce::String& path)
{
    return isExistingAbsolutePath (path) && launchOpener (juce::File (path).getFullPathName());
}

bool UrlLauncher::revealFile (const juce::String& path)
{
    if (! isExistingAbsolutePath (path))
        return false;
    const juce::File file (path);
    // A folder is opened itself, a file through its parent: /a/b.txt opens /a.
    return launchOpener ((file.isDirectory() ? file : file.getParentDirectory()).getFullPathName());
}
} // namespace platform
