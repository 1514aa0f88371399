#pragma once

#include "hostsim/language/JsonText.h"
#include "hostsim/language/Value.h"

#include <functional>
#include <limits>

namespace hostsim
{
/** Writes a language value as JSON text straight from the script's containers: the very text
    juce::JSON::toString (JsonBridge::toJson (value), true) gives, without building the JSON tree
    first (for a large score's reply that tree is hundreds of megabytes of fresh memory). */
class JsonWriter
{
public:
    /** What one answer may take. Containers may share parts, and each place a part is held writes
        it again: a value of a few kilobytes can stand for an exponentially long text. */
    struct Limits
    {
        size_t maxBytes = std::numeric_limits<size_t>::max();
        /** Called every few thousand values; throws to end the writing (the call's time limit). */
        std::function<void()> check;
    };

    /** Throws ScriptError where JsonBridge::toJson does (a value nested too deep), for a text
        longer than limits.maxBytes, and whatever limits.check throws; `out` may then hold a part. */
    static void write (const Value& value, JsonText& out, const Limits& limits);
    /** The same without limits. */
    static void write (const Value& value, JsonText& out);

private:
    JsonWriter (JsonText& o, const Limits& l) : out (o), limits (l) {}

    void writeValue (const Value& value, int depth);
    void writeNumber (double n);
    void writeString (const juce::String& text);
    void writeEscaped (juce::juce_wchar c);
    void writeContainer (const ScriptObject* object, int depth);
    void checkSize() const;

    JsonText& out;
    const Limits& limits;
    size_t valuesWritten = 0;
};
} // namespace hostsim
