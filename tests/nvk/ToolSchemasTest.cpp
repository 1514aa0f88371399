/*
 * Checks the JSON schemas that tell the model which tools it can call. A parameter spec becomes a
 * property schema, a command spec wraps its properties in an object schema, and the command table
 * becomes the branches of one execute tool, which is joined by the read tools in a fixed order.
 * Most expectations compare whole JSON lines, so key order and wording count as well as content.
 * The real tools are also run through a strict checker, and the last tests cover lookup and
 * caching.
 */
#include "JsonShape.h"
#include "NvkFixtures.h"

#include "aisim/StrictSchema.h"

#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ToolSchemas.h"

#include <gtest/gtest.h>

#include <thread>

using namespace nvk;
using nvk::test::command;

namespace
{
// A list whose items are objects, to show that the nested object gets the strict form too: its
// properties are listed as required and additional ones are refused.
ParamSpec objectItemsParam()
{
    ParamSpec p;
    p.name = "events";
    p.type = "array";
    p.description = "Events.";
    p.items.itemType = "object";
    p.items.itemProperties = { intParam ("bar", "Bar.", false), stringParam ("text", {}) };
    return p;
}
} // namespace

TEST (ToolSchemas, ParameterSchemas)
{
    auto nullableEnum = stringParam ("where", "Where.");
    nullableEnum.nullable = true;
    nullableEnum.enumValues = { "above", "below" };
    // Starts from a list of integers and swaps the item type, so the allowed values end up on the
    // items and not on the array.
    auto textList = intListParam ("names", {});
    textList.items.itemType = "string";
    textList.items.itemEnum = { "a", "b" };

    struct Case { ParamSpec param; const char* expected; };
    // A nullable parameter gets a type pair such as integer and null, and an empty description
    // leaves the key out altogether.
    const Case cases[] = {
        { intParam ("fromBar", "First bar.", true), R"({"type":["integer","null"],"description":"First bar."})" },
        { intParam ("n", {}, false), R"({"type":"integer"})" },
        { nullableEnum, R"({"type":["string","null"],"description":"Where.","enum":["above","below"]})" },
        { intListParam ("staffNums", "Staves."), R"({"type":"array","description":"Staves.","items":{"type":"integer"}})" },
        { textList, R"({"type":"array","items":{"type":"string","enum":["a","b"]}})" },
        { objectItemsParam(),
          R"({"type":"array","description":"Events.","items":{"type":"object","properties":{"bar":{"type":"integer","description":"Bar."},"text":{"type":"string"}},"required":["bar","text"],"additionalProperties":false}})" },
    };
    for (auto& c : cases)
        EXPECT_EQ (toJsonLine (paramSchema (c.param)), c.expected) << c.param.name;
}

TEST (ToolSchemas, CommandSchemaAddsTypeAndBarNumbering)
{
    auto withBars = command ("deleteBars");
    withBars.params = { intParam ("fromBar", "First bar.", false), intParam ("toBar", {}, true) };
    auto schema = commandSchema (withBars);
    // The single-value enum under type is what tells one command from another. barNumbering is put
    // between it and the command's own parameters. toBar is nullable but still required: the model
    // must send null and may not leave it out.
    EXPECT_EQ (toJsonLine (schema),
               R"({"type":"object","description":"Test command deleteBars.","properties":{"type":{"type":"string","enum":["deleteBars"]},)"
               R"("barNumbering":{"type":"string","description":"How the bar fields of this command are numbered.","enum":["printed","internal"]},)"
               R"("fromBar":{"type":"integer","description":"First bar."},"toBar":{"type":["integer","null"]}},)"
               R"("required":["type","barNumbering","fromBar","toBar"],"additionalProperties":false})");

    auto noBars = withBars;
    // Without bar fields the numbering question has no meaning, so it disappears from required;
    // the parameters themselves stay.
    noBars.usesBars = false;
    EXPECT_EQ (toJsonLine (commandSchema (noBars)["required"]), R"(["type","fromBar","toBar"])");
}

TEST (ToolSchemas, ExecuteToolIsExact)
{
    CommandTable table { command ("goTo") };
    table[0].usesBars = false;
    // The limit of 100 commands appears just as wording in the description, with no schema keyword
    // behind it, so the schema alone does not enforce it.
    EXPECT_EQ (toJsonLine (buildExecuteToolSchema (table)),
               R"({"type":"function","function":{"name":"execute_score_commands","description":"Apply one or more edits, playback or view commands to the active Sibelius score, in order.",)"
               R"("strict":true,"parameters":{"type":"object","properties":{"summary":{"type":"string","description":"One short imperative instruction describing the edit (e.g. 'Delete bars 2-3'), never past tense. Shown to the user before they approve it."},)"
               R"("commands":{"type":"array","description":"At most 100 commands per call.","items":{"anyOf":[{"type":"object","description":"Test command goTo.","properties":{"type":{"type":"string","enum":["goTo"]}},"required":["type"],"additionalProperties":false}]}}},)"
               R"("required":["summary","commands"],"additionalProperties":false}}})");
}

TEST (ToolSchemas, ToolsArrayHasExecuteFirstAndLocalSearchesLast)
{
    CommandTable table { command ("deleteBars"), command ("insertBars"), command ("goTo") };
    auto tools = buildToolDefinitions (table);
    // Three commands still give six tools: the commands share the execute tool as anyOf branches,
    // and the other five are read tools that do not depend on this table.
    ASSERT_EQ (tools.size(), 6);
    const char* names[] = { "execute_score_commands", "getNotes", "getSignatures", "getTextObjects",
                            "searchInstrumentTypes", "searchSibeliusHelp" };
    for (int i = 0; i < 6; ++i)
    {
        auto function = tools[i]["function"];
        EXPECT_EQ (tools[i]["type"].toString(), "function");
        EXPECT_EQ (function["name"].toString(), names[i]);
        EXPECT_TRUE ((bool) function["strict"]);
        // The description belongs to the function, one level up, and is not repeated on its
        // parameters.
        EXPECT_FALSE (function["parameters"].hasProperty ("description"));
        EXPECT_FALSE ((bool) function["parameters"]["additionalProperties"]);
    }
    auto anyOf = tools[0]["function"]["parameters"]["properties"]["commands"]["items"]["anyOf"];
    ASSERT_EQ (anyOf.size(), 3);
    // Branches keep table order, so the third command is the third branch.
    EXPECT_EQ (anyOf[2]["properties"]["type"]["enum"][0].toString(), "goTo");

    EXPECT_EQ (toJsonLine (tools[1]["function"]["parameters"]["required"]), R"(["barNumbering","staffNums","fromBar","toBar"])");
    EXPECT_EQ (toJsonLine (tools[4]["function"]["parameters"]["required"]), R"(["query"])");
    EXPECT_EQ (toJsonLine (tools[2]),
               R"({"type":"function","function":{"name":"getSignatures","description":"Read key signatures, time signatures, bar lengths and tempo marks in a range of bars.","strict":true,)"
               R"("parameters":{"type":"object","properties":{"barNumbering":{"type":"string","description":"How the bar fields are numbered.","enum":["printed","internal"]},)"
               R"("fromBar":{"type":["integer","null"],"description":"First bar. null = the start of the score."},"toBar":{"type":["integer","null"],"description":"Last bar, inclusive. null = the end of the score."}},)"
               R"("required":["barNumbering","fromBar","toBar"],"additionalProperties":false}}})");
    EXPECT_TRUE (findReadTool ("searchSibeliusHelp")->local);
    EXPECT_FALSE (findReadTool ("getNotes")->local);
    // Lookup by name is case-sensitive and gives null for an unknown name, which callers have to
    // check before using the result.
    EXPECT_EQ (findReadTool ("getnotes"), nullptr);
}

// The tools the kit really sends, through the AI stand-in's own checker of what a strict provider
// accepts: the schemas themselves, and arguments a model may send, right and wrong.
TEST (ToolSchemas, TheKitsToolsPassTheStrictCheckerAndTellRightArgumentsFromWrong)
{
    const auto tools = getToolDefinitions();
    ASSERT_GT (tools.size(), 0);
    // An unknown name fails the test at once and yields an empty value, so a renamed tool is
    // reported by name and not just as a puzzling validation error.
    const auto parametersOf = [&tools] (const juce::String& name)
    {
        for (const auto& tool : ov::test::elementsOf (tools))
            if (tool["function"]["name"].toString() == name)
                return tool["function"]["parameters"];
        ADD_FAILURE() << "no tool " << name;
        return juce::var();
    };
    for (const auto& tool : ov::test::elementsOf (tools))
    {
        const auto name = tool["function"]["name"].toString();
        EXPECT_TRUE ((bool) tool["function"]["strict"]) << name;
        // The checker returns a list of problems; joining them shows the complete list in one
        // failure, and an empty text means the schema passed.
        EXPECT_EQ (aisim::StrictSchema::checkStrictness (tool["function"]["parameters"], name).joinIntoString ("\n"), "") << name;
    }

    // An empty error means the arguments must be accepted. Otherwise it is the start of the
    // expected message, which lets a case pin just the place, such as arguments.commands[0], and
    // leave the rest of the wording open.
    struct Case { const char* tool; const char* arguments; const char* error; };
    const Case cases[] = {
        { "getSignatures", R"({"barNumbering":"printed","fromBar":1,"toBar":null})", "" },
        { "getSignatures", R"({"barNumbering":"internal","fromBar":null,"toBar":12})", "" },
        { "getSignatures", R"({"barNumbering":"printed","fromBar":1})", R"(arguments: missing property "toBar")" },
        { "getSignatures", R"({"barNumbering":"printed","fromBar":1,"toBar":2,"staff":1})", R"(arguments: unexpected property "staff")" },
        { "getSignatures", R"({"barNumbering":"bars","fromBar":1,"toBar":2})", "arguments.barNumbering: " },
        { "getSignatures", R"({"barNumbering":"printed","fromBar":1.5,"toBar":2})", "arguments.fromBar: expected integer or null" },
        { "getNotes", R"({"barNumbering":"printed","staffNums":[1,2],"fromBar":3,"toBar":4})", "" },
        { "getNotes", R"({"barNumbering":"printed","staffNums":[1,"2"],"fromBar":3,"toBar":4})", "arguments.staffNums[1]: expected integer" },
        { "getNotes", R"({"barNumbering":"printed","staffNums":1,"fromBar":3,"toBar":4})", "arguments.staffNums: expected array" },
        { "searchInstrumentTypes", R"({"query":"clarinet bb"})", "" },
        { "searchInstrumentTypes", R"({"query":3})", "arguments.query: expected string" },
        { "searchSibeliusHelp", R"({})", R"(arguments: missing property "query")" },
        { "execute_score_commands", R"({"summary":"Do nothing","commands":[]})", "" },
        { "execute_score_commands", R"({"commands":[]})", R"(arguments: missing property "summary")" },
        { "execute_score_commands", R"({"summary":"Go","commands":[{"type":"noSuchCommand"}]})", "arguments.commands[0]" },
    };
    for (const auto& c : cases)
    {
        const auto error = aisim::StrictSchema::validate (juce::JSON::parse (c.arguments), parametersOf (c.tool));
        // Accepted arguments need their own comparison: any text starts with an empty one, so
        // startsWith would let every error through.
        if (juce::String (c.error).isEmpty())
            EXPECT_EQ (error, "") << c.tool << " " << c.arguments;
        else
            EXPECT_TRUE (error.startsWith (c.error)) << c.tool << " " << c.arguments << ": " << error;
    }
}

TEST (ToolSchemas, CommandLookupIsCaseSensitive)
{
    CommandTable table { command ("deleteBars"), command ("deleteObjects") };
    // The result points into the table passed in, so it is valid just as long as that table lives
    // and is not resized.
    EXPECT_EQ (findCommandSpec (table, "deleteObjects"), &table[1]);
    EXPECT_EQ (findCommandSpec (table, "deletebars"), nullptr);
    EXPECT_EQ (findCommandSpec (table, ""), nullptr);
}

TEST (ToolSchemas, CachedValuesAreBuiltOnceAcrossThreads)
{
    const CommandTable* seen[2] {};
    juce::String json[2];
    // Each thread writes to its own slot, and both are joined before the slots are read, so the
    // test adds no race of its own. Equal addresses show that both threads got the same table.
    std::thread a ([&] { seen[0] = &getCommandTable(); json[0] = toJsonLine (getToolDefinitions()); });
    std::thread b ([&] { seen[1] = &getCommandTable(); json[1] = toJsonLine (getToolDefinitions()); });
    a.join();
    b.join();
    EXPECT_EQ (seen[0], seen[1]);
    EXPECT_EQ (json[0], json[1]);
    // Each caller gets its own copy of the cached array.
    auto copy = getToolDefinitions();
    // Copies of a juce::var share the array behind them, so handing out a plain copy of the cached
    // value would let this call empty the cache, and the next size would be 0 instead of 6.
    copy.getArray()->clear();
    EXPECT_EQ (getToolDefinitions().size(), 6);
}
