/*
 * Covers the thin wrappers around single ValueTree nodes: sound set, bar, meter, score metadata
 * and preferences. Much of it concerns what a wrapper reports when a property or child is absent,
 * and which calls create the missing child. In these tests the find methods leave the tree alone,
 * while the get and getOrCreate methods add a node once and then return the same one. The meter
 * cases check that odd numbers give results within the int range.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/Bar.h"
#include "products/lmv/state/LmvPreferences.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/SoundSet.h"

using namespace lmv;

TEST (SmallWrappers, SoundSetFromHost)
{
    struct Case { const char* host; const char* name; int delay; };
    // The host name is matched exactly, including case; other names, the empty one too, end as
    // "default" with no delay.
    for (const auto& c : { Case { "NotePerformer", "NotePerformer", 1000 }, Case { "", "default", 0 },
                           Case { "noteperformer", "default", 0 }, Case { "General MIDI", "default", 0 } })
    {
        SoundSet set ((juce::ValueTree (sid::SOUNDSET)));
        set.setFromHost (c.host);
        EXPECT_EQ (set.getName(), c.name);
        EXPECT_EQ ((int) set.getTree()[sid::playLineDelayMillis], c.delay);
    }
}

TEST (SmallWrappers, BarMeterAndDefaults)
{
    Bar bar ((juce::ValueTree (sid::BAR)));
    // An absent length reads as -1, which keeps it distinct from a real length of 0, while an
    // absent position reads as 0.
    EXPECT_EQ (bar.getLength(), -1);
    EXPECT_EQ (bar.getGlobalPos(), 0);
    EXPECT_FALSE (bar.getMeter().has_value());
    bar.setMeter (7, 8);
    EXPECT_EQ (bar.getMeter(), (Meter { 7, 8 }));
    EXPECT_EQ (bar.getMeter()->getTicksPerBeat(), 128);
}

TEST (SmallWrappers, MeterTicksStayInRangeForOutsideNumbers)
{
    struct Case { int numerator, denominator, beat, bar; };
    // A beat is 1024 / denominator ticks and a bar is numerator times that, so 7/8 gives 7 * 128 =
    // 896. Denominators of zero or below give 0 for both, and numerators of zero or below give an
    // empty bar. Products too large for an int stop at its maximum: 20000000 * 256 = 5120000000
    // becomes 2147483647.
    const Case cases[] = {
        { 4, 4, 256, 1024 },          { 7, 8, 128, 896 },          { 3, 0, 0, 0 },
        { 3, -4, 0, 0 },              { -3, 4, 256, 0 },           { 0, 4, 256, 0 },
        { 2147483647, 1, 1024, 2147483647 }, { 20000000, 4, 256, 2147483647 },
    };
    for (const auto& c : cases)
    {
        const Meter meter { c.numerator, c.denominator };
        EXPECT_EQ (meter.getTicksPerBeat(), c.beat) << meter.toString().toStdString();
        EXPECT_EQ (meter.getTicksPerBar(), c.bar) << meter.toString().toStdString();
    }
}

TEST (SmallWrappers, MediaRegistryGetAndFind)
{
    ScoreMetaData meta ((juce::ValueTree (sid::SCORE_META_DATA)));
    EXPECT_FALSE (meta.findMediaRegistry().has_value());
    const auto registry = meta.getMediaRegistry();
    EXPECT_EQ (registry.getBaseText(), "");
    // Equality of ValueTrees means the same node, so this proves that find returns the registry
    // made above and not an equal copy.
    EXPECT_EQ (meta.findMediaRegistry()->getTree(), registry.getTree());
    EXPECT_EQ (meta.getTree().getNumChildren(), 1);
}

TEST (SmallWrappers, PreferencesMigrateTopLevelMaps)
{
    juce::ValueTree prefs (sid::LMV_PREFERENCES);
    auto makeMap = [] (const char* name) { return juce::ValueTree (sid::AUTOMATION_MAP).setProperty (sid::mapName, name, nullptr); };
    // Maps A and B sit directly under the preferences and C already sits in AUTOMATION, with an
    // unrelated node between A and B that must stay where it is.
    prefs.appendChild (makeMap ("A"), nullptr);
    prefs.appendChild (juce::ValueTree ("OTHER"), nullptr);
    prefs.appendChild (makeMap ("B"), nullptr);
    juce::ValueTree automation (sid::AUTOMATION);
    automation.appendChild (makeMap ("C"), nullptr);
    prefs.appendChild (automation, nullptr);

    LmvPreferences preferences (prefs);
    juce::StringArray order;
    const auto maps = preferences.getAutomation().getTree();
    for (const auto& map : maps)
        order.add (map[sid::mapName].toString());
    // The map already in place stays first and the moved ones follow from last to first, so B
    // comes before A.
    EXPECT_EQ (order, (juce::StringArray { "C", "B", "A" }));
    EXPECT_FALSE (prefs.getChildWithName (sid::AUTOMATION_MAP).isValid());
    // OTHER and AUTOMATION remain at the top level.
    EXPECT_EQ (prefs.getNumChildren(), 2);
}

TEST (SmallWrappers, AutomationTabsAreMadeOnce)
{
    LmvPreferences preferences ((juce::ValueTree (sid::LMV_PREFERENCES)));
    auto automation = preferences.getAutomation();
    EXPECT_FALSE (automation.findTab ("cc", 3).isValid());
    // Creates the "cc" map along with the tab; the second call must add neither again.
    const auto tab = automation.getOrCreateTab ("cc", 3).getTree();
    EXPECT_EQ (automation.getOrCreateTab ("cc", 3).getTree(), tab);
    EXPECT_EQ (automation.getTree().getNumChildren(), 1);
    EXPECT_EQ (automation.findMap ("cc").getNumChildren(), 1);
    EXPECT_EQ (automation.findTab ("cc", 3).getTree(), tab);
    EXPECT_FALSE (automation.findMap ("other").isValid());

    // A tab that holds no more than what getOrCreateTab wrote does not count as having settings;
    // one further property, set below, is enough.
    EXPECT_FALSE (automation.hasTabWithSettings ("cc"));
    EXPECT_FALSE (automation.hasTabWithSettings ("other"));
    automation.getOrCreateTab ("cc", 3).getTree().setProperty ("tabLabel", "Mod", nullptr);
    EXPECT_TRUE (automation.hasTabWithSettings ("cc"));
}
