/*
 * Turns command and read tool specs into the JSON tools array for the model. paramSchema and
 * objectSchema translate single parameters and parameter lists, calling each other for lists of
 * objects. Every command becomes one alternative inside the single execute tool, while each read
 * tool becomes a function of its own. The default command table, the read tools and the finished
 * array are cached or fetched through getters, and the overloads taking a table build from the
 * commands they are given.
 */
#include "products/nvk/commands/ToolSchemas.h"

#include "products/nvk/commands/BatchValidation.h"

namespace nvk
{
namespace
{
juce::var textArray (const juce::StringArray& texts)
{
    juce::Array<juce::var> values;
    for (auto& text : texts)
        values.add (text);
    return values;
}

juce::var newObject()
{
    return new juce::DynamicObject();
}

// The description may be empty; paramSchema then leaves the key out.
ParamSpec enumText (const juce::String& name, const juce::String& description, juce::StringArray values)
{
    auto p = stringParam (name, description);
    p.enumValues = std::move (values);
    return p;
}

juce::var functionTool (const juce::String& name, const juce::String& description, const juce::var& parameters)
{
    auto function = newObject();
    function.getDynamicObject()->setProperty ("name", name);
    function.getDynamicObject()->setProperty ("description", description);
    // Strict mode expects every property to be listed as required and no others to be allowed.
    // objectSchema and the execute tool's hand-built parameters both follow that, so an optional
    // value has to be expressed as a nullable type instead of a missing key.
    function.getDynamicObject()->setProperty ("strict", true);
    function.getDynamicObject()->setProperty ("parameters", parameters);
    auto tool = newObject();
    tool.getDynamicObject()->setProperty ("type", "function");
    tool.getDynamicObject()->setProperty ("function", function);
    return tool;
}
} // namespace

juce::var paramSchema (const ParamSpec& param)
{
    auto schema = newObject();
    auto* o = schema.getDynamicObject();
    // A nullable integer gets the type ["integer", "null"], so the model can send null for a key
    // it must not omit.
    if (param.nullable)
        o->setProperty ("type", juce::Array<juce::var> { param.type, "null" });
    else
        o->setProperty ("type", param.type);
    if (param.description.isNotEmpty())
        o->setProperty ("description", param.description);
    if (! param.enumValues.isEmpty())
        o->setProperty ("enum", textArray (param.enumValues));
    if (param.type == "array")
    {
        // Lists of objects go back through objectSchema, which calls paramSchema for each
        // property, so nesting can go deeper without extra code. Simple item types need only their
        // type and an optional enum.
        if (param.items.itemType == "object")
        {
            o->setProperty ("items", objectSchema (param.items.itemProperties, {}));
        }
        else
        {
            auto items = newObject();
            items.getDynamicObject()->setProperty ("type", param.items.itemType);
            if (! param.items.itemEnum.isEmpty())
                items.getDynamicObject()->setProperty ("enum", textArray (param.items.itemEnum));
            o->setProperty ("items", items);
        }
    }
    return schema;
}

juce::var objectSchema (const std::vector<ParamSpec>& params, const juce::String& description)
{
    auto schema = newObject();
    auto* o = schema.getDynamicObject();
    o->setProperty ("type", "object");
    if (description.isNotEmpty())
        o->setProperty ("description", description);
    auto properties = newObject();
    juce::Array<juce::var> required;
    for (auto& param : params)
    {
        properties.getDynamicObject()->setProperty (param.name, paramSchema (param));
        required.add (param.name);
    }
    o->setProperty ("properties", properties);
    // The array is copied into the var here, so the loop has to be finished by now; names added to
    // required afterwards would not reach the schema.
    o->setProperty ("required", required);
    o->setProperty ("additionalProperties", false);
    return schema;
}

juce::var commandSchema (const CommandSpec& command)
{
    // The one-value enum ties this alternative to its command: in the anyOf list, {type: "goTo"}
    // can match only the schema whose type allows "goTo".
    std::vector<ParamSpec> params { enumText ("type", {}, { command.name }) };
    // Added from the flag so that specs need not list it themselves. goTo thus gets type,
    // barNumbering, bar and page, while showPart gets only type and staffNum.
    if (command.usesBars)
        params.push_back (enumText ("barNumbering", "How the bar fields of this command are numbered.",
                                    { "printed", "internal" }));
    params.insert (params.end(), command.params.begin(), command.params.end());
    return objectSchema (params, command.description);
}

juce::var readToolSchema (const ReadToolSpec& tool)
{
    // No type field is needed here, because the function name already identifies the tool.
    std::vector<ParamSpec> params;
    if (tool.usesBars)
        params.push_back (enumText ("barNumbering", "How the bar fields are numbered.", { "printed", "internal" }));
    params.insert (params.end(), tool.params.begin(), tool.params.end());
    return functionTool (tool.name, tool.description, objectSchema (params, {}));
}

juce::var buildExecuteToolSchema (const CommandTable& table)
{
    auto summary = newObject();
    summary.getDynamicObject()->setProperty ("type", "string");
    summary.getDynamicObject()->setProperty (
        "description", "One short imperative instruction describing the edit (e.g. 'Delete bars 2-3'), never "
                       "past tense. Shown to the user before they approve it.");

    juce::Array<juce::var> anyOf;
    // The alternatives follow the order of the table, and all must be added before anyOf is copied
    // into items below.
    for (auto& command : table)
        anyOf.add (commandSchema (command));
    auto items = newObject();
    items.getDynamicObject()->setProperty ("anyOf", anyOf);
    auto commands = newObject();
    commands.getDynamicObject()->setProperty ("type", "array");
    // The number comes from the constant, so the text follows when the limit changes.
    commands.getDynamicObject()->setProperty ("description", "At most " + juce::String (maxBatchCommands) + " commands per call.");
    commands.getDynamicObject()->setProperty ("items", items);

    auto properties = newObject();
    properties.getDynamicObject()->setProperty ("summary", summary);
    properties.getDynamicObject()->setProperty ("commands", commands);

    auto parameters = newObject();
    auto* p = parameters.getDynamicObject();
    p->setProperty ("type", "object");
    p->setProperty ("properties", properties);
    p->setProperty ("required", juce::Array<juce::var> { "summary", "commands" });
    p->setProperty ("additionalProperties", false);
    return functionTool ("execute_score_commands",
                         "Apply one or more edits, playback or view commands to the active Sibelius score, in order.",
                         parameters);
}

juce::var buildExecuteToolSchema()
{
    return buildExecuteToolSchema (getCommandTable());
}

std::vector<ReadToolSpec> buildReadToolTable()
{
    const juce::String staffNumsText = "Staves to read. Empty = the selected staves, or every staff when nothing is selected.";
    // Shared by getNotes and getTextObjects, where null falls back to the selection. getSignatures
    // declares its own pair because null there means the start or the end of the score.
    // barNumbering is not listed for any of them, as readToolSchema adds it.
    auto fromBar = intParam ("fromBar", "First bar. null = the selected bars, or the whole score when nothing is selected.", true);
    auto toBar = intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true);

    std::vector<ReadToolSpec> tools;
    tools.push_back ({ "getNotes",
                       "Read the notes, chords and rests of staves in a range of bars.",
                       { intListParam ("staffNums", staffNumsText + " For \"in the score\" / all staves with a selection, list every staffNum. Example: \"go to the first E in the score\" -> getNotes, then goTo that bar."),
                         fromBar, toBar },
                       true, false });
    tools.push_back ({ "getSignatures",
                       "Read key signatures, time signatures, bar lengths and tempo marks in a range of bars.",
                       { intParam ("fromBar", "First bar. null = the start of the score.", true),
                         intParam ("toBar", "Last bar, inclusive. null = the end of the score.", true) },
                       true, false });
    tools.push_back ({ "getTextObjects",
                       "Read text (tempo, expression, technique, dynamics), lines (hairpins, slurs) and rehearsal marks.",
                       { intListParam ("staffNums", staffNumsText + " System objects (tempo, rehearsal marks) are always included."),
                         fromBar, toBar },
                       true, false });
    tools.push_back ({ "searchInstrumentTypes",
                       "Find Sibelius instrument type identifiers (styleId) for addInstrument and changeInstrument.",
                       { stringParam ("query", "English instrument name words, e.g. \"clarinet bb\", \"piccolo\", \"drum kit\".") },
                       false, true });
    tools.push_back ({ "searchSibeliusHelp",
                       "Find how-to notes for Sibelius 2026 features: Ribbon path, shortcut, steps, what the assistant can do itself, and the Reference Guide page.",
                       { stringParam ("query", "English feature words, e.g. \"keypad layouts\", \"merge voices\", \"flexi-time\".") },
                       false, true });
    return tools;
}

const std::vector<ReadToolSpec>& getReadToolTable()
{
    static const std::vector<ReadToolSpec> tools = buildReadToolTable();
    return tools;
}

const ReadToolSpec* findReadTool (const juce::String& name)
{
    // Looks in the cached table, so the returned pointer stays valid for the whole run. Names must
    // match exactly, including case, and an unknown one gives null.
    for (auto& tool : getReadToolTable())
        if (tool.name == name)
            return &tool;
    return nullptr;
}

juce::var buildToolDefinitions (const CommandTable& table)
{
    juce::Array<juce::var> tools { buildExecuteToolSchema (table) };
    // The read tools come from the cached table whichever commands are passed in, so a different
    // command table changes only the first entry.
    for (auto& tool : getReadToolTable())
        tools.add (readToolSchema (tool));
    return tools;
}

juce::var buildToolDefinitions()
{
    return buildToolDefinitions (getCommandTable());
}

juce::var getToolDefinitions()
{
    static const juce::var tools = buildToolDefinitions();
    // A plain copy of the var would still share the objects inside the array, and a caller setting
    // a property would change the cached tools for everyone. clone copies them in depth.
    return tools.clone();
}
} // namespace nvk
