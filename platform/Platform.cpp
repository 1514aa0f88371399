/*
 * Works out the user's folders from environment variables and looks for a process by walking a
 * directory of numbered entries. The applications folder builds on the data folder, which builds
 * on the home folder, so a changed variable moves all that depend on it.
 */
#include "platform/Platform.h"

#include <cstdlib>

namespace platform
{
static juce::File getHomeFolder()
{
    // A relative value is treated like an unset one, because juce::File expects an absolute path.
    if (const char* home = std::getenv ("HOME"); home != nullptr && juce::File::isAbsolutePath (home))
        return juce::File (home);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::File getUserAppDataFolder()
{
    if (const char* data = std::getenv ("XDG_DATA_HOME"); data != nullptr && juce::File::isAbsolutePath (data))
        return juce::File (data);
    return getHomeFolder().getChildFile (".local").getChildFile ("share");
}

juce::File getStartMenuProgramsFolder()
{
    return getUserAppDataFolder().getChildFile ("applications");
}

static bool isZombie (const juce::File& procDir)
{
    // "pid (comm) S ..."; the state letter follows the last ')'.
    const auto stat = procDir.getChildFile ("stat").loadFileAsString();
    // The name may itself contain brackets: "7 (a) b) Z 1" must give "Z 1". An unreadable file
    // gives empty text, which counts as not a zombie.
    const auto afterName = stat.fromLastOccurrenceOf (")", false, false).trimStart();
    return afterName.startsWithChar ('Z') || afterName.startsWithChar ('X');
}

ProcessPresence findProcess (const juce::String& processName, const juce::File& procRoot)
{
    // comm holds at most 15 characters of the name.
    const auto wanted = processName.substring (0, 15);
    bool sawAnyProcess = false;
    for (const auto& entry : juce::RangedDirectoryIterator (procRoot, false, "*", juce::File::findDirectories))
    {
        const auto dir = entry.getFile();
        if (! dir.getFileName().containsOnly ("0123456789"))
            continue;
        sawAnyProcess = true;
        // comm ends in a newline, hence the trim. A dead process keeps its entry until its parent
        // reaps it, so a matching name alone does not prove that it runs.
        if (dir.getChildFile ("comm").loadFileAsString().trimEnd().equalsIgnoreCase (wanted) && ! isZombie (dir))
            return ProcessPresence::running;
    }
    // At least this process is always listed; an empty table means it could not be read.
    return sawAnyProcess ? ProcessPresence::absent : ProcessPresence::unknown;
}

bool isProcessRunning (const juce::String& processName)
{
    // Unknown also becomes false here; callers that must tell it from absent need findProcess.
    return findProcess (processName) == ProcessPresence::running;
}

juce::String hostProcessName()
{
#if OV_HOST_NAME_SWITCH
    if (const char* name = std::getenv ("OV_HOST_PROCESS_NAME"); name != nullptr && *name != 0)
        return juce::String::fromUTF8 (name);
#endif
    return "Sibelius.exe";
}
} // namespace platform
