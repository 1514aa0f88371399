/*
 * Feeds damaged frames to the score reader and the reply appliers, which must get through them
 * without a crash. One test changes the parsed frame through Mutator, another swaps characters in
 * the text before parsing, and the last reads an undamaged frame and counts what arrives. Seeds
 * are fixed, so a failing round can be repeated. The score is kept from round to round, so each
 * frame meets whatever the earlier ones left behind.
 */
#include "FrameFixture.h"
#include "ScoreFrameGenerator.h"

#include "products/lmv/model/Bar.h"
#include "products/lmv/model/HostReplyAppliers.h"
#include "products/lmv/model/Staff.h"

using namespace lmv;

namespace
{
/** Replaces, removes or duplicates parts of a parsed frame at random, keeping objects shared. */
struct Mutator
{
    // The test also draws its number of mutations from here, so one seed settles the whole run.
    juce::Random random;

    // Returns one of ten kinds of value, among them void, NaN, an empty object, integers and
    // doubles beyond the 32-bit range, and text full of escapes and separators.
    juce::var randomValue()
    {
        switch (random.nextInt (10))
        {
            case 0: return {};
            case 1: return random.nextBool();
            case 2: return random.nextInt (2000) - 1000;
            case 3: return (juce::int64) random.nextInt64();
            case 4: return random.nextDouble() * 1.0e12 - 5.0e11;
            case 5:
            {
                // One draw a statement: the compilers take the operands of one expression in other orders.
                const auto first = random.nextInt (300);
                // Shaped like a controller command, but with a controller of 0 to 299 and a value
                // of -100 to 199, so both can leave the range 0 to 127.
                return juce::String ("~C") + juce::String (first) + "," + juce::String (random.nextInt (300) - 100);
            }
            case 6: return juce::Array<juce::var> { juce::var (1), juce::var ("x") };
            case 7: return new juce::DynamicObject();
            case 8: return std::numeric_limits<double>::quiet_NaN();
            default: return juce::String::repeatedString ("\\'", random.nextInt (4)) + "|:%";
        }
    }

    // Picks one entry of an object or array and replaces it, removes it, duplicates it (arrays
    // only) or goes down into it. Below depth 6 it always replaces, which ends the recursion. A
    // plain value reached by going down is left as it is, so a call may change nothing.
    void mutate (juce::var& value, int depth)
    {
        if (auto* object = value.getDynamicObject())
        {
            auto& props = object->getProperties();
            if (props.isEmpty())
                return;
            const int i = random.nextInt (props.size());
            // A copy of the name, because setting or removing the property changes the set it
            // comes from.
            const auto name = props.getName (i);
            const int action = depth > 6 ? 0 : random.nextInt (4);
            if (action == 0)
                object->setProperty (name, randomValue());
            else if (action == 1)
                object->removeProperty (name);
            else
            {
                auto child = object->getProperty (name);
                mutate (child, depth + 1);
                object->setProperty (name, child);
            }
        }
        else if (auto* array = value.getArray())
        {
            if (array->isEmpty())
                return;
            const int i = random.nextInt (array->size());
            const int action = depth > 6 ? 0 : random.nextInt (4);
            if (action == 0)
                array->set (i, randomValue());
            else if (action == 1)
                array->remove (i);
            else if (action == 2)
            {
                // Taken out first, because adding can move the array's storage while a reference
                // into it is still in use.
                const auto copy = (*array)[i];
                array->add (copy);
            }
            else
                mutate (array->getReference (i), depth + 1);
        }
    }
};

// Compares ids only, and lets equal neighbours and an empty list pass.
bool barListIsSortedWithGlobalPositions (Score& score)
{
    int previousId = std::numeric_limits<int>::min();
    for (const auto& barTree : score.getBarList())
    {
        const Bar bar (barTree);
        if (bar.getId() < previousId)
            return false;
        previousId = bar.getId();
    }
    return true;
}
} // namespace

TEST_F (FrameFixture, MutatedFramesNeverCrashTheReader)
{
    ov::test::FrameShape shape;
    shape.bars = 3;
    const auto text = ov::test::generateScoreFrame (shape, 7);
    Mutator mutator { juce::Random (20261213) };
    for (int round = 0; round < 1500; ++round)
    {
        // Parsed anew each round, so mutations do not pile up in the frame.
        auto frame = juce::JSON::parse (text);
        ASSERT_TRUE (frame.isObject());
        // Runs 1 to 8 times.
        for (int m = 1 + mutator.random.nextInt (8); --m >= 0;)
            mutator.mutate (frame, 0);
        // The result is ignored, since a mutated frame may rightly be refused; what counts is the
        // state of the bar list afterwards.
        reader.read (frame, (unsigned) (round % 2));
        // The appliers get the same mutated frame with an empty callback, which they must be able
        // to do without.
        applyTempoCurveEditReply (frame, score, {});
        applyHitPointListReply (frame, score, {});
        ASSERT_TRUE (barListIsSortedWithGlobalPositions (score)) << round;
    }
}

TEST_F (FrameFixture, DamagedFrameTextsNeverCrashTheReader)
{
    ov::test::FrameShape shape;
    shape.bars = 2;
    shape.staves = 1;
    const auto text = ov::test::generateScoreFrame (shape, 3);
    juce::Random random (42);
    for (int round = 0; round < 500; ++round)
    {
        auto damaged = text;
        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
        {
            const int at = random.nextInt (damaged.length());
            // No "-" or quote: the framework's JSON parser asserts (debug builds only) on a minus sign
            // without digits and on an empty key.
            static const juce::String alphabet ("{}[],:019.e\\ntfa");
            const auto replacement = alphabet[random.nextInt (alphabet.length())];
            // One character replaces one, so the text keeps its length.
            damaged = damaged.replaceSection (at, 1, juce::String::charToString (replacement));
        }
        juce::var parsed;
        if (juce::JSON::parse (damaged, parsed).wasOk())
            reader.read (parsed, ScoreReader::fullRead);
        // Passed as plain text even when it did not parse, because this applier also parses text
        // itself.
        applyTempoCurveEditReply (juce::var (damaged), score, {});
    }
    SUCCEED();
}

TEST_F (FrameFixture, GeneratedFrameReadsWhole)
{
    ov::test::FrameShape shape;
    const auto frame = json (ov::test::generateScoreFrame (shape).toRawUTF8());
    ASSERT_TRUE (reader.read (frame, ScoreReader::fullRead));
    EXPECT_EQ (score.getBarList().getNumChildren(), shape.bars);
    EXPECT_EQ (score.getTrackList().getNumChildren(), shape.staves);
    EXPECT_EQ (score.title, "Generated's score");
    const Staff first (score.findStaff (1));
    // Four bars of 4 * 3 chord notes and 1 phantom note make 52; each pair of phantom commands
    // counts as one note.
    EXPECT_EQ (first.findNoteList().getNumChildren(), shape.bars * (shape.chordsPerBar * shape.notesPerChord + shape.phantomNotesPerBar));
}
