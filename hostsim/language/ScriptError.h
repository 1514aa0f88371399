#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace hostsim
{
/** A fault in a plug-in at run time. Thrown inside the interpreter only; the host catches it at
    the edge of every run and turns it into a result. The first frame it passes through fills in
    where it happened. */
class ScriptError : public std::runtime_error
{
public:
    explicit ScriptError (const juce::String& message)
        : std::runtime_error (message.toStdString()), text (message) {}

    bool isLocated() const { return located; }
    void locate (const juce::String& pluginName, const juce::String& methodName, int lineNumber)
    {
        plugin = pluginName;
        method = methodName;
        line = lineNumber;
        located = true;
    }

    /** "<plugin>.<method>, line <n>: <message>" once located. */
    juce::String describe() const
    {
        if (! located)
            return text;
        return plugin + "." + method + ", line " + juce::String (line) + ": " + text;
    }

    const juce::String& message() const { return text; }
    const juce::String& pluginName() const { return plugin; }
    const juce::String& methodName() const { return method; }
    int lineNumber() const { return line; }

private:
    juce::String text, plugin, method;
    int line = 0;
    bool located = false;
};
} // namespace hostsim
