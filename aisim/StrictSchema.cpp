/*
 * Checks JSON values against a schema, and schemas against the rules for strict and well-formed
 * ones. validate dispatches to the object, array and anyOf helpers, which call it again for nested
 * values, and it stops at the first error, an empty string meaning a fit. checkStrictness and
 * checkWellFormed walk the schema itself and collect their findings in a list. The path grows with
 * each level of nesting, so a message tells where the trouble lies.
 */
#include "aisim/StrictSchema.h"

#include "aisim/JsonValues.h"

#include <algorithm>
#include <cmath>

namespace aisim
{
namespace
{
// JSON text keeps the quotes of strings, so a message can tell "5" from 5.
juce::String describe (const juce::var& v)
{
    return juce::JSON::toString (v, true);
}

const auto namesOf = json::memberNames;
const auto textsOf = json::texts;
} // namespace

bool StrictSchema::hasType (const juce::var& value, const juce::String& type)
{
    if (type == "null")
        return value.isVoid();
    if (type == "boolean")
        return value.isBool();
    if (type == "string")
        return value.isString();
    // A double without a fraction counts as an integer: 3.0 passes and 3.5 does not.
    if (type == "integer")
        return value.isInt() || value.isInt64() || (value.isDouble() && std::trunc ((double) value) == (double) value);
    if (type == "number")
        return value.isInt() || value.isInt64() || value.isDouble();
    if (type == "array")
        return value.isArray();
    if (type == "object")
        return value.getDynamicObject() != nullptr;
    return false;
}

// The schema's type may be one name or a list, of which one match is enough. The value 5 against
// ["string", "null"] gives "expected string or null, got 5".
juce::String StrictSchema::typeError (const juce::var& value, const juce::var& types, const juce::String& path)
{
    const auto allowed = types.isArray() ? textsOf (types) : juce::StringArray { types.toString() };
    for (auto& t : allowed)
        if (hasType (value, t))
            return {};
    return path + ": expected " + allowed.joinIntoString (" or ") + ", got " + describe (value);
}

juce::String StrictSchema::validate (const juce::var& value, const juce::var& schema, const juce::String& path)
{
    // A schema with "anyOf" is judged by its options alone; other keywords beside it are not
    // looked at.
    if (schema.hasProperty ("anyOf"))
        return anyOfError (value, schema["anyOf"], path);
    if (schema.hasProperty ("type"))
        if (auto e = typeError (value, schema["type"], path); e.isNotEmpty())
            return e;
    // Null is left to the type check, so a nullable enum need not list null among its values.
    // Other values are compared as texts.
    if (schema.hasProperty ("enum") && ! value.isVoid() && ! textsOf (schema["enum"]).contains (value.toString()))
        return path + ": " + describe (value) + " is not one of " + describe (schema["enum"]);
    if (value.getDynamicObject() != nullptr && schema.hasProperty ("properties"))
        return objectError (value, schema, path);
    if (value.isArray() && schema.hasProperty ("items"))
        return arrayError (value, schema["items"], path);
    return {};
}

// Each listed property must be present, whatever "required" says; a value that may be left open
// has to be given as null with a type that allows it.
juce::String StrictSchema::objectError (const juce::var& value, const juce::var& schema, const juce::String& path)
{
    const auto& properties = schema["properties"];
    for (auto& given : namesOf (value))
        if (! properties.hasProperty (given))
            return path + ": unexpected property \"" + given + "\"";
    for (auto& name : namesOf (properties))
    {
        // Reading an absent member gives the same void value as null, so presence has to be tested
        // before the value is validated.
        if (! value.hasProperty (name))
            return path + ": missing property \"" + name + "\"";
        if (auto e = validate (value[juce::Identifier (name)], properties[juce::Identifier (name)], path + "." + name); e.isNotEmpty())
            return e;
    }
    return {};
}

juce::String StrictSchema::arrayError (const juce::var& value, const juce::var& items, const juce::String& path)
{
    for (int i = 0; i < value.size(); ++i)
        if (auto e = validate (value[i], items, path + "[" + juce::String (i) + "]"); e.isNotEmpty())
            return e;
    return {};
}

juce::String StrictSchema::anyOfError (const juce::var& value, const juce::var& options, const juce::String& path)
{
    if (! options.isArray())
        return path + ": the schema's \"anyOf\" is not a list";
    // Keeps the error of the option the value seems to be meant for. With options for "gain" and
    // "pan", a value of type "gain" with a wrong member reports that member's error, not merely
    // that nothing fits. If several options name the type, the last one's error is kept.
    juce::String closest;
    for (auto& option : *options.getArray())
    {
        const auto e = validate (value, option, path);
        if (e.isEmpty())
            return {};
        // The option whose "type" constant the value names explains the failure best.
        if (value.hasProperty ("type") && textsOf (option["properties"]["type"]["enum"]).contains (value["type"].toString()))
            closest = e;
    }
    return closest.isNotEmpty() ? closest : path + ": " + describe (value) + " fits none of the " + juce::String (options.size()) + " allowed schemas";
}

juce::StringArray StrictSchema::checkStrictness (const juce::var& schema, const juce::String& path)
{
    juce::StringArray problems;
    if (schema.hasProperty ("properties"))
    {
        const auto names = namesOf (schema["properties"]);
        // The comparison respects order: properties a, b with "required" listing b, a is a
        // problem. A missing "required" reads as an empty list, which matches only an object
        // without properties.
        if (textsOf (schema["required"]) != names)
            problems.add (path + ": \"required\" must list every property in order");
        if (! schema.hasProperty ("additionalProperties") || ! schema["additionalProperties"].isBool() || (bool) schema["additionalProperties"])
            problems.add (path + ": \"additionalProperties\" must be false");
        for (auto& name : names)
            problems.addArray (checkStrictness (schema["properties"][juce::Identifier (name)], path + "." + name));
    }
    if (schema.hasProperty ("items"))
        problems.addArray (checkStrictness (schema["items"], path + "[]"));
    if (auto* options = schema["anyOf"].getArray())
        for (int i = 0; i < options->size(); ++i)
            problems.addArray (checkStrictness ((*options)[i], path + ".anyOf[" + juce::String (i) + "]"));
    return problems;
}
// These are the names hasType understands; a name added to one must be added to the other, or a
// schema accepted here would match no value.
bool StrictSchema::isTypeName (const juce::var& name)
{
    static const juce::StringArray names { "null", "boolean", "string", "integer", "number", "array", "object" };
    return name.isString() && names.contains (name.toString());
}

juce::StringArray StrictSchema::checkWellFormed (const juce::var& schema, const juce::String& path)
{
    // The keyword lookups below need an object, so nothing more can be said about this schema.
    if (schema.getDynamicObject() == nullptr)
        return { path + ": a schema must be an object" };
    juce::StringArray problems;
    // An absent keyword is no problem, but its test is evaluated before the call all the same, so
    // the tests below must cope with void values and null pointers.
    auto kindIs = [&] (const char* keyword, bool fits, const char* what)
    {
        if (schema.hasProperty (keyword) && ! fits)
            problems.add (path + ": \"" + keyword + "\" must be " + what);
    };
    const auto& type = schema["type"];
    const auto* typeList = type.getArray();
    // An empty list of types is refused, since no value could match it.
    kindIs ("type", isTypeName (type) || (typeList != nullptr && ! typeList->isEmpty()
                                         && std::all_of (typeList->begin(), typeList->end(), isTypeName)),
            "a type name or a list of them");
    kindIs ("enum", schema["enum"].isArray(), "a list");
    kindIs ("properties", schema["properties"].getDynamicObject() != nullptr, "an object");
    const auto* required = schema["required"].getArray();
    // Unlike the type list, an empty list passes here, as suits an object without properties.
    kindIs ("required", required != nullptr && std::all_of (required->begin(), required->end(), [] (const juce::var& v) { return v.isString(); }),
            "a list of names");
    kindIs ("additionalProperties", schema["additionalProperties"].isBool(), "true or false");
    kindIs ("anyOf", schema["anyOf"].isArray(), "a list of schemas");
    // If "properties" is not an object there are no names to visit, so the mistake is reported
    // once, above.
    for (auto& name : namesOf (schema["properties"]))
        problems.addArray (checkWellFormed (schema["properties"][juce::Identifier (name)], path + "." + name));
    // "items" has no kind test of its own because the nested call reports a non-object, under a
    // path ending in "[]".
    if (schema.hasProperty ("items"))
        problems.addArray (checkWellFormed (schema["items"], path + "[]"));
    if (auto* options = schema["anyOf"].getArray())
        for (int i = 0; i < options->size(); ++i)
            problems.addArray (checkWellFormed ((*options)[i], path + ".anyOf[" + juce::String (i) + "]"));
    return problems;
}
} // namespace aisim
