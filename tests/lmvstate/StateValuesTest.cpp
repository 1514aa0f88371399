/*
 * Checks the small value types and tree wrappers of the state: how texts become values, which
 * defaults a wrapper adds and how bad input is brought into range. Wrappers write straight into
 * the tree they are given, so the tests set raw properties, go through the wrapper and then look
 * at the tree again. Defaults fill what is missing and leave existing values alone. Unreadable
 * text leads to a fixed fallback, not to an error.
 */
#include <gtest/gtest.h>

#include "products/lmv/state/AutomationTab.h"
#include "products/lmv/state/KeyEditorState.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/PreviewInfo.h"

using namespace lmv;

TEST (StateValues, BpmRangeTexts)
{
    struct Case { const char* text; int low, high; };
    // A range starts at 0 or above and spans at least 20, with the high end giving way: "100,110"
    // becomes 100 to 120, and " 40 , 30" becomes 40 to 60. Text without exactly two parts gives 0
    // to 20, and a part that is no number counts as 0. The low end stops 20 below the largest int,
    // so adding the span can't overflow.
    const Case cases[] = {
        { "100,110", 100, 120 }, { "-5,300", 0, 300 }, { "150", 0, 20 },   { "a,b", 0, 0 + 20 },
        { "0,200", 0, 200 },     { "50,70", 50, 70 },  { "1,2,3", 0, 20 }, { "", 0, 20 },
        { " 40 , 30", 40, 60 },
        { "2147483647,0", 2147483647 - 20, 2147483647 }, { "2147483600,2147483647", 2147483600, 2147483647 },
    };
    for (const auto& c : cases)
    {
        const auto range = BpmRange::fromString (c.text);
        EXPECT_EQ (range.low, c.low) << c.text;
        EXPECT_EQ (range.high, c.high) << c.text;
    }
    // The constructor keeps the same limits as the text form.
    EXPECT_EQ (BpmRange (-10, 5).toString(), "0,20");
    BpmRange assigned;
    assigned = BpmRange (30, 100);
    EXPECT_EQ (assigned.toString(), "30,100");
}

TEST (StateValues, TempoSnapComboIds)
{
    juce::ValueTree tree ("SNAPPING");
    TempoSnap snap (tree);
    struct Case { const char* id; bool enabled; int ticks; const char* back; };
    // Just the exact text "off" disables snapping. "Off" is read as a number, which leaves
    // snapping enabled with 0 ticks, yet it is shown as "off" again. The cases run on one object,
    // so the step after "off" also shows that a number switches snapping back on.
    const Case cases[] = {
        { "off", false, 0, "off" }, { "128", true, 128, "128" }, { "64", true, 64, "64" },
        { "Off", true, 0, "off" },  { "1024", true, 1024, "1024" },
    };
    for (const auto& c : cases)
    {
        snap.setFromComboId (c.id);
        EXPECT_EQ (snap.isEnabled(), c.enabled) << c.id;
        EXPECT_EQ (snap.getTicks(), c.ticks) << c.id;
        EXPECT_EQ (snap.getComboId(), juce::String (c.back)) << c.id;
    }
}

TEST (StateValues, PreviewInfoTexts)
{
    struct Case { const char* text; int barId, pos, dur; };
    // Any JSON object gives a duration of at least 1, even when the field is missing or negative,
    // and other missing fields are 0. Text that is no object, such as an array, a number or broken
    // JSON, gives duration 0, so the two outcomes can be told apart.
    const Case cases[] = {
        { "{\"previewBarId\": 3, \"previewPos\": 128, \"previewDur\": 64}", 3, 128, 64 },
        { "{\"previewBarId\": 3, \"previewPos\": 128}", 3, 128, 1 },
        { "{\"previewDur\": -4}", 0, 0, 1 },
        { "", 0, 0, 0 },
        { "not json", 0, 0, 0 },
        { "[1, 2]", 0, 0, 0 },
        { "42", 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        const auto info = PreviewInfo::fromString (c.text);
        EXPECT_EQ (info.barId, c.barId) << c.text;
        EXPECT_EQ (info.pos, c.pos) << c.text;
        EXPECT_EQ (info.dur, c.dur) << c.text;
    }

    const PreviewInfo info (7, 10, 0);
    EXPECT_EQ (info.dur, 1);
    const auto text = info.toString();
    EXPECT_TRUE (text.contains ("\n"));
    // The order of the keys in the text is part of the format, so it is checked apart from the
    // round trip.
    EXPECT_LT (text.indexOf ("previewBarId"), text.indexOf ("previewPos"));
    EXPECT_LT (text.indexOf ("previewPos"), text.indexOf ("previewDur"));
    EXPECT_EQ (PreviewInfo::fromString (text), info);
}

TEST (StateValues, TempoStateDefaults)
{
    LmvState state (juce::ValueTree ("LMV_STATE"));
    // The first access creates the tree with its defaults; the lines below look at it through the
    // parent.
    auto tempo = state.getTempoState();
    auto tree = state.getTree().getChildWithName ("TEMPO_STATE");
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree["show"].toString(), "");
    EXPECT_EQ (tree["bpmViewRange"].toString(), "0,200");
    EXPECT_EQ (tree["nodeReachShape"].toString(), "J");
    EXPECT_TRUE ((bool) tree["chompMode"]);
    EXPECT_EQ (tree["togglePosition"].toString(), "T");
    const auto snapping = tree.getChildWithName ("SNAPPING");
    ASSERT_TRUE (snapping.isValid());
    EXPECT_TRUE ((bool) snapping["enabled"]);
    EXPECT_EQ ((int) snapping["ticks"], 64);
    EXPECT_EQ (tree.getNumChildren(), 1);
    // An empty show text reads as 0, and "showTempo" further down reads as 1.
    EXPECT_EQ (tempo.getShow(), 0);
    EXPECT_FALSE (state.isWelcomeWizardFinished());

    // A second access keeps what is there and adds nothing.
    tree.setProperty ("show", "showTempo", nullptr);
    tree.setProperty ("nodeReachShape", "R", nullptr);
    EXPECT_EQ (state.getTempoState().getShow(), 1);
    EXPECT_EQ (tree["nodeReachShape"].toString(), "R");
    EXPECT_EQ (state.getTree().getNumChildren(), 1);

    // Without a parent state the wrapper makes its own tree, with the same defaults.
    const LmvTempoState detached;
    EXPECT_EQ (detached.getTree().getType().toString(), "TEMPO_STATE");
    EXPECT_EQ (detached.getTree()["bpmViewRange"].toString(), "0,200");
}

TEST (StateValues, TempoStateRangeAndToggle)
{
    LmvTempoState tempo;
    // Too close to the low end 0, so the high end is raised to 20; the low end doesn't move.
    tempo.setBpmViewRangeHigh (10);
    EXPECT_EQ (tempo.getTree()["bpmViewRange"].toString(), "0,20");
    tempo.setBpmViewRange (60, 180);
    tempo.setBpmViewRangeLow (-5);
    EXPECT_EQ (tempo.getTree()["bpmViewRange"].toString(), "0,180");
    // Moving the low end up pushes the high end along: 170 leaves just 10 up to 180, so it becomes
    // 190.
    tempo.setBpmViewRangeLow (170);
    EXPECT_EQ (tempo.getTree()["bpmViewRange"].toString(), "170,190");
    // Unreadable text has a low end of 0, so setting the high end to 100 repairs the property to
    // "0,100".
    tempo.getTree().setProperty ("bpmViewRange", "garbage", nullptr);
    tempo.setBpmViewRangeHigh (100);
    EXPECT_EQ (tempo.getTree()["bpmViewRange"].toString(), "0,100");

    struct Case { int position; const char* text; int back; };
    // Positions are stored as letters. A position outside 1 to 3 is stored as empty text, which
    // reads back as 1.
    for (const auto& c : { Case { 1, "T", 1 }, Case { 2, "M", 2 }, Case { 3, "B", 3 }, Case { 7, "", 1 }, Case { 0, "", 1 } })
    {
        tempo.setTogglePosition (c.position);
        EXPECT_EQ (tempo.getTree()["togglePosition"].toString(), juce::String (c.text)) << c.position;
        EXPECT_EQ (tempo.getTogglePosition(), c.back) << c.position;
    }
    // The number 2 is none of the stored letters, so it falls back to 1 and is not taken as
    // position 2.
    tempo.getTree().setProperty ("togglePosition", 2, nullptr);
    EXPECT_EQ (tempo.getTogglePosition(), 1);
}

TEST (StateValues, KeyEditorStateDefaults)
{
    juce::ValueTree tree ("KEY_EDITOR_STATE");
    // Set before the wrapper is made, to show that a default doesn't replace an existing value.
    tree.setProperty ("activeTool", "Scissors", nullptr);
    KeyEditorState state (tree);
    EXPECT_TRUE ((bool) tree["openNearMouse"]);
    EXPECT_EQ (tree["activeTool"].toString(), "Scissors");
    // These two get no default, so their absence can still be seen in the tree.
    EXPECT_FALSE (tree.hasProperty ("windowState"));
    EXPECT_FALSE (tree.hasProperty ("globalVerticalZoom"));
    const auto snap = tree.getChildWithName ("SNAP_SETTINGS");
    ASSERT_TRUE (snap.isValid());
    EXPECT_EQ (snap, state.getSnapSettings());
    EXPECT_FALSE ((bool) snap["enabled"]);
    // A missing property would also read as false, so its presence is checked separately.
    EXPECT_TRUE (snap.hasProperty ("enabled"));
    EXPECT_EQ (snap["quantizeValue"].toString(), "Sixteenth");
    // Unlike the snap settings, the camera tree is not made with the wrapper but on the first
    // getCameraState call; later calls return the same node.
    EXPECT_FALSE (tree.getChildWithName ("CAMERA_STATE").isValid());
    const auto camera = state.getCameraState().getTree();
    EXPECT_EQ (camera.getParent(), tree);
    EXPECT_EQ (state.getCameraState().getTree(), camera);

    KeyEditorState fresh (juce::ValueTree ("KEY_EDITOR_STATE"));
    EXPECT_EQ (fresh.getTree()["activeTool"].toString(), "Pointer");
}

TEST (StateValues, AutomationTabConfigUpgrade)
{
    struct Case
    {
        const char* config;
        std::vector<std::pair<const char*, juce::var>> properties;
        std::vector<const char*> absent;
    };
    // The old config text is split into properties. Just "false" in lower case turns show off;
    // "False" and "0" leave it true. Keys are trimmed but not unquoted, so "show" in quotes is an
    // unknown key and is dropped like "other". The controlId stays a text.
    const Case cases[] = {
        { "{show:false, controlId:11, tabLabel:\"Expression\", colorPreset:\"Sky, light\"}",
          { { "show", false }, { "controlId", "11" }, { "tabLabel", "Expression" }, { "colorPreset", "Sky, light" } }, {} },
        { "{\"show\":false, \"controlId\":11}", {}, { "show", "controlId" } },
        { "{show:False}", { { "show", true } }, {} },
        { "{show:0}", { { "show", true } }, {} },
        { "{ show :false, other:1}", { { "show", false } }, { "other" } },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree tab ("TAB");
        tab.setProperty ("config", c.config, nullptr);
        // Wrapping the tab is what does the upgrade. The config property goes away even if nothing
        // in it was usable, so it runs once for a tab.
        AutomationTab wrapped (tab);
        EXPECT_FALSE (tab.hasProperty ("config")) << c.config;
        for (const auto& [name, value] : c.properties)
        {
            EXPECT_TRUE (tab.hasProperty (name)) << c.config << " " << name;
            EXPECT_EQ (tab[name], value) << c.config << " " << name;
        }
        for (const auto* name : c.absent)
            EXPECT_FALSE (tab.hasProperty (name)) << c.config << " " << name;
    }
}

TEST (StateValues, AutomationTabSettings)
{
    juce::ValueTree empty ("TAB");
    // An empty config is removed as well and leaves no settings behind.
    empty.setProperty ("config", "", nullptr);
    const AutomationTab emptyTab (empty);
    EXPECT_FALSE (empty.hasProperty ("config"));
    EXPECT_FALSE (emptyTab.hasSettings());

    juce::ValueTree showOnly ("TAB");
    showOnly.setProperty ("show", true, nullptr);
    // Show alone says nothing about what the tab controls, so it doesn't count; any one of the
    // three names below does.
    EXPECT_FALSE (AutomationTab (showOnly).hasSettings());

    for (const auto* name : { "tabLabel", "controlId", "colorPreset" })
    {
        juce::ValueTree tab ("TAB");
        tab.setProperty (name, "x", nullptr);
        EXPECT_TRUE (AutomationTab (tab).hasSettings()) << name;
    }

    EXPECT_FALSE (AutomationTab (juce::ValueTree()).hasSettings());
    // A tab around an invalid tree must accept calls without effect, and applying a config may not
    // turn it into a valid one.
    AutomationTab invalid { juce::ValueTree() };
    invalid.applyConfig ("{show:true}");
    EXPECT_FALSE (invalid.isValid());

    juce::ValueTree raw ("TAB");
    raw.setProperty ("config", "{tabLabel:Mod}", nullptr);
    // The same upgrade works on a bare tree, with no wrapper made first.
    AutomationTab::migrateConfig (raw);
    EXPECT_EQ (raw["tabLabel"].toString(), "Mod");
    EXPECT_FALSE (raw.hasProperty ("config"));
}
