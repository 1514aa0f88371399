#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The kit's built-in uninstallation: removes its host plug-ins and work files from every kit
    folder and, when the user says so, the kit folders with the user's settings. Message thread. */
namespace uninstall
{
/** The kit folders that exist, for the host's current and older plug-in folders; the current
    kit folder alone when none exists. */
juce::Array<juce::File> listKitFolders();

/** Deletes "KLE.plg", "LMV.plg" and every "LMV_*.plg" and "OV_*.plg" directly in the folder.
    Returns the paths that could not be deleted. */
juce::StringArray removeHostPluginFiles (const juce::File& folder);

/** Deletes "App/temp" and "log" with their contents and "install.log". Returns the paths that
    could not be deleted. */
juce::StringArray removeKitWorkFiles (const juce::File& folder);

/** Deletes a file, or a folder with everything in it (links are removed, never followed).
    Returns the paths that could not be deleted. */
juce::StringArray deleteTree (const juce::File& fileOrFolder);

/** The whole uninstallation with its questions and messages. False when the host was running or
    the user cancelled; true once it ran to its end, whether or not every file could be removed
    (those are listed to the user). beforeRemoving runs once the user has agreed, before anything
    is removed: the running kit stops there, so that nothing it writes comes back afterwards. */
bool uninstallKit (const std::function<void()>& beforeRemoving = {});
} // namespace uninstall
