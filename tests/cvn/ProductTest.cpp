// The harp product: the pedal text and option codecs, the "apply" payload, pedals from the
// trigger's key, and "state.xml".
#include "TestSupport.h"

#include "products/cvn/Corvane.h"
#include "products/cvn/CvnIds.h"
#include "products/cvn/CvnOptionCodecs.h"
#include "products/cvn/Pedaling.h"
#include "products/music/Key.h"

#include <gtest/gtest.h>

// Every case goes through fromString and back through toString, so the expected text shows how the
// input was read. Seven characters of 'b', '-' or '#' are needed. Six ("--bb--"), one unknown
// character ("--bx--b") or a capital 'B' discard the whole text, including its valid part. Text
// after the seventh character is ignored.
TEST (CvnPedaling, TextFormRoundTripsAndMalformedTextsReadAsAllNaturals)
{
    struct Case
    {
        const char* text;
        const char* read;
    };
    for (const auto& c : { Case { "-------", "-------" }, Case { "--bb--b", "--bb--b" }, Case { "#b#b#b#", "#b#b#b#" },
                           Case { "--bb--", "-------" }, Case { "--bx--b", "-------" }, Case { "", "-------" },
                           Case { "--bb--b extra", "--bb--b" }, Case { "B------", "-------" } })
        EXPECT_EQ (cvn::Pedaling::fromString (c.text).toString(), c.read) << c.text;

    // A name that is no pedal, such as "H", changes nothing. F is the fifth character, which fits
    // the harp's pedal order D C B E F G A used by all the texts here.
    cvn::Pedaling p;
    p.setPedal ("H", cvn::pedalSharp);
    p.setPedal ("F", cvn::pedalSharp);
    EXPECT_EQ (p.toString(), "----#--");
    EXPECT_EQ (p.getPedal ("G"), cvn::pedalNatural);
}

TEST (CvnPedaling, OptionCodecsFallBackToFourBeamsAndStraight)
{
    // Matching is exact, case included. Empty or unknown text gives index 2, the four beams, and
    // not index 0.
    for (auto [text, beams] : { std::pair { "Beams2", 0 }, { "Beams3", 1 }, { "Beams4", 2 }, { "Beams5", 3 }, { "", 2 }, { "beams2", 2 } })
        EXPECT_EQ (cvn::beamsFromString (text), beams) << text;
    EXPECT_EQ (cvn::beamsToString (3), "Beams5");
    // The two codecs treat an index out of range differently: beams give an empty text, which
    // reads back as 2, while line types give "Straight".
    EXPECT_EQ (cvn::beamsToString (4), "");
    for (auto [text, type] : { std::pair { "Straight", 0 }, { "Wavy", 1 }, { "Gliss", 2 }, { "gliss", 0 }, { "", 0 } })
        EXPECT_EQ (cvn::lineTypeFromString (text), type) << text;
    EXPECT_EQ (cvn::lineTypeToString (7), "Straight");
}

TEST (CvnPayload, ApplyPayloadHasEveryKeyInOrderWithTextFlagsAndABooleanForAddBeams)
{
    juce::ValueTree state ("STATE");
    // One bad character and an unknown beam count are stored on purpose: the payload must carry
    // the values they are read as, seven naturals and "Beams4", not the raw state text.
    state.setProperty (cvn::ids::pedaling, "--b?--b", nullptr);
    state.setProperty (cvn::ids::beams, "Beams9", nullptr);
    state.setProperty (cvn::ids::noSpellKeepNoteHead, true, nullptr);
    state.setProperty (cvn::ids::lineType, "Wavy", nullptr);
    const auto payload = cvn::Corvane::applyPayload (state);
    // Comparing the serialized text also pins the order of the keys and the type of each value.
    // Properties never set on this state, such as "slur", must appear with their defaults.
    EXPECT_EQ (juce::JSON::toString (payload, true),
               R"({"pedaling": "-------", "spell": "1", "writeGlissWord": "0", "beams": "Beams4", "slur": "1", "lineType": "Wavy", )"
               R"("writePlayback": "1", "noSpellKeepNoteHead": "1", "noSpellFirstNoteBeams": "1", "nonWrittenAddBeams": true})");
    // The default is true, so a stored false must come through as a boolean false and not be taken
    // for a missing value.
    state.setProperty (cvn::ids::nonWrittenAddBeams, false, nullptr);
    EXPECT_TRUE (cvn::Corvane::applyPayload (state)["nonWrittenAddBeams"].isBool());
    EXPECT_FALSE ((bool) cvn::Corvane::applyPayload (state)["nonWrittenAddBeams"]);
}

namespace
{
// The home is a member, so it exists before SetUp runs and outlives the products made in a test
// body. Products made one after another in one test therefore find the state file of the one
// before.
class CvnProduct : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    ov::test::ScopedTempHome home;
};
} // namespace

TEST_F (CvnProduct, TheTriggerSetsThePedalsFromTheKey)
{
    struct Case
    {
        const char* payload;
        const char* pedals;
    };
    // Eb major flattens B, E and A, the third, fourth and seventh pedals: "--bb--b". Eb minor
    // flattens all but F. The empty name follows it, so its product starts from the stored
    // "bbbb-bb" and has to reset the pedals.
    for (const auto& c : { Case { R"({"name": "Eb", "isMajor": true})", "--bb--b" }, Case { R"({"name": "Eb", "isMajor": false})", "bbbb-bb" },
                           Case { R"({"name": "", "isMajor": true})", "-------" }, Case { R"({"name": "F#", "isMajor": true})", "##-####" },
                           // The host's text may go on after the key's name.
                           Case { R"({"name": "Eb major", "isMajor": true})", "--bb--b" },
                           Case { R"({"name": "B major", "isMajor": true})", "##--###" },
                           Case { R"({"name": "F# minor", "isMajor": false})", "-#--##-" } })
    {
        cvn::Corvane product;
        product.openInterface (c.payload);
        EXPECT_EQ (product.getState()[cvn::ids::pedaling].toString(), c.pedals) << c.payload;
        ASSERT_NE (product.getGadget(), nullptr);
    }
}

TEST_F (CvnProduct, AnUnusableTriggerKeepsTheStoredPedals)
{
    // The last is nested far deeper than any payload: it ended the kit in the framework's recursive parser.
    const juce::StringArray payloads { "", "not json", R"({"name": "G#", "isMajor": true})", "[1, 2]", R"({"name": "Atonal", "isMajor": true})",
                                       R"({"name": "Ebb major", "isMajor": true})",
                                       juce::String::repeatedString ("[", 1000000) + juce::String::repeatedString ("]", 1000000) };
    // "Atonal" must not be read as A, nor "Ebb major" as Eb, so what follows the key's name
    // matters. G# major would need an F double sharp, which no pedal text can express.
    for (const auto& payload : payloads)
    {
        cvn::Corvane product;
        // A value other than all naturals, so that keeping the pedals can be told from resetting
        // them.
        product.getState().setProperty (cvn::ids::pedaling, "#------", nullptr);
        product.openInterface (payload);
        EXPECT_EQ (product.getState()[cvn::ids::pedaling].toString(), "#------") << payload.substring (0, 40);
        EXPECT_NE (product.getGadget(), nullptr) << payload.substring (0, 40);
    }
}

TEST_F (CvnProduct, TheStateFileIsWrittenOnCloseAndWhenTheProductGoesWithItsPanelOpen)
{
    {
        cvn::Corvane product;
        product.openInterface ({});
        product.getState().setProperty (cvn::ids::pedaling, "b------", nullptr);
        product.closeGadget();
        EXPECT_EQ (product.getGadget(), nullptr);
    }
    {
        cvn::Corvane product;
        // Read before openInterface: the constructor alone must have loaded the file.
        EXPECT_EQ (product.getState()[cvn::ids::pedaling].toString(), "b------");
        product.openInterface ({});
        // No closeGadget here: leaving the scope destroys the product with its panel open, and
        // that has to write the state before the next one is constructed.
        product.getState().setProperty (cvn::ids::beams, "Beams3", nullptr);
    }
    cvn::Corvane reopened;
    EXPECT_EQ (reopened.getState()[cvn::ids::beams].toString(), "Beams3");
    EXPECT_EQ (reopened.getState()[cvn::ids::pedaling].toString(), "b------");
}
