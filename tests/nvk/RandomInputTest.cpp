#include "JsonGrammar.h"
#include "NvkFixtures.h"
#include "OneLine.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/BatchValidation.h"
#include "products/nvk/commands/GuardRails.h"
#include "products/nvk/commands/HelpNotes.h"
#include "products/nvk/commands/InstrumentTypes.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ObjectCommands.h"
#include "products/nvk/commands/ScoreContext.h"
#include "products/nvk/commands/ScoreTexts.h"
#include "products/nvk/commands/ToolSchemas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <set>

using namespace nvk;

namespace
{
const char* const fieldNames[] = { "type", "fromBar", "toBar", "barNumbering", "staffNums", "at", "fromPosition", "toPosition",
                                   "staffNum", "value", "where", "instrument", "instruments", "staves", "objectKinds" };
// Texts a checker lists, and one it does not.
const char* const listedTexts[] = { "internal", "dynamics", "text", "tiedNotes" };

// Random JSON values leaning towards the shapes checkers meet: small numbers, bar fields, arrays of them.
juce::var randomValue (juce::Random& random, int depth)
{
    switch (random.nextInt (depth > 2 ? 7 : 9))
    {
        case 0: return {};
        case 1: return random.nextBool();
        case 2: return random.nextInt (juce::Range<int> (-3, 14));
        case 3:
        {
            const auto mantissa = random.nextDouble() - 0.3;
            return mantissa * std::pow (10.0, random.nextInt (12) - 4);
        }
        case 4: return juce::String (listedTexts[random.nextInt (juce::numElementsInArray (listedTexts))]);
        case 5:
        {
            // One draw a statement: the compilers take the operands of one expression in other orders.
            const auto character = (juce::juce_wchar) random.nextInt (juce::Range<int> (1, 0x2fff));
            return juce::String::charToString (character) + juce::String (random.nextInt (9));
        }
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
            {
                const auto* name = fieldNames[random.nextInt (juce::numElementsInArray (fieldNames))];
                object->setProperty (name, randomValue (random, depth + 1));
            }
            return object;
        }
    }
}

// Values a command's schema allows, leaning towards what its checks accept: bars and staves of the
// context, positions inside a 4/4 bar, small counts, the listed values of a text.
struct SchemaValues
{
    juce::Random& random;
    int barCount, staffCount;

    int pick (std::initializer_list<int> values) { return *(values.begin() + random.nextInt ((int) values.size())); }

    juce::var integer (const juce::String& name)
    {
        if (name == "bar" || name.endsWith ("Bar"))
            return 1 + random.nextInt (barCount);
        if (name.containsIgnoreCase ("staffnum"))
            return 1 + random.nextInt (staffCount);
        if (name == "voice")
            return 1 + random.nextInt (4);
        if (name == "denominator")
            return pick ({ 2, 4, 8 });
        if (name == "octaves" || name == "interval")
            return random.nextInt (juce::Range<int> (-12, 13));
        return random.nextInt (juce::Range<int> (0, 9));
    }

    juce::var number (const juce::String& name)
    {
        if (name.containsIgnoreCase ("position"))
            return random.nextInt (8) / 2.0;
        if (name == "dx" || name == "dy")
            return random.nextInt (juce::Range<int> (-8, 9)) / 2.0;
        return pick ({ 1, 2, 4, 8 }) / 4.0;
    }

    juce::var text (const juce::String& name)
    {
        static const juce::StringArray pitches { "C4", "E4", "G4", "F#5", "Bb3", "D5" };
        if (name.containsIgnoreCase ("pitch"))
            return pitches[random.nextInt (pitches.size())];
        if (name == "styleId")
        {
            // Instrument types as the model finds them with its search tool.
            static const auto found = instrumentSearchResult ("flute")["matches"];
            return found[random.nextInt (found.size())]["styleId"];
        }
        static const juce::StringArray texts { "Oboe", "Flute", "dolce", "A", "Allegro", "Verse 1", "la" };
        return texts[random.nextInt (texts.size())];
    }

    juce::var value (const juce::String& name, const juce::var& schema)
    {
        const auto type = schema["type"];
        if (type.isArray() && type.getArray()->contains ("null") && random.nextInt (4) == 0)
            return {};
        const auto typeName = type.isArray() ? type[0].toString() : type.toString();
        if (const auto* listed = schema["enum"].getArray(); listed != nullptr && ! listed->isEmpty())
            return listed->getReference (random.nextInt (listed->size()));
        if (typeName == "integer")
            return integer (name);
        if (typeName == "number")
            return number (name);
        if (typeName == "boolean")
            return random.nextBool();
        if (typeName == "string")
            return text (name);
        if (typeName == "array")
        {
            juce::Array<juce::var> items;
            for (int i = 1 + random.nextInt (3); --i >= 0;)
                items.add (value (name, schema["items"]));
            return items;
        }
        if (typeName == "object")
            return object (schema);
        return {};
    }

    juce::var object (const juce::var& schema)
    {
        auto* o = new juce::DynamicObject();
        for (const auto& property : schema["properties"].getDynamicObject()->getProperties())
            o->setProperty (property.name, value (property.name.toString(), property.value));
        return o;
    }
};

/** A command of the real table with values for some of its own parameters, each either random or
    one its schema allows, and some other fields; now and then a name the table does not know. */
juce::var randomCommand (juce::Random& random, const CommandTable& table, SchemaValues& values)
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
            object->setProperty (param.name, random.nextBool() ? randomValue (random, 1) : values.value (param.name, paramSchema (param)));
    return command;
}

bool readsBarOrStaff (const juce::String& name)
{
    return name == "bar" || name.endsWith ("Bar") || name.containsIgnoreCase ("staffnum");
}

/** A field of the command that reads a bar or a staff and that the accepted command kept as given,
    for a near miss just past the context's end; empty when there is none, or when another such
    field is null (a null bar stands for the selection or the whole score, and the others may then
    go unread). */
juce::Identifier boundedField (const juce::var& command, const juce::var& accepted)
{
    juce::Identifier field;
    for (const auto& property : command.getDynamicObject()->getProperties())
    {
        if (! readsBarOrStaff (property.name.toString()))
            continue;
        if (property.value.isVoid())
            return {};
        if (field.isNull() && property.value.isInt() && accepted[property.name] == property.value)
            field = property.name;
    }
    return field;
}

juce::var withField (const juce::var& command, const juce::Identifier& field, const juce::var& value)
{
    auto copy = command.clone();
    // Setting a value the old one equals loosely ([true] and [1]) would keep the old one.
    copy.getDynamicObject()->removeProperty (field);
    copy.getDynamicObject()->setProperty (field, value);
    return copy;
}

struct NearMiss
{
    juce::String what;
    juce::var value;
};

/** A value of another JSON type than the schema's, which no lenient reading takes for one of the
    schema's type: a boolean for a number (not 0 or 1), a list for a text or a switch (not its
    text, nor a true value), a text for a list or an object. */
juce::var ofAnotherType (const juce::String& type)
{
    if (type == "integer" || type == "number")
        return true;
    if (type == "string")
        return juce::Array<juce::var> { "Oboe" };
    if (type == "boolean")
        return juce::Array<juce::var> { true };
    return juce::String ("1");
}

/** Near misses of one field from its schema: a value of another type, null where the schema does
    not allow it, a text outside the listed ones; for a list, an entry of each of those. */
std::vector<NearMiss> schemaMisses (const juce::var& schema)
{
    const auto type = schema["type"];
    const auto typeName = type.isArray() ? type[0].toString() : type.toString();
    std::vector<NearMiss> misses { { "another type", ofAnotherType (typeName) } };
    if (! (type.isArray() && type.getArray()->contains ("null")))
        misses.push_back ({ "null where it is not allowed", {} });
    if (schema["enum"].isArray())
        misses.push_back ({ "a value outside the listed ones", "unlisted" });
    if (typeName == "array")
    {
        const auto items = schema["items"];
        misses.push_back ({ "a null entry", juce::Array<juce::var> { juce::var() } });
        misses.push_back ({ "an entry of another type", juce::Array<juce::var> { ofAnotherType (items["type"].toString()) } });
        if (items["enum"].isArray())
            misses.push_back ({ "an entry outside the listed ones", juce::Array<juce::var> { items["enum"][0], "unlisted" } });
    }
    return misses;
}

/** Bounds of numbers that neither the schema nor the score states, as the command's description
    gives them to the model. */
std::optional<juce::Range<int>> statedBound (const juce::String& command, const juce::String& field)
{
    if (command == "setBarNumber" && field == "number")
        return juce::Range<int> (1, 99999);
    return std::nullopt;
}

// Exactly one message on failure, none on success.
void expectOneOutcome (bool ok, const juce::String& error, const juce::String& input)
{
    EXPECT_EQ (ok, error.isEmpty()) << input;
    EXPECT_FALSE (error.containsChar ('\n')) << input;
}

juce::var checkerContext()
{
    auto ctx = test::context ({ test::staff (1, 1, "Flute"), test::staff (2, 2, "Piano"), test::staff (3, 2, "Piano"),
                                test::staff (4, 2, "Piano", true, 2, 3) },
                              6, { "1", "2", "2", "3", "12a", "4" });
    labelContext (ctx);
    return ctx;
}
} // namespace

TEST (RandomInput, CheckersGiveSuccessOrOneMessage)
{
    juce::Random random (20261213);
    auto ctx = checkerContext();
    const auto& table = getCommandTable();
    SchemaValues values { random, 6, 4 };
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
        const juce::StringArray someKinds { "dynamics", "text" };
        juce::StringArray kinds;
        check (readObjectKinds (args, "objectKinds", someKinds, kinds, error));
        for (const auto& kind : kinds)
            EXPECT_TRUE (someKinds.contains (kind)) << "an unknown object kind was read: " << kind << " in " << input;
        isConsecutiveRun (args["staffNums"]);
        staffListText (ctx, args["staffNums"], "x");
        parsePitch (args["value"].toString(), a, b);
        const auto diatonic = random.nextInt (juce::Range<int> (-200, 200));
        pitchName (diatonic, random.nextInt (juce::Range<int> (-20, 100)));

        juce::Array<juce::var> batch;
        for (int i = 1 + random.nextInt (4); --i >= 0;)
            batch.add (randomCommand (random, table, values));
        const auto commands = random.nextInt (10) == 0 ? randomValue (random, 1) : juce::var (batch);
        const auto batchText = toJsonLine (commands);
        auto result = validateCommandBatch (commands, ctx);
        // A refusal names the command it stopped at, or the batch's own fault; an acceptance keeps every command.
        if (result.ok)
            EXPECT_EQ (result.commands.size(), commands.size()) << batchText;
        else
            EXPECT_TRUE (result.error.startsWith ("Command ") || result.error.startsWith ("The AI did not return any command")
                         || result.error.startsWith ("moveInstrument renumbers"))
                << result.error << "\n" << batchText;
        EXPECT_FALSE (result.error.containsChar ('\n')) << batchText;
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

// Every command, fed inputs generated from its own schema (the one the model is given), accepts some
// of them and comes back as a command of the table with a one-line description. Each near miss of an
// accepted command is refused with one message that names the command: in every field, a value of
// another type, null where the schema does not allow it, a value outside the listed ones; a bar or
// staff past the score's end and a number past the bound its description states.
TEST (RandomInput, EveryCommandAcceptsInputsOfItsOwnSchemaAndRefusesNearMisses)
{
    juce::Random random (20261216);
    constexpr int barCount = 6, staffCount = 4;
    // The same score without a selection and with a passage selected (some commands need one).
    juce::var contexts[2];
    for (auto& ctx : contexts)
    {
        ctx = test::context ({ test::staff (1, 1, "Flute"), test::staff (2, 2, "Piano"), test::staff (3, 2, "Piano"),
                               test::staff (4, 4, "Violoncello") },
                             barCount);
        labelContext (ctx);
    }
    contexts[1].getDynamicObject()->setProperty ("selection", test::json ("{'isPassage': true, 'firstBar': 2, 'lastBar': 3, 'staffNums': [1, 2]}"));
    SchemaValues values { random, barCount, staffCount };
    const auto& table = getCommandTable();
    ASSERT_EQ (table.size(), 50u);
    juce::StringArray neverAccepted, nearMissesTried;

    for (const auto& spec : table)
    {
        SCOPED_TRACE (spec.name.toStdString());
        const auto schema = commandSchema (spec);
        int accepted = 0;
        juce::String lastError;
        for (int round = 0; round < 400 && accepted < 20; ++round)
        {
            auto command = values.object (schema);
            if (spec.usesBars)
                command.getDynamicObject()->setProperty ("barNumbering", "internal");
            const auto input = toJsonLine (command);
            const auto& ctx = contexts[round % 2];
            const auto result = validateCommandBatch (juce::Array<juce::var> { command }, ctx);
            if (! result.ok)
            {
                EXPECT_TRUE (result.error.startsWith ("Command 1 (" + spec.name + "): ")) << result.error;
                EXPECT_FALSE (result.error.containsChar ('\n')) << result.error;
                lastError = result.error;
                continue;
            }
            ++accepted;
            ASSERT_EQ (result.commands.size(), 1) << input;
            const auto& normalised = result.commands.getReference (0);
            // A command may come back as another of the table (removing an instrument's only staff
            // removes the instrument), never as one the host plug-in does not know.
            EXPECT_NE (findCommandSpec (normalised["type"].toString()), nullptr) << input << " -> " << toJsonLine (normalised);
            const auto description = describeCommand (normalised, ctx);
            EXPECT_TRUE (description.isNotEmpty() && ! description.containsChar ('\n')) << input << " -> " << description;

            const auto expectRefused = [&] (const juce::Identifier& field, const juce::String& what, const juce::var& value)
            {
                const auto miss = withField (command, field, value);
                const auto refused = validateCommandBatch (juce::Array<juce::var> { miss }, ctx);
                EXPECT_FALSE (refused.ok) << field.toString() << ", " << what << ": " << toJsonLine (miss) << " was accepted as "
                                          << toJsonLine (refused.commands);
                EXPECT_TRUE (refused.error.startsWith ("Command 1 (" + spec.name + "): ")) << what << ": " << refused.error;
                EXPECT_FALSE (refused.error.containsChar ('\n')) << refused.error;
                nearMissesTried.addIfNotAlreadyThere (spec.name + "." + field.toString() + ": " + what);
            };
            // A value the schema does not allow is refused, or ignored as if the field were left out
            // (the command's default); it is never read as another value.
            const auto expectRefusedOrIgnored = [&] (const juce::Identifier& field, const juce::String& what, const juce::var& value)
            {
                auto leftOut = command.clone();
                leftOut.getDynamicObject()->removeProperty (field);
                const auto withoutField = validateCommandBatch (juce::Array<juce::var> { leftOut }, ctx);
                if (! withoutField.ok)
                    return expectRefused (field, what, value);
                const auto miss = withField (command, field, value);
                const auto result = validateCommandBatch (juce::Array<juce::var> { miss }, ctx);
                if (result.ok)
                    EXPECT_EQ (toJsonLine (result.commands), toJsonLine (withoutField.commands))
                        << field.toString() << ", " << what << ": " << toJsonLine (miss) << " was read as another value";
                else
                    EXPECT_TRUE (result.error.startsWith ("Command 1 (" + spec.name + "): ") && ! result.error.containsChar ('\n'))
                        << what << ": " << result.error;
                nearMissesTried.addIfNotAlreadyThere (spec.name + "." + field.toString() + ": " + what);
            };
            if (const auto field = boundedField (command, normalised); ! field.isNull())
                expectRefused (field, "a bar or staff past the score's end",
                               (field.toString().containsIgnoreCase ("staffnum") ? staffCount : barCount) + 1);
            for (const auto& property : schema["properties"].getDynamicObject()->getProperties())
            {
                if (property.name.toString() == "type")
                    continue;
                for (const auto& miss : schemaMisses (property.value))
                    expectRefusedOrIgnored (property.name, miss.what, miss.value);
                if (const auto bound = statedBound (spec.name, property.name.toString()))
                {
                    expectRefused (property.name, "a number below its bound", bound->getStart() - 1);
                    expectRefused (property.name, "a number past its bound", bound->getEnd() + 1);
                }
            }
        }
        if (accepted == 0)
            neverAccepted.add (spec.name + ": " + lastError);
    }
    EXPECT_TRUE (neverAccepted.isEmpty()) << neverAccepted.joinIntoString ("\n");
    std::cout << "RandomInput: " << (table.size() - (size_t) neverAccepted.size()) << " of " << table.size()
              << " commands accepted generated input; " << nearMissesTried.size() << " kinds of near miss refused on their fields"
              << std::endl;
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

// The model's text in every field of every command, and as a command's name, with a line break,
// control characters (C0, DEL, C1's next line) and a quote: a refusal shows it escaped, on one line.
TEST (RandomInput, ARefusalShowsTheModelsTextEscaped)
{
    const auto ctx = checkerContext();
    const auto given = juce::String ("x\n\a") + juce::juce_wchar (0x7f) + juce::juce_wchar (0x85) + "\"y";
    const auto isControl = [] (juce::juce_wchar c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); };
    int showsIt = 0;
    const auto expectShownEscaped = [&] (const juce::var& command)
    {
        const auto result = validateCommandBatch (juce::Array<juce::var> { command }, ctx);
        auto shown = result.error.getCharPointer();
        bool raw = false;
        while (! shown.isEmpty())
            raw = isControl (shown.getAndAdvance()) || raw;
        EXPECT_FALSE (raw) << toJsonLine (command) << ": " << toJsonLine (result.error);
        showsIt += result.error.contains (R"("x\n\u0007\u007f\u0085\"y")") ? 1 : 0;
    };
    for (const auto& spec : getCommandTable())
        for (const auto& param : spec.params)
        {
            auto* command = new juce::DynamicObject();
            command->setProperty ("type", spec.name);
            command->setProperty (param.name, given);
            expectShownEscaped (command);
        }
    auto* unknown = new juce::DynamicObject();
    unknown->setProperty ("type", given);
    expectShownEscaped (unknown);
    EXPECT_GT (showsIt, 10);
}

// The same text in every field of every command, as the proposal's list describes it: one line each.
TEST (RandomInput, ADescriptionShowsTheModelsTextOnOneLine)
{
    const auto ctx = checkerContext();
    const auto given = juce::String ("x\n\a") + juce::juce_wchar (0x7f) + juce::juce_wchar (0x85) + juce::juce_wchar (0x2028) + "\"y";
    for (const auto& spec : getCommandTable())
    {
        auto* command = new juce::DynamicObject();
        command->setProperty ("type", spec.name);
        for (const auto& param : spec.params)
            command->setProperty (param.name, given);
        const auto described = describeCommand (command, ctx);
        EXPECT_EQ (ov::test::firstLineBreak (described), juce::String()) << spec.name << ": " << toJsonLine (described);
    }
}

// A description says what goes where: a long text for every staff of an orchestra keeps its place, and
// what was escaped for the line is not cut in the middle of an escape.
TEST (RandomInput, ALongDescriptionKeepsWhereItGoes)
{
    juce::Array<juce::var> staves;
    for (int n = 1; n <= 32; ++n)
        staves.add (test::staff (n, n, "Violin " + juce::String (n) + " (desk " + juce::String ((n + 1) / 2) + ")"));
    auto ctx = test::context (staves, 6, { "1", "2", "3", "4", "5", "6" });
    labelContext (ctx);
    juce::var all;
    for (int n = 1; n <= 32; ++n)
        all.append (n);
    const auto text = juce::String::repeatedString ("sul tasto\n", 20);
    auto* command = new juce::DynamicObject();
    command->setProperty ("type", "addText");
    command->setProperty ("kind", "technique");
    command->setProperty ("text", text);
    command->setProperty ("staffNums", all);
    command->setProperty ("bar", 5);
    command->setProperty ("pos", 0);
    const auto described = describeCommand (command, ctx);
    EXPECT_EQ (ov::test::firstLineBreak (described), juce::String()) << toJsonLine (described);
    EXPECT_TRUE (described.contains (quoted (text, utils::shownLineLength))) << toJsonLine (described);
    EXPECT_TRUE (described.contains ("Violin 32 (desk 16)")) << toJsonLine (described);
    EXPECT_TRUE (described.endsWith (" at bar 5")) << toJsonLine (described);
}
