/*
 * Checks how the state and preferences files are loaded and saved, and what happens when one is
 * missing, damaged or in an older form. A damaged state file leaves the defaults in place, is kept
 * as a copy and is reported in a dialog. Missing preferences are filled from the old automation
 * settings and saved at once, so the takeover happens a single time; a preferences file that
 * exists wins over the old settings, even with nothing in it. The fixture gives each test its own
 * home and folders.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/KitFolders.h"
#include "products/lmv/state/LmvStateFiles.h"
#include "ui/Dialogs.h"

using namespace lmv;

namespace
{
struct LmvFiles : ::testing::Test
{
    // Must stay the first member: the folders below are worked out while the fixture is built, and
    // the home has to be in place by then and outlast them.
    ov::test::ScopedTempHome home;
    juce::File tempFolder = utils::getKitTempFolder().getChildFile ("Lumivar");
    juce::File preferencesFolder = utils::getKitFolder().getChildFile ("Preferences").getChildFile ("Lumivar");
    LmvStateFiles files { tempFolder, preferencesFolder };

    // The old file lies directly in Preferences, one level above the folder that holds the new
    // preferences.
    juce::File oldAutomationFile() const
    {
        return utils::getKitFolder().getChildFile ("Preferences").getChildFile ("automation.txt");
    }

    void writeOldAutomation (const juce::String& text) const
    {
        oldAutomationFile().getParentDirectory().createDirectory();
        oldAutomationFile().replaceWithText (text);
    }

    static juce::ValueTree automationMap (LmvPreferences& prefs)
    {
        return prefs.getAutomation().findMap ("automation");
    }
};
} // namespace

TEST_F (LmvFiles, StateRoundTripAndDamagedFile)
{
    LmvState state (juce::ValueTree ("LMV_STATE"));
    EXPECT_FALSE (files.loadState (state));
    state.getTempoState().setTogglePosition (3);
    // Called for its side effect: asking for the arrangement state adds its tree, which is looked
    // for after the reload.
    state.getArrangementState();
    ASSERT_TRUE (files.saveState (state));
    EXPECT_EQ (files.getStateFile().getFile(), tempFolder.getChildFile ("lmv-state.xml"));
    EXPECT_TRUE (files.getStateFile().getFile().loadFileAsString().contains ("\r\n"));

    LmvState reloaded (juce::ValueTree ("LMV_STATE"));
    ASSERT_TRUE (files.loadState (reloaded));
    EXPECT_EQ (reloaded.getTempoState().getTogglePosition(), 3);
    EXPECT_TRUE (reloaded.getTree().getChildWithName ("ARRANGEMENT_STATE").isValid());

    // Cut off in the middle of a tag, but with a readable toggle "B". If any of it were applied,
    // the position below would be 3 instead of the default 1.
    const juce::String damaged ("<LMV_STATE><TEMPO_STATE togglePosition=\"B\"");
    ASSERT_TRUE (files.getStateFile().getFile().replaceWithText (damaged));
    int shown = 0;
    gfx::setDialogAnswerer ([&shown] (const juce::String&, const juce::String&) { ++shown; return 0; });
    LmvState fresh (juce::ValueTree ("LMV_STATE"));
    EXPECT_FALSE (files.loadState (fresh));
    EXPECT_EQ (fresh.getTempoState().getTogglePosition(), 1);
    EXPECT_EQ (fresh.getTempoState().getTree()["bpmViewRange"].toString(), "0,200");
    const auto copies = tempFolder.findChildFiles (juce::File::findFiles, false, "lmv-state.unreadable-*.xml");
    // Has to stop the test on failure, because the next line takes the first element.
    ASSERT_EQ (copies.size(), 1);
    EXPECT_EQ (copies[0].loadFileAsString(), damaged);
    // The dialog is posted rather than shown inside loadState, so the count stays 0 until the
    // messages have run.
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown, 1);
    // The answerer holds a reference to the local counter and must be gone before this test
    // returns.
    gfx::setDialogAnswerer ({});
}

TEST_F (LmvFiles, MissingPreferencesTakeTheOldAutomationTabs)
{
    // The number in the key becomes the tab's index, so tab0 and tab3 give 0 and 3 with no
    // renumbering. The empty tab5, tab9 and the tab in the other section are not taken over.
    writeOldAutomation ("[tabs]\r\n"
                        "tab0={show:true, controlId:1, tabLabel:Modulation, colorPreset:\"Sky, light\"}\r\n"
                        "tab3={show:false, controlId:11, tabLabel:Expression}\r\n"
                        "tab5=\r\n"
                        "tab9={controlId:7}\r\n"
                        "[other]\r\ntab1={controlId:2}\r\n");

    LmvPreferences prefs (juce::ValueTree ("LMV_PREFERENCES"));
    const auto result = files.loadPreferences (prefs);
    EXPECT_FALSE (result.fileExisted);
    // Loaded speaks of the preferences file itself, so it stays false even though the migration
    // filled the tree.
    EXPECT_FALSE (result.loaded);
    EXPECT_TRUE (result.migrated);
    EXPECT_TRUE (result.saved);

    const auto map = automationMap (prefs);
    ASSERT_TRUE (map.isValid());
    ASSERT_EQ (map.getNumChildren(), 2);
    EXPECT_EQ ((int) map.getChild (0)["index"], 0);
    EXPECT_EQ (map.getChild (0)["tabLabel"].toString(), "Modulation");
    EXPECT_EQ (map.getChild (0)["colorPreset"].toString(), "Sky, light");
    EXPECT_EQ ((int) map.getChild (1)["index"], 3);
    EXPECT_EQ (map.getChild (1)["controlId"].toString(), "11");
    EXPECT_FALSE ((bool) map.getChild (1)["show"]);

    // The migrated preferences are on disk, and the next start reads them without migrating again.
    const auto saved = files.getPreferencesFile().getFile();
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (saved, preferencesFolder.getChildFile ("lmv-preferences.xml"));
    LmvPreferences next (juce::ValueTree ("LMV_PREFERENCES"));
    const auto again = files.loadPreferences (next);
    EXPECT_TRUE (again.fileExisted);
    EXPECT_TRUE (again.loaded);
    EXPECT_FALSE (again.migrated);
    // The two trees are separate nodes, so their contents are compared, not their identity.
    EXPECT_TRUE (next.getTree().isEquivalentTo (prefs.getTree()));
}

TEST_F (LmvFiles, ExistingPreferencesAreNeverMigratedOver)
{
    writeOldAutomation ("[tabs]\ntab0={controlId:1}\ntab3={controlId:11}\n");
    preferencesFolder.createDirectory();
    // Valid but without any map. The file's existence alone has to stop the migration, or tabs the
    // user had removed would come back from the old settings.
    const juce::String existing ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<LMV_PREFERENCES/>\r\n");
    const auto file = preferencesFolder.getChildFile ("lmv-preferences.xml");
    ASSERT_TRUE (file.replaceWithText (existing));

    LmvPreferences prefs (juce::ValueTree ("LMV_PREFERENCES"));
    const auto result = files.loadPreferences (prefs);
    EXPECT_TRUE (result.fileExisted);
    EXPECT_TRUE (result.loaded);
    EXPECT_FALSE (result.migrated);
    EXPECT_FALSE (automationMap (prefs).isValid());
    // Loading must not write the file back either, not even with the same meaning in another
    // layout.
    EXPECT_EQ (file.loadFileAsString(), existing);
}

TEST_F (LmvFiles, NothingToMigrate)
{
    struct Case { const char* oldText; const char* why; };
    const Case cases[] = {
        { nullptr, "no old settings file" },
        { "[tabs]\ntab0=\ntab1=\n", "only empty tabs" },
        { "tab0={controlId:1}\n[other]\ntab0={controlId:1}\n", "tabs outside the section" },
    };
    for (const auto& c : cases)
    {
        // The cases share one home, so the old file of the case before has to go; the null case
        // then runs with none at all.
        oldAutomationFile().deleteFile();
        if (c.oldText != nullptr)
            writeOldAutomation (c.oldText);

        LmvPreferences prefs (juce::ValueTree ("LMV_PREFERENCES"));
        const auto result = files.loadPreferences (prefs);
        EXPECT_FALSE (result.migrated) << c.why;
        EXPECT_FALSE (result.saved) << c.why;
        EXPECT_EQ (prefs.getTree().getNumChildren(), 0) << c.why;
        // With no file written, the next load still counts as a first one and can look for old
        // settings again.
        EXPECT_FALSE (files.getPreferencesFile().exists()) << c.why;
    }
}

TEST_F (LmvFiles, OlderPreferencesMoveTheirMapsUnderAutomation)
{
    preferencesFolder.createDirectory();
    ASSERT_TRUE (preferencesFolder.getChildFile ("lmv-preferences.xml")
                     .replaceWithText ("<LMV_PREFERENCES>"
                                       "<AUTOMATION_MAP mapName=\"A\"/><AUTOMATION_MAP mapName=\"B\"/>"
                                       "</LMV_PREFERENCES>"));

    LmvPreferences prefs (juce::ValueTree ("LMV_PREFERENCES"));
    ASSERT_TRUE (files.loadPreferences (prefs).loaded);
    // The maps are moved, not copied: nothing may stay directly under the root.
    EXPECT_FALSE (prefs.getTree().getChildWithName ("AUTOMATION_MAP").isValid());
    EXPECT_TRUE (prefs.getAutomation().findMap ("A").isValid());
    EXPECT_TRUE (prefs.getAutomation().findMap ("B").isValid());
}
