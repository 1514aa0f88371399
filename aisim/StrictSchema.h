#pragma once

#include <juce_core/juce_core.h>

namespace aisim
{
/** The JSON-schema subset a strict tool-calling provider accepts: "type" (a name or a list of
    names), "enum", "properties" with every property required and no others, "items" and "anyOf".
    Errors name the path of the offending value, e.g. "commands[1].staffNums[0]". */
class StrictSchema
{
public:
    /** Empty when value fits schema, otherwise one message. */
    static juce::String validate (const juce::var& value, const juce::var& schema, const juce::String& path = "arguments");

    /** Messages for every object schema that a strict provider would refuse: a property missing
        from "required", or "additionalProperties" not false. */
    static juce::StringArray checkStrictness (const juce::var& schema, const juce::String& path);

    /** Messages for every part of a schema that no provider can read: a schema that is not an
        object, or a keyword of the wrong kind ("anyOf" not a list of schemas, an unknown type
        name...). validate takes only schemas without any. */
    static juce::StringArray checkWellFormed (const juce::var& schema, const juce::String& path);

private:
    static bool hasType (const juce::var& value, const juce::String& type);
    static bool isTypeName (const juce::var& name);
    static juce::String typeError (const juce::var& value, const juce::var& types, const juce::String& path);
    static juce::String objectError (const juce::var& value, const juce::var& schema, const juce::String& path);
    static juce::String arrayError (const juce::var& value, const juce::var& schema, const juce::String& path);
    static juce::String anyOfError (const juce::var& value, const juce::var& options, const juce::String& path);
};
} // namespace aisim
