/*
 * Checks how the tab service turns stored preferences into tab entries and back. Tests put
 * properties into the preferences tree, call reload(), and compare the entries as one line of
 * text; save() goes the other way and ends in the preferences file. Stored positions count from 0
 * while the entries' numbers count from 1. Changes to the tree reach the entries at the next
 * reload.
 */
#include "FakeLumivar.h"

#include "TestSupport.h"

#include "products/lmv/state/ScoreIds.h"

#include <gtest/gtest.h>

namespace
{
using ov::test::FakeLumivar;

struct Tabs : ::testing::Test
{
    juce::File folder = ov::test::makeUniqueTempFolder ("autabs");
    FakeLumivar product { folder.getChildFile ("lmv-preferences.xml") };
    lmv::AuTabSvc& svc = product.tabs;

    ~Tabs() override { folder.deleteRecursively(); }

    // Creates the map and the row when they are missing, so a test that expects untouched
    // preferences must not call it.
    juce::ValueTree tab (int index) { return product.preferences.getAutomation().getOrCreateTab ("automation", index).getTree(); }

    // A void controlId or show leaves that property out, which is not the same as storing an empty
    // value. The label is written even when empty.
    void store (int index, juce::var controlId, juce::String label, juce::String preset = "Green", juce::var show = {})
    {
        auto t = tab (index);
        if (! controlId.isVoid())
            t.setProperty (lmv::sid::controlId, controlId, nullptr);
        t.setProperty (lmv::sid::tabLabel, label, nullptr);
        t.setProperty (lmv::sid::colorPreset, preset, nullptr);
        if (! show.isVoid())
            t.setProperty (lmv::sid::show, show, nullptr);
    }

    // One word per entry: number:controller:label:preset:shown, such as 3:7:VOL:Green:T.
    juce::String summary()
    {
        juce::StringArray rows;
        for (const auto& e : svc.getEntries())
            rows.add (juce::String (e.index) + ":" + juce::String (e.controlId) + ":" + e.tabLabel + ":" + e.colorPreset
                      + ":" + (e.show ? "T" : "F"));
        return rows.joinIntoString (" ");
    }
};

TEST_F (Tabs, EmptyPreferencesGiveTheSixBuiltInTabsAndWriteNothing)
{
    // Chosen before the reload to show that reloading keeps the active tab.
    svc.setActiveTab (3);
    svc.reload();
    EXPECT_EQ (summary(), "1:1:MOD:Red:T 2:11:EXP:Yellow:T 3:7:VOL:Green:T 4:10:PAN:Blue:T 5:64:SUS:Orange:F 6:254:BND:Violet:F");
    EXPECT_EQ (svc.getEntries()[0].colour, 0xffff4848u);
    EXPECT_EQ (svc.getEntries()[5].darkColour, 0xffa146ceu);
    EXPECT_EQ (svc.getActiveTab(), 3);
    EXPECT_EQ (product.saves, 0);
    // Reading must not create the map: the built-in tabs exist in the service alone.
    EXPECT_FALSE (product.preferences.getAutomation().findMap ("automation").isValid());
}

TEST_F (Tabs, StoredTabsWithGapsPitchBendAndUnknownControllers)
{
    store (0, "B", "BND", "Violet");
    store (1, "7", "");               // no label: skipped, but numbered
    store (2, "200", "HI", "Nope");   // no such controller: pitch bend; unknown preset: grey
    store (3, {}, "NOC");             // no controller: skipped
    store (4, "255", "NUL");          // 255 is no controller either
    store (5, "11", "EXP", "Yellow", false);
    store (12, "1", "OUT");           // beyond the twelve positions
    svc.reload();
    // Numbers come from the stored position plus one, so skipped rows leave gaps: positions 0, 2
    // and 5 give 1, 3 and 6. A missing show counts as shown. The unknown preset keeps its name in
    // the entry and changes just the colours.
    EXPECT_EQ (summary(), "1:254:BND:Violet:T 3:254:HI:Nope:T 6:11:EXP:Yellow:F");
    EXPECT_EQ (svc.getEntries()[1].colour, 0xff999999u);
    EXPECT_EQ (svc.getEntries()[1].darkColour, 0xff666666u);
}

TEST_F (Tabs, LegacyConfigRowsAreRead)
{
    // The older form keeps a whole row in one text. Reload reads it, with B as 254, and removes
    // the property afterwards.
    tab (0).setProperty (lmv::sid::config, "{show:false, controlId:B, tabLabel:\"BND\", colorPreset:\"Violet\"}", nullptr);
    tab (1).setProperty (lmv::sid::config, "{show:true, controlId:7, tabLabel:\"VOL\", colorPreset:\"Green\"}", nullptr);
    svc.reload();
    EXPECT_EQ (summary(), "1:254:BND:Violet:F 2:7:VOL:Green:T");
    EXPECT_FALSE (tab (0).hasProperty (lmv::sid::config));
}

TEST_F (Tabs, SaveWritesPitchBendAsBAndRoundTripsThroughTheFile)
{
    store (0, "B", "BND", "Violet");
    store (1, "200", "HI", "Red", false);
    svc.reload();
    svc.add (lmv::makeAuTabConfig (3, 255, "NON", "Blue", true), lmv::AuTabSvc::maxTabs);
    // Put straight into the tree after the entry with controller 255 was added, so the service
    // does not know of it; save() must leave it in place.
    tab (2).setProperty (lmv::sid::controlId, "64", nullptr);
    svc.save();
    EXPECT_EQ (product.saves, 1);
    EXPECT_EQ (tab (0)[lmv::sid::controlId].toString(), "B");
    EXPECT_EQ (tab (1)[lmv::sid::controlId].toString(), "B");
    EXPECT_EQ (tab (2)[lmv::sid::controlId].toString(), "64"); // none leaves what was there

    // A second product on the same file starts with empty preferences, so what it lists can come
    // from the file alone.
    FakeLumivar reopened (product.preferencesFile);
    ASSERT_TRUE (lmv::XmlTreeFile (product.preferencesFile, lmv::sid::LMV_PREFERENCES).load (reopened.preferences.getTree()));
    reopened.tabs.reload();
    ASSERT_EQ (reopened.tabs.getEntries().size(), 3u);
    // The stored "200" was read as pitch bend, saved as "B" and comes back as 254.
    EXPECT_EQ (reopened.tabs.getEntries()[1].controlId, 254);
    EXPECT_FALSE (reopened.tabs.getEntries()[1].show);
    EXPECT_EQ (reopened.tabs.getEntries()[2].controlId, 64);
}

TEST_F (Tabs, AtMostTwelve)
{
    // The two adds past the limit leave the list at twelve.
    for (int i = 0; i < 14; ++i)
        svc.add (lmv::makeAuTabConfig (i + 1, 1, "T", "Red", true), lmv::AuTabSvc::maxTabs);
    EXPECT_EQ (svc.getEntries().size(), 12u);
}

TEST (ColourPresets, NamesAreExact)
{
    EXPECT_EQ (lmv::colourPresetId ("Light Blue"), 8);
    // The match is case-sensitive, and a name that is not found gives -1.
    EXPECT_EQ (lmv::colourPresetId ("light blue"), -1);
    EXPECT_EQ (lmv::getColourPresets().size(), 9u);
}
} // namespace
