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

/** True when a process whose name (as /proc/<pid>/comm shows it) equals the given name, ignoring case, is alive. */
bool isProcessRunning (const juce::String& processName);

/** The name the host program's process carries. */
inline constexpr const char* hostProcessName = "Sibelius.exe";
} // namespace platform
