/*
 * Removes the host plug-ins and work files from the kit folders and, on request, the folders
 * themselves. uninstallKit() checks that the host is closed, asks the user, lets the caller stop
 * what is running and only then deletes. The helpers do not stop at a file that cannot be removed:
 * they collect the failed paths, which uninstallKit() shows in one box at the end.
 */
#include "app/Uninstall.h"

#include "core/KitFolders.h"
#include "core/ShownText.h"
#include "hostlink/Comm.h"
#include "platform/Platform.h"
#include "ui/Dialogs.h"

namespace uninstall
{
namespace
{
const char* const boxTitle = "Uninstall Orvanta";
const char* const kitFolderName = "(O) Orvanta Tools";

void deleteIfPresent (const juce::File& file, juce::StringArray& failures)
{
    // exists() follows a link, so it is false for one whose target is gone; the second test makes
    // sure that such a link is removed too.
    if (file.exists() || file.isSymbolicLink())
        failures.addArray (deleteTree (file));
}

juce::String failureReport (const juce::StringArray& failures)
{
    return "Some files could not be removed. You may need to delete them manually.\n\n" + utils::shownPaths (failures);
}
} // namespace

juce::Array<juce::File> listKitFolders()
{
    juce::Array<juce::File> folders;
    for (const auto* host : { "Sibelius", "Sibelius 7.5" })
    {
        const auto folder = platform::getUserAppDataFolder().getChildFile ("Avid").getChildFile (host)
                                .getChildFile ("Plugins").getChildFile (kitFolderName);
        if (folder.isDirectory())
            folders.add (folder);
    }
    // The result is therefore never empty, but this one folder may not exist, so callers must
    // check it.
    if (folders.isEmpty())
        folders.add (utils::getKitFolder());
    return folders;
}

juce::StringArray deleteTree (const juce::File& target)
{
    juce::StringArray failures;
    // A link to a folder also counts as a directory. Without the link test the recursion would
    // empty the folder it points to; with it, only the link goes. Children go first, because a
    // folder must be empty to be deleted. If "log/a.txt" cannot be removed, "log" fails as well,
    // but only "log/a.txt" is reported.
    if (target.isDirectory() && ! target.isSymbolicLink())
        for (const auto& child : target.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
            failures.addArray (deleteTree (child));

    // A folder that kept some of its files is reported through those files.
    if (! target.deleteFile() && failures.isEmpty())
        failures.add (target.getFullPathName());
    return failures;
}

juce::StringArray removeHostPluginFiles (const juce::File& folder)
{
    juce::StringArray failures;
    for (const auto* name : { "KLE.plg", "LMV.plg" })
        deleteIfPresent (folder.getChildFile (name), failures);
    for (const auto* pattern : { "LMV_*.plg", "OV_*.plg" })
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, pattern, juce::File::FollowSymlinks::no))
            deleteIfPresent (file, failures);
    return failures;
}

juce::StringArray removeKitWorkFiles (const juce::File& folder)
{
    juce::StringArray failures;
    deleteIfPresent (folder.getChildFile ("App").getChildFile ("temp"), failures);
    deleteIfPresent (folder.getChildFile ("log"), failures);
    deleteIfPresent (folder.getChildFile ("install.log"), failures);
    return failures;
}

bool uninstallKit (const std::function<void()>& beforeRemoving)
{
    if (comm::Comm::isHostRunning())
    {
        // Waits for the user: a first launch with "--uninstall" quits right after, which would
        // take a box that does not wait away before it could be read.
        gfx::showWarning (boxTitle, "Please close Sibelius before uninstalling Orvanta.");
        return false;
    }

    // The kit's own program stays: removing it is the installer's business.
    const auto answer = gfx::askYesNoCancel (boxTitle, "This removes Orvanta's plug-ins from Sibelius.\n\n"
                                                       "Do you also want to remove your settings (presets)?");
    if (answer == gfx::Answer::cancel)
        return false;
    // Comes after the last point where the user can cancel, so a cancelled uninstallation leaves
    // the caller's kit running.
    if (beforeRemoving)
        beforeRemoving();

    juce::StringArray failures;
    for (const auto& folder : listKitFolders())
    {
        if (! folder.isDirectory())
            continue;
        failures.addArray (removeHostPluginFiles (folder));
        failures.addArray (removeKitWorkFiles (folder));
        // With the answer "no", the plug-ins and work files are gone but the folder stays with the
        // settings in it.
        if (answer == gfx::Answer::yes && folder.exists())
            failures.addArray (deleteTree (folder));
    }

    // With the answer "yes", a plug-in file that cannot be deleted is listed twice, by
    // removeHostPluginFiles() and again by deleteTree(). False compares with case, so paths that
    // differ only in case both stay listed.
    failures.removeDuplicates (false);
    if (! failures.isEmpty())
        gfx::showWarning (boxTitle, failureReport (failures));
    return true;
}
} // namespace uninstall
