/*
 * Stops at the first declared string or boolean parameter that holds a list or an object;
 * parameters of other types and fields the spec does not list pass.
 */
#include "products/nvk/commands/ParamCheck.h"

namespace nvk
{
juce::String checkScalarFields (const juce::var& command, const CommandSpec& spec)
{
    for (const auto& param : spec.params)
    {
        const auto& value = command[juce::Identifier (param.name)];
        if (! value.isArray() && ! value.isObject())
            continue;
        if (param.type == "string")
            return param.name + " must be a text";
        if (param.type == "boolean")
            return param.name + " must be true or false";
    }
    return {};
}
} // namespace nvk
