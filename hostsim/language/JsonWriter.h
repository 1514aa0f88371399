#pragma once

#include "hostsim/language/JsonText.h"
#include "hostsim/language/Value.h"

namespace hostsim
{
/** Writes a language value as JSON text straight from the script's containers: the very text
    juce::JSON::toString (JsonBridge::toJson (value), true) gives, without building the JSON tree
    first (for a large score's reply that tree is hundreds of megabytes of fresh memory). */
class JsonWriter
{
public:
    /** Throws ScriptError where JsonBridge::toJson does: a value nested too deep. */
    static void write (const Value& value, JsonText& out);

private:
    explicit JsonWriter (JsonText& o) : out (o) {}

    void writeValue (const Value& value, int depth);
    void writeNumber (double n);
    void writeString (const juce::String& text);
    void writeEscaped (juce::juce_wchar c);
    void writeContainer (const ScriptObject* object, int depth);

    JsonText& out;
};
} // namespace hostsim
