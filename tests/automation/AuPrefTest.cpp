/*
 * Checks the page that edits the automation tabs, from its rows down to the saved file. Data goes
 * round in a fixed order: tabs.reload() reads the preferences into the tab service, loadRows()
 * fills the rows from it, and saveRows() writes the rows back and saves the file. Each test works
 * on a product and temporary folder of its own.
 */
#include "FakeLumivar.h"

#include "TestSupport.h"

#include "products/lmv/curves/automation/pref/AuPref.h"
#include "products/lmv/state/ScoreIds.h"

#include <gtest/gtest.h>

namespace
{
struct Prefs : ::testing::Test
{
    // Declared first because the product's file path is made from it; the page in turn needs the
    // product.
    juce::File folder = ov::test::makeUniqueTempFolder ("aupref");
    ov::test::FakeLumivar product { folder.getChildFile ("lmv-preferences.xml") };
    lmv::au::pref::AuPref group { product };

    Prefs() { group.setSize (600, 620); }
    ~Prefs() override { folder.deleteRecursively(); }

    // Looks the row up without creating it, so a row that was not saved shows as an invalid tree.
    // Positions count from 0 here.
    juce::ValueTree tab (int index) { return product.preferences.getAutomation().findTab ("automation", index).getTree(); }
};

TEST_F (Prefs, LoadDefaultsThenSaveWritesAllTwelveRows)
{
    product.tabs.reload();
    group.loadRows();
    // Empties the row first; otherwise it would already read "MOD" and the wait below would prove
    // nothing.
    group.getRow (0).clearTab();
    // JUCE delivers triggerClick() through the message loop, hence the wait.
    group.getLoadDefaultsButton().triggerClick();
    ASSERT_TRUE (ov::test::runUntil ([&] { return group.getRow (0).getTab().tabLabel == "MOD"; }));
    EXPECT_EQ (product.saves, 0); // the button saves nothing by itself
    group.saveRows();
    EXPECT_EQ (product.saves, 1);
    ASSERT_TRUE (product.preferencesFile.existsAsFile());
    const char* labels[] = { "MOD", "EXP", "VOL", "PAN", "SUS", "BND" };
    for (int i = 0; i < 12; ++i)
    {
        const auto t = tab (i);
        ASSERT_TRUE (t.isValid()) << i;
        EXPECT_EQ (t[lmv::sid::tabLabel].toString(), i < 6 ? labels[i] : "") << i;
        EXPECT_EQ ((bool) t[lmv::sid::show], i < 4) << i;
    }
    EXPECT_EQ (tab (5)[lmv::sid::controlId].toString(), "B");
    // A row without a controller is still saved, but has no controlId; the reload then skips it,
    // which leaves six entries of the twelve rows.
    EXPECT_FALSE (tab (6).hasProperty (lmv::sid::controlId));
    product.tabs.reload();
    EXPECT_EQ (product.tabs.getEntries().size(), 6u);
}

TEST_F (Prefs, PitchBendRowAndLabelLimit)
{
    product.tabs.reload();
    group.loadRows();
    auto& bend = group.getRow (5);
    // Pitch bend has no controller number to serve as its id. The -1 is a real choice, since a
    // JUCE combo box reports 0 when nothing is selected.
    EXPECT_EQ (bend.getControllerCombo().getSelectedId(), -1);
    EXPECT_EQ (bend.getControllerCombo().getText(), "B (Pitch Bend)");
    EXPECT_EQ (bend.getTab().controlId, 254);
    EXPECT_EQ (bend.getColourCombo().getText(), "Violet");
    EXPECT_EQ (group.getRow (6).getTab().controlId, 255); // an empty row
    EXPECT_EQ (group.getRow (6).getTab().colour, 0xff999999u);

    auto& editor = bend.getLabelEditor();
    editor.setText ("", false);
    // Inserting goes through the editor's input limits as typing does, which cuts the fourth
    // letter.
    editor.insertTextAtCaret ("ABCD");
    EXPECT_EQ (editor.getText(), "ABC");
}

TEST_F (Prefs, Snapshot)
{
    product.tabs.reload();
    group.loadRows();
    juce::Image image (juce::Image::ARGB, 600, 620, true);
    {
        // The inner scope ends the drawing before the image is read, as some JUCE image types
        // finish their pixels when the context goes.
        juce::Graphics g (image);
        group.paintEntireComponent (g, false);
    }
    ov::test::writeSnapshot (image, "automation_tabs_preferences.png");
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0xfff0f0f0u);
}
} // namespace
