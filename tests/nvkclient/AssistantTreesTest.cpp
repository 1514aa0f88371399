/*
 * Checks how the assistant loads, repairs and saves its two XML files, and how the wrappers around
 * its trees share data. Most tests put a file into a temporary home, construct the product, which
 * reads the file, and then look at the trees, the message boxes and what is on disk. The order
 * matters: the home and the file come before the product, and the state file is written only when
 * the product is destroyed.
 */
#include "TestSupport.h"

#include "core/KitFolders.h"
#include "products/nvk/Nuvik.h"
#include "products/nvk/client/AccountStatus.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace nvk::test
{
namespace
{
// A function rather than a constant, so that the path is worked out anew for the temporary home of
// each round.
juce::File stateFile() { return utils::getKitTempFolder().getChildFile ("Nuvik").getChildFile ("Nuvik.xml"); }
juce::File preferencesFile() { return utils::getKitFolder().getChildFile ("Preferences/Nuvik").getChildFile (Preferences::fileName); }

/** Answers the kit's message boxes while it lives and counts those shown. */
class ToldMessages
{
public:
    // Returning 0 answers the box at once, so no test waits for a user.
    ToldMessages() { gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String&) { ++shown; return 0; }); }
    // The answerer holds a pointer to this object and must be removed before the object goes.
    ~ToldMessages() { gfx::setDialogAnswerer ({}); }

    /** The boxes shown once every message posted so far has run. */
    int count() const
    {
        // Boxes are posted during loading and appear only when messages run, so the count would be
        // too low without this. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE (ov::test::runPostedMessages());
        return shown;
    }

private:
    int shown = 0;
};

// Empty text writes no file at all, which is how the tables express a missing file.
void writeFile (const juce::File& file, const juce::String& text)
{
    if (text.isEmpty())
        return;
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (text));
}
} // namespace

TEST (NvkAssistantTrees, LoadsTheStateFileWithFlagsClearedAndForeignOrBrokenFilesEmpty)
{
    struct Case
    {
        const char* name;
        const char* xml;
        int messages;
    };
    const Case cases[] = {
        { "saved while busy", "<?xml version=\"1.0\"?>\r\n<NVK_STATE busy=\"1\" awaitingConfirmation=\"1\" x=\"40\" y=\"50\">\r\n"
                              "<MESSAGES><MESSAGE role=\"proposal\" text=\"Delete bars 2-3?\" actions=\"\"/></MESSAGES></NVK_STATE>\r\n", 1 },
        { "missing", "", 0 },
        { "foreign root", "<?xml version=\"1.0\"?>\r\n<OTHER busy=\"1\"><MESSAGES><MESSAGE/></MESSAGES></OTHER>\r\n", 0 },
        { "broken", "<?xml version=\"1.0\"?>\r\n<NVK_STATE busy=\"1\"><MESSAGES><MESS", 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Declared first and so destroyed last: the product still writes its state into this home
        // as it goes.
        ov::test::ScopedTempHome home;
        writeFile (stateFile(), c.xml);
        // Derived from the row: text that yields no messages counts as unreadable. A valid state
        // file without messages would be misjudged, so a row for one needs its own flag.
        const auto unreadable = juce::String (c.xml).isNotEmpty() && c.messages == 0;
        // Has to exist before the product, whose constructor loads the file and may post a box.
        const ToldMessages told;
        Nuvik product;
        EXPECT_EQ (stateFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "Nuvik.unreadable-*.xml"),
                   unreadable ? 1 : 0) << "a file the assistant cannot read is kept aside";
        EXPECT_EQ (told.count(), unreadable ? 1 : 0);
        auto state = product.getState();
        EXPECT_TRUE (state.getTree().hasType ("NVK_STATE"));
        // The first row was saved with both flags at 1; they are cleared on loading, as no request
        // survives a restart.
        EXPECT_FALSE (state.isBusy());
        EXPECT_FALSE (state.isAwaitingConfirmation());
        EXPECT_EQ (state.getMessages().getNumChildren(), c.messages);
        if (c.messages > 0)
        {
            EXPECT_EQ (state.getMessages().getChild (0)["text"].toString(), "Delete bars 2-3?");
            // Clearing the flags leaves the other saved properties alone.
            EXPECT_EQ ((int) state.getTree()["x"], 40);
        }
    }
}

TEST (NvkAssistantTrees, LoadsPreferencesWithAbsentSwitchesOnAndAForeignFileSignedOut)
{
    struct Case
    {
        const char* name;
        const char* xml;
        const char* token;
        bool confirm, log;
    };
    // A switch missing from the file reads as on; only a stored 0 turns it off. A file with the
    // wrong root is ignored as a whole, so its token and its zeros do not count.
    const Case cases[] = {
        { "signed in, switches absent", "<?xml version=\"1.0\"?>\r\n<NVK_PREFERENCES deviceToken=\"tok-1\" accountEmail=\"ana@example.org\"/>\r\n", "tok-1", true, true },
        { "switches off", "<?xml version=\"1.0\"?>\r\n<NVK_PREFERENCES confirmBeforeExecute=\"0\" logUsage=\"0\"/>\r\n", "", false, false },
        { "foreign root", "<?xml version=\"1.0\"?>\r\n<NVK_STATE deviceToken=\"tok-1\" confirmBeforeExecute=\"0\" logUsage=\"0\"/>\r\n", "", true, true },
        { "missing", "", "", true, true },
        { "broken", "<?xml version=\"1.0\"?>\r\n<NVK_PREFERENCES deviceToken=\"tok-1\" logUsage=\"0", "", true, true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ov::test::ScopedTempHome home;
        writeFile (preferencesFile(), c.xml);
        const ToldMessages told;
        Nuvik product;
        // The expected box is chosen by the row's name, so renaming "foreign root" or "broken"
        // changes what is checked.
        EXPECT_EQ (told.count(), juce::String (c.name) == "foreign root" || juce::String (c.name) == "broken" ? 1 : 0);
        const auto preferences = product.getPreferences();
        EXPECT_TRUE (preferences.getTree().hasType ("NVK_PREFERENCES"));
        EXPECT_EQ (preferences.getDeviceToken(), c.token);
        EXPECT_EQ (preferences.getConfirmBeforeExecute(), c.confirm);
        EXPECT_EQ (preferences.getLogUsage(), c.log);
    }
}

TEST (NvkAssistantTrees, StateAndPreferencesAreSavedForTheirOwnerAloneAndReadBack)
{
    ov::test::ScopedTempHome home;
    writeFile (preferencesFile(), "<?xml version=\"1.0\"?>\r\n<NVK_PREFERENCES/>\r\n");
    writeFile (stateFile(), "<?xml version=\"1.0\"?>\r\n<NVK_STATE/>\r\n");
    // Both files start out readable by everyone, so the test shows that saving narrows the rights
    // of an existing file, not just those of a new one.
    for (const auto& file : { preferencesFile(), stateFile() })
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0644), 0);
    {
        // The inner block matters: preferences are saved by the explicit call, but the state only
        // when this object is destroyed at the closing brace.
        Nuvik product;
        auto preferences = product.getPreferences();
        preferences.setDeviceToken ("tok-2");
        preferences.setLogUsage (false);
        ASSERT_TRUE (product.savePreferencesFile());
    } // the state, with the conversation and the account's e-mail, is written as the product goes
    for (const auto& file : { preferencesFile(), stateFile() })
    {
        struct stat info {};
        ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
        // The mask drops the file type bits and leaves the permissions; 0600 is read and write for
        // the owner alone.
        EXPECT_EQ (info.st_mode & 0777, 0600u) << file.getFileName();
    }

    Nuvik reloaded;
    EXPECT_EQ (reloaded.getPreferences().getDeviceToken(), "tok-2");
    EXPECT_FALSE (reloaded.getPreferences().getLogUsage());
    // This switch was never set, so it still reads as on after the round trip.
    EXPECT_TRUE (reloaded.getPreferences().getConfirmBeforeExecute());
}

TEST (NvkAssistantTrees, WrappersShareOneTreeAndCreateChildrenOnDemand)
{
    State state;
    // Copying a State copies the handle, not the data, so flags set through the copy show in the
    // first one.
    State copy = state;
    setBusy (copy, true);
    setAwaitingConfirmation (copy, true);
    EXPECT_TRUE (state.isBusy());
    EXPECT_TRUE (state.isAwaitingConfirmation());
    EXPECT_FALSE (state.getTree().getChildWithName ("ACCOUNT_STATUS").isValid());
    // Asking for the status creates its child node; before that the tree has none. The new node
    // reads as plan "none" with 0 credits.
    const auto status = getAccountStatus (state);
    EXPECT_TRUE (state.getTree().getChildWithName ("ACCOUNT_STATUS").isValid());
    EXPECT_EQ (status.getPlan(), "none");
    EXPECT_EQ (status.getCreditsLeft(), 0);
    // ValueTree equality means the same shared node, not equal contents, so this shows that the
    // second call did not create another node.
    EXPECT_EQ (getAccountStatus (copy).getTree(), status.getTree());
}
} // namespace nvk::test
