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

/** The name the host program's process carries: "Sibelius.exe", or $OV_HOST_PROCESS_NAME when set,
    so that a test can give its own host processes a name no other process on the machine has. */
juce::String hostProcessName();
} // namespace platform
