/*
 * Builds nested paths from the user's app data folder down; the temp and log folders hang off
 * getKitFolder, so a change there moves both.
 */
#include "core/KitFolders.h"

#include "platform/Platform.h"

namespace utils
{
juce::File getHostPluginFolder()
{
    return platform::getUserAppDataFolder().getChildFile ("Avid").getChildFile ("Sibelius").getChildFile ("Plugins");
}

juce::File getKitFolder() { return getHostPluginFolder().getChildFile ("(O) Orvanta Tools"); }
juce::File getKitTempFolder() { return getKitFolder().getChildFile ("App").getChildFile ("temp"); }
juce::File getKitLogFolder() { return getKitFolder().getChildFile ("log"); }
} // namespace utils
