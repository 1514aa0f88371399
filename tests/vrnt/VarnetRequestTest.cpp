// The "Apply" payload built from the state, the reply and the trigger payload.
#include "TestSupport.h"

#include "products/vrnt/Varnet.h"

#include <gtest/gtest.h>

using vrnt::VrnActionApply;
using vrnt::VrnState;

namespace
{
// One row of the payload test: the properties to store, the action to ask for and the eight values
// the payload must then hold.
struct VarnetPayloadCase
{
    // Printed with a failed check, since all rows run through the same assertions.
    const char* name;
    // Only the properties the row depends on. The others are absent from the tree, so a row also
    // pins the defaults: with nothing stored the payload still says K, C and Major.
    std::vector<std::pair<const char*, const char*>> state;
    VrnActionApply::SubAction subAction;
    // subAction, trWrittenSig, autoPlay, mode, destKeyName, destKeyType, itvType, itvDegree
    std::vector<const char*> expected;
};

// Every value goes in as a string, flags included: "autoPlay" is stored as the text "1", not as a
// bool or a number.
juce::ValueTree varnetStateWith (const std::vector<std::pair<const char*, const char*>>& properties)
{
    juce::ValueTree tree ("STATE");
    for (auto& [key, value] : properties)
        tree.setProperty (key, juce::String (value), nullptr);
    return tree;
}

// Same order as the values in VarnetPayloadCase::expected. The test reads both with one index, so
// a key moved here must be moved in every row too.
const char* const varnetPayloadKeys[] { "subAction", "trWrittenSig", "autoPlay", "mode", "destKeyName", "destKeyType", "itvType", "itvDegree" };
} // namespace

TEST (VarnetRequest, ThePayloadHoldsTheEightKeysInOrderForEachStateAndSubAction)
{
    const VarnetPayloadCase cases[] {
        { "key mode, minor", { { "selectedKey", "A_Major" }, { "knobKeyType", "Minor" } }, VrnActionApply::InsertSignature,
          { "InsertSignature", "0", "0", "K", "A", "Minor", "", "" } },
        { "key mode, no key", {}, VrnActionApply::TransposeMusic, { "TransposeMusic", "0", "0", "K", "C", "Major", "", "" } },
        { "down a minor third", { { "transposingMode", "Interval" }, { "selectedInterval", "-Min3" } }, VrnActionApply::TransposeMusic,
          { "TransposeMusic", "0", "0", "I", "", "", "4", "-2" } },
        { "diminished fifth", { { "transposingMode", "Interval" }, { "selectedInterval", "Dim5" } }, VrnActionApply::TransposeMusic,
          { "TransposeMusic", "0", "0", "I", "", "", "4", "4" } },
        { "no interval", { { "transposingMode", "Interval" }, { "autoPlay", "1" }, { "transposeWrittenSignatures", "1" } },
          VrnActionApply::InsertSignature, { "InsertSignature", "1", "1", "I", "", "", "", "" } },
        { "signature by interval", { { "transposingMode", "Interval" }, { "sourceKey", "F#_Minor" }, { "selectedInterval", "Aug4" } },
          VrnActionApply::InsertSignature, { "InsertSignature", "0", "0", "I", "B#", "", "6", "3" } },
        { "play", { { "selectedKey", "Eb_Major" } }, VrnActionApply::Play, { "Play", "0", "0", "K", "Eb", "Major", "", "" } },
        // A stored diminished third is sent as the minor third the host carries out.
        { "diminished third", { { "transposingMode", "Interval" }, { "selectedInterval", "Dim3" } }, VrnActionApply::TransposeMusic,
          { "TransposeMusic", "0", "0", "I", "", "", "4", "2" } },
        // The host reads degree 0 upward: a unison's way lies in its code. Up an augmented unison
        // and down a diminished one raise the notes, the other two lower them.
        { "augmented unison up", { { "transposingMode", "Interval" }, { "sourceKey", "Eb_Major" }, { "selectedInterval", "Aug1" } },
          VrnActionApply::InsertSignature, { "InsertSignature", "0", "0", "I", "E", "", "6", "0" } },
        { "augmented unison down", { { "transposingMode", "Interval" }, { "sourceKey", "Eb_Major" }, { "selectedInterval", "-Aug1" } },
          VrnActionApply::InsertSignature, { "InsertSignature", "0", "0", "I", "Ebb", "", "4", "0" } },
        { "diminished unison up", { { "transposingMode", "Interval" }, { "selectedInterval", "Dim1" } }, VrnActionApply::TransposeMusic,
          { "TransposeMusic", "0", "0", "I", "", "", "4", "0" } },
        { "diminished unison down", { { "transposingMode", "Interval" }, { "selectedInterval", "-Dim1" } }, VrnActionApply::TransposeMusic,
          { "TransposeMusic", "0", "0", "I", "", "", "6", "0" } },
        { "perfect unison down", { { "transposingMode", "Interval" }, { "selectedInterval", "-Per1" } }, VrnActionApply::TransposeMusic,
          { "TransposeMusic", "0", "0", "I", "", "", "5", "0" } },
    };
    for (const auto& c : cases)
    {
        const auto payload = VrnActionApply::makePayload (c.subAction, VrnState (varnetStateWith (c.state)));
        // Refers into the object that payload holds, so payload must stay in scope while props is
        // used.
        const auto& props = payload.getDynamicObject()->getProperties();
        // Ends the test before the loop can index past a short payload. It also catches a ninth
        // key, which the loop would miss.
        ASSERT_EQ (props.size(), 8) << c.name;
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ (props.getName (i).toString(), varnetPayloadKeys[i]) << c.name;
            // toString() would make the number 4 and the text "4" look alike, so this check alone
            // shows that flags, types and degrees are sent as text.
            EXPECT_TRUE (props.getValueAt (i).isString()) << c.name << ": " << varnetPayloadKeys[i];
            EXPECT_EQ (props.getValueAt (i).toString(), c.expected[(size_t) i]) << c.name << ": " << varnetPayloadKeys[i];
        }
    }
}

// The member order matters: home is built before product and destroyed after it, and state is
// taken from a product that already exists.
class VarnetProduct : public ::testing::Test
{
protected:
    ov::test::ScopedTempHome home;
    vrnt::Varnet product;
    // A ValueTree is a handle to shared data, so the product sees what a test sets here, and the
    // test sees what the product writes.
    juce::ValueTree state = product.getState();
};

// The stored values differ from what the reply would give, so an unwanted write shows. Only
// knobKeyType turns from Minor to Major; unlike a trigger, a reply leaves the selected key and
// interval alone.
TEST_F (VarnetProduct, AReplySetsOnlyTheSourceKeyAndItsMode)
{
    state.setProperty ("selectedKey", "A_Major", nullptr);
    state.setProperty ("knobKeyType", "Minor", nullptr);
    state.setProperty ("transposingMode", "Interval", nullptr);
    state.setProperty ("selectedInterval", "Maj3", nullptr);
    product.applyReply (juce::JSON::parse (R"({"srcKeyName": "D", "srcKeyIsMajor": true})"));
    EXPECT_EQ (state["sourceKey"].toString(), "D_Major");
    EXPECT_EQ (state["knobKeyType"].toString(), "Major");
    EXPECT_EQ (state["selectedKey"].toString(), "A_Major");
    EXPECT_EQ (state["selectedInterval"].toString(), "Maj3");
    EXPECT_EQ (state["transposingMode"].toString(), "Interval");
}

// The replies go to one product in turn and each expects a different key, so an ignored reply
// would leave the previous key and fail. "B" carries no mode word, so its Major cannot come from
// the text.
TEST_F (VarnetProduct, TheHostsKeyTextMayHoldMoreThanTheKeysName)
{
    for (auto [reply, expected] : { std::pair { R"({"srcKeyName": "Eb major", "srcKeyIsMajor": true})", "Eb_Major" },
                                    std::pair { R"({"srcKeyName": "F# minor", "srcKeyIsMajor": false})", "F#_Minor" },
                                    std::pair { R"({"srcKeyName": "B", "srcKeyIsMajor": true})", "B_Major" } })
    {
        product.applyReply (juce::JSON::parse (reply));
        EXPECT_EQ (state["sourceKey"].toString(), expected) << reply;
    }
}

TEST_F (VarnetProduct, ARepliesThatNameNoKeyInTheTablesChangeNothing)
{
    state.setProperty ("sourceKey", "Eb_Major", nullptr);
    for (const auto* reply : { "false", "null", R"({"srcKeyName": "G#", "srcKeyIsMajor": true})", R"({"srcKeyName": "Db", "srcKeyIsMajor": false})",
                               R"({"srcKeyName": "Atonal", "srcKeyIsMajor": true})", "[1, 2]" })
    {
        product.applyReply (juce::JSON::parse (reply));
        EXPECT_EQ (state["sourceKey"].toString(), "Eb_Major") << reply;
        // The mode must not be written ahead of the check on the name, or a refused reply would
        // leave the old key beside a new mode.
        EXPECT_FALSE (state.hasProperty ("knobKeyType")) << reply;
    }
}

// GTEST_SKIP in SetUp keeps the test body from running. The product is already built by then,
// which needs no display; opening its panel does.
class VarnetTrigger : public VarnetProduct
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }
};

// The trigger writes 1 or 0 for the mode and has a comma before its closing brace. Besides the
// source key it sets selectedKey and removes selectedInterval, but keeps lastPressedInterval, from
// which the knob takes the quality of the next interval.
TEST_F (VarnetTrigger, TheTriggerSetsTheSourceAndSelectedKeyAndDropsTheIntervalWithItsTrailingComma)
{
    state.setProperty ("selectedInterval", "Maj3", nullptr);
    state.setProperty ("lastPressedInterval", "Min2", nullptr);
    product.openInterface (R"({"srcKeyName":"Eb","srcKeyIsMajor":1,})");
    EXPECT_EQ (state["sourceKey"].toString(), "Eb_Major");
    EXPECT_EQ (state["selectedKey"].toString(), "Eb_Major");
    EXPECT_EQ (state["knobKeyType"].toString(), "Major");
    EXPECT_FALSE (state.hasProperty ("selectedInterval"));
    EXPECT_EQ (state["lastPressedInterval"].toString(), "Min2");
    ASSERT_NE (product.getGadget(), nullptr);
    EXPECT_TRUE (product.getGadget()->isOnDesktop());
    EXPECT_EQ (product.getGadget()->getWidth(), 250);
    EXPECT_EQ (product.getGadget()->getHeight(), 336);

    // A second trigger updates the tree and leaves the open panel where it is.
    auto* first = product.getGadget();
    // A place set by the test, so a second trigger that positioned the panel anew would be
    // noticed.
    first->setTopLeftPosition (40, 50);
    product.openInterface (R"({"srcKeyName":"F# minor","srcKeyIsMajor":0,})");
    EXPECT_EQ (product.getGadget(), first);
    EXPECT_EQ (first->getScreenPosition(), juce::Point<int> (40, 50));
    EXPECT_EQ (state["sourceKey"].toString(), "F#_Minor");
    EXPECT_EQ (state["knobKeyType"].toString(), "Minor");
}

// All three properties are filled first, to show that a refused payload neither overwrites a key
// nor removes the interval.
TEST_F (VarnetTrigger, ATriggerNamingAKeyOutsideTheTablesChangesNothingStored)
{
    state.setProperty ("sourceKey", "Eb_Major", nullptr);
    state.setProperty ("selectedKey", "G_Major", nullptr);
    state.setProperty ("selectedInterval", "Maj3", nullptr);
    // A text nested far deeper than any payload ended the kit in the framework's recursive parser.
    const auto deep = juce::String::repeatedString ("[", 1000000) + juce::String::repeatedString ("]", 1000000);
    for (const auto& payload : { juce::String (R"({"srcKeyName":"G#","srcKeyIsMajor":1,})"), juce::String (R"({"srcKeyName":"Q","srcKeyIsMajor":0,})"),
                                        juce::String ("not json"), deep })
    {
        // This catches exceptions only. A stack overflow would end the whole test process, so
        // merely getting past this call is part of the check for the deep text.
        EXPECT_NO_THROW (product.openInterface (payload));
        // Cut to 40 characters because the deep payload is two million characters long.
        EXPECT_EQ (state["sourceKey"].toString(), "Eb_Major") << payload.substring (0, 40);
        EXPECT_EQ (state["selectedKey"].toString(), "G_Major") << payload.substring (0, 40);
        EXPECT_EQ (state["selectedInterval"].toString(), "Maj3") << payload.substring (0, 40);
    }
}

// The position travels through the state tree: moving the panel writes x and y, and the next panel
// is placed from them.
TEST_F (VarnetTrigger, MovingThePanelIsRememberedForTheNextOne)
{
    product.openInterface (R"({"srcKeyName":"C","srcKeyIsMajor":1,})");
    ASSERT_NE (product.getGadget(), nullptr);
    product.getGadget()->setTopLeftPosition (123, 77);
    // Read straight after the move with no message loop run in between, so the write has to happen
    // within the move itself.
    EXPECT_EQ ((int) state["x"], 123);
    EXPECT_EQ ((int) state["y"], 77);
    // Needed because a trigger leaves an open panel where it is: without closing, the last check
    // would pass even if x and y were never read.
    product.closeGadget();
    EXPECT_EQ (product.getGadget(), nullptr);
    product.openInterface (R"({"srcKeyName":"C","srcKeyIsMajor":1,})");
    ASSERT_NE (product.getGadget(), nullptr);
    EXPECT_EQ (product.getGadget()->getScreenPosition(), juce::Point<int> (123, 77));
}
