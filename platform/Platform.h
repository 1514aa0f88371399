#pragma once

#include <juce_core/juce_core.h>

/** The few operating-system services the kit needs, mapped onto Linux.
    Windows' roaming application-data folder becomes the XDG data folder, the Start-menu
    Programs folder becomes the XDG applications folder, and the process snapshot reads /proc. */
namespace platform
{
/** $XDG_DATA_HOME when it is an absolute path, otherwise $HOME/.local/share. Not created. */
juce::File getUserAppDataFolder();

/** The folder where desktop entries live: <user app data>/applications. Not created. */
juce::File getStartMenuProgramsFolder();

/** Whether a named process is alive, or whether that could not be told (no process table). */
enum class ProcessPresence { absent, running, unknown };

/** Looks for a live process whose name (as <procRoot>/<pid>/comm shows it) equals the given name,
    ignoring case. A process table that cannot be read, or that lists no process at all, gives
    unknown, so callers that must not act while the process runs can fail closed. */
ProcessPresence findProcess (const juce::String& processName, const juce::File& procRoot = juce::File ("/proc"));

/** True when findProcess finds the process running. */
bool isProcessRunning (const juce::String& processName);

/** The name the host program's process carries: "Sibelius.exe". Builds with OV_HOST_NAME_SWITCH
    (all but Release) take $OV_HOST_PROCESS_NAME instead when it is set, so that a test can give its
    own host processes a name no other process on the machine has; the shipped kit never reads it,
    so no variable in a user's environment can make it take another process for the host. */
juce::String hostProcessName();
} // namespace platform
