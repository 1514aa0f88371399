#include "JsonGrammar.h"
#include "NvkFixtures.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/BatchValidation.h"
#include "products/nvk/commands/GuardRails.h"
#include "products/nvk/commands/HelpNotes.h"
#include "products/nvk/commands/InstrumentTypes.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ScoreContext.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <gtest/gtest.h>

using namespace nvk;

namespace
{
const char* const fieldNames[] = { "type", "fromBar", "toBar", "barNumbering", "staffNums", "at", "fromPosition",
                                   "toPosition", "staffNum", "value", "where", "instrument", "instruments", "staves" };

// Random JSON values leaning towards the shapes checkers meet: small numbers, bar fields, arrays of them.
juce::var randomValue (juce::Random& random, int depth)
{
    switch (random.nextInt (depth > 2 ? 7 : 9))
    {
        case 0: return {};
        case 1: return random.nextBool();
        case 2: return random.nextInt (juce::Range<int> (-3, 14));
        case 3: return (random.nextDouble() - 0.3) * std::pow (10.0, random.nextInt (12) - 4);
        case 4: return juce::String ("internal");
        case 5: return juce::String::charToString ((juce::juce_wchar) random.nextInt (juce::Range<int> (1, 0x2fff)))
                       + juce::String (random.nextInt (9));
        case 6: return random.nextBool() ? juce::var (std::numeric_limits<juce::int64>::max()) : juce::var (-1e300);
        case 7:
        {
            juce::Array<juce::var> items;
            for (int i = random.nextInt (5); --i >= 0;)
                items.add (randomValue (random, depth + 1));
            return items;
        }
        default:
        {
            auto* object = new juce::DynamicObject();
            for (int i = random.nextInt (6); --i >= 0;)
                object->setProperty (fieldNames[random.nextInt (juce::numElementsInArray (fieldNames))],
                                     randomValue (random, depth + 1));
            return object;
        }
    }
}

// Exactly one message on failure, none on success.
void expectOneOutcome (bool ok, const juce::String& error, const juce::String& input)
{
    EXPECT_EQ (ok, error.isEmpty()) << input;
    EXPECT_FALSE (error.containsChar ('\n')) << input;
}
} // namespace

TEST (RandomInput, CheckersGiveSuccessOrOneMessage)
{
    juce::Random random (20261213);
    auto ctx = test::context ({ test::staff (1, 1, "Flute"), test::staff (2, 2, "Piano"), test::staff (3, 2, "Piano"),
                                test::staff (4, 2, "Piano", true, 2, 3) },
                              6, { "1", "2", "2", "3", "12a", "4" });
    labelContext (ctx);
    CommandTable table { test::command ("goTo"), test::command ("moveInstrument"), test::command ("failing", "no") };

    for (int round = 0; round < 3000; ++round)
    {
        auto args = randomValue (random, 0);
        auto input = toJsonLine (args);
        int a = 0, b = 0, c = 0;
        juce::int64 length = 0;
        juce::Array<int> staves;
        juce::String error;

        auto check = [&] (bool ok) { expectOneOutcome (ok, error, input); error = {}; };
        check (barFromArg (args, "fromBar", ctx, a, error));
        check (requireBar (args, "toBar", ctx, a, error));
        check (resolveBarRange (args, ctx, random.nextBool(), a, b, error));
        check (resolveBarRangeOrSelection (args, ctx, a, b, error));
        check (checkStaffExists (args, ctx, staves, error, "staffNums"));
        check (resolveStaffNums (args, ctx, staves, error));
        check (readStaffNum (args, "staffNum", ctx, a, error));
        check (checkPositionInBar (args, "at", ctx, random.nextInt (8), a, error));
        check (resolveSpan (args, ctx, a, b, c, length, error));
        isConsecutiveRun (args["staffNums"]);
        staffListText (ctx, args["staffNums"], "x");
        parsePitch (args["value"].toString(), a, b);
        pitchName (random.nextInt (juce::Range<int> (-200, 200)), random.nextInt (juce::Range<int> (-20, 100)));

        auto commands = random.nextBool() ? randomValue (random, 1) : juce::var (juce::Array<juce::var> { args });
        auto result = validateCommandBatch (commands, ctx, table);
        expectOneOutcome (result.ok, result.error, input);
        checkRequestIntent (result.commands, input, input, ctx);
        if (auto* list = commands.getArray())
        {
            needsConfirmation (*list, table);
            changesScore (*list, table);
        }
    }
}

TEST (RandomInput, ContextFunctionsAcceptAnyValue)
{
    juce::Random random (7);
    for (int round = 0; round < 2000; ++round)
    {
        auto* object = new juce::DynamicObject();
        for (auto* field : { "barCount", "printedBars", "barLengths", "staffList", "barlineGroups", "selection" })
            if (random.nextBool())
                object->setProperty (field, randomValue (random, 1));
        juce::var ctx (object);
        auto copy = ctx.clone();
        labelContext (ctx);
        toJsonLine (buildPromptContext (ctx));
        toJsonLine (summarizeContextForLog (ctx));
        describeStaffChanges (copy, ctx);
        describeBarlineChanges (copy, ctx);
        // Huge numbers are written out in full, so the check reads the grammar, not the values.
        auto text = toJsonLine (ctx);
        EXPECT_TRUE (test::isJsonText (text)) << text;
    }
}

TEST (RandomInput, LocalSearchesAnswerAnyQuery)
{
    juce::Random random (99);
    for (int round = 0; round < 300; ++round)
    {
        auto query = valueText (randomValue (random, 2));
        auto types = instrumentSearchResult (query);
        EXPECT_EQ (types["matches"].size() == 0, types.hasProperty ("hint")) << query;
        EXPECT_LE (types["matches"].size(), 15);
        auto notes = helpSearchResult (query);
        EXPECT_EQ (notes["notes"].size() == 0, notes.hasProperty ("hint")) << query;
        EXPECT_LE (notes["notes"].size(), 3);
    }
}
