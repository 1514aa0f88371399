/*
 * Builds the records that describe commands and their parameters. The parameter builders start
 * from one helper that sets name, type and description, then add what their kind needs and leave
 * the other fields at the defaults of the struct. makeCommandSpec does the same for a whole
 * command, and withoutBatch fits a simpler check to the validator type.
 */
#include "products/nvk/commands/CommandSpec.h"

namespace nvk
{
namespace
{
// The type is one of the JSON Schema type names, which is why whole numbers are "integer" and
// lists are "array".
ParamSpec param (const juce::String& name, const char* type, const juce::String& description)
{
    ParamSpec p;
    p.name = name;
    p.type = type;
    p.description = description;
    return p;
}
} // namespace

ParamSpec intParam (const juce::String& name, const juce::String& description, bool nullable)
{
    auto p = param (name, "integer", description);
    p.nullable = nullable;
    return p;
}

ParamSpec intListParam (const juce::String& name, const juce::String& description)
{
    auto p = param (name, "array", description);
    p.items.itemType = "integer";
    return p;
}

ParamSpec numberParam (const juce::String& name, const juce::String& description)
{
    return param (name, "number", description);
}

ParamSpec positionParam (const juce::String& name, const juce::String& description)
{
    // Only nullable sets this apart from numberParam; the type stays "number", so fractions of a
    // quarter note are allowed.
    auto p = numberParam (name, description);
    p.nullable = true;
    return p;
}

ParamSpec stringParam (const juce::String& name, const juce::String& description)
{
    return param (name, "string", description);
}

ParamSpec objectListParam (const juce::String& name, const juce::String& description, std::vector<ParamSpec> properties)
{
    auto p = param (name, "array", description);
    p.items.itemType = "object";
    // The properties come in by value and are moved on, which saves a second copy of the nested
    // list.
    p.items.itemProperties = std::move (properties);
    return p;
}

ParamSpec textListParam (const juce::String& name, const juce::String& description, const juce::StringArray& values)
{
    auto p = param (name, "array", description);
    p.items.itemType = "string";
    p.items.itemEnum = values;
    return p;
}

ParamSpec boolParam (const juce::String& name, const juce::String& description)
{
    return param (name, "boolean", description);
}

ParamSpec enumParam (const juce::String& name, const juce::StringArray& values, const juce::String& description)
{
    // The type stays "string"; only the list of values narrows it.
    auto p = stringParam (name, description);
    p.enumValues = values;
    return p;
}

juce::String guideText (const juce::StringArray& lines)
{
    return lines.joinIntoString ("\n  ");
}

// validate and describe are still empty here. Calling an empty std::function throws, so both must
// be set before the command is checked or described. The flags also keep their defaults until the
// caller changes them.
CommandSpec makeCommandSpec (const juce::String& name, const juce::String& description, const juce::StringArray& guide,
                             std::vector<ParamSpec> params)
{
    CommandSpec spec;
    spec.name = name;
    spec.description = description;
    spec.guide = guideText (guide);
    spec.params = std::move (params);
    return spec;
}

CommandValidator withoutBatch (void (*check) (const juce::var&, const juce::var&, juce::DynamicObject&, juce::String&))
{
    // The lambda holds the function pointer by value, so the validator stays usable when its spec
    // is copied into a table.
    return [check] (const juce::var& args, const juce::var& context, const AcceptedCommands&, juce::DynamicObject& out,
                    juce::String& error) { check (args, context, out, error); };
}
} // namespace nvk
