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

#include <set>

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

/** A command of the real table with random values for some of its own parameters and some other
    fields; now and then a name the table does not know. */
juce::var randomCommand (juce::Random& random, const CommandTable& table)
{
    auto command = randomValue (random, 2);
    if (command.getDynamicObject() == nullptr)
        command = new juce::DynamicObject();
    auto* object = command.getDynamicObject();
    if (random.nextInt (20) == 0)
        return command;
    const auto& spec = table[(size_t) random.nextInt ((int) table.size())];
    object->setProperty ("type", spec.name);
    if (spec.usesBars && random.nextBool())
        object->setProperty ("barNumbering", random.nextBool() ? "internal" : "printed");
    for (const auto& param : spec.params)
        if (random.nextInt (4) != 0)
            object->setProperty (param.name, randomValue (random, 1));
    return command;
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
    const auto& table = getCommandTable();
    std::set<juce::String> passed;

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

        juce::Array<juce::var> batch;
        for (int i = 1 + random.nextInt (4); --i >= 0;)
            batch.add (randomCommand (random, table));
        const auto commands = random.nextInt (10) == 0 ? randomValue (random, 1) : juce::var (batch);
        const auto batchText = toJsonLine (commands);
        auto result = validateCommandBatch (commands, ctx);
        expectOneOutcome (result.ok, result.error, batchText);
        for (const auto& command : result.commands)
        {
            passed.insert (command["type"].toString());
            EXPECT_TRUE (describeCommand (command, ctx).isNotEmpty()) << batchText;
        }
        checkRequestIntent (result.commands, input, input, ctx);
        if (auto* list = commands.getArray())
        {
            needsConfirmation (*list);
            changesScore (*list);
        }
    }
    // The rounds reach far enough to pass commands of many kinds, not only fail at their first check.
    EXPECT_GE (passed.size(), 15u);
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
