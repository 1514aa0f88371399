/*
 * Turns a juce::var into JSON text by walking it recursively. appendValue picks the form for each
 * type and calls itself for array elements and object members, while the string and number helpers
 * append to the same UTF-8 buffer. toJsonLine converts that buffer to a juce::String once, at the
 * end.
 */
#include "products/nvk/commands/JsonLine.h"

#include <charconv>
#include <cmath>
#include <string>

namespace nvk
{
namespace
{
void appendUtf8 (std::string& out, juce::juce_wchar c)
{
    if (c < 0x80)
    {
        out += (char) c;
        return;
    }
    char buffer[8] = {};
    juce::CharPointer_UTF8 writer (buffer);
    writer.write (c);
    // The write moves the pointer past the bytes it wrote, so the distance from the buffer's start
    // is the character's length.
    out.append (buffer, (size_t) (writer.getAddress() - buffer));
}

void appendString (std::string& out, const juce::String& text)
{
    static constexpr const char* hex = "0123456789abcdef";
    out += '"';
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        auto c = p.getAndAdvance();
        switch (c)
        {
            case '"':  out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20)
                {
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xf];
                    out += hex[c & 0xf];
                }
                else
                {
                    appendUtf8 (out, c);
                }
        }
    }
    out += '"';
}

void appendDouble (std::string& out, double value)
{
    if (! std::isfinite (value))
    {
        out += "null";
        return;
    }
    // Large enough for the longest double in fixed form: a sign, 309 digits, the point and 15
    // decimals.
    char buffer[400];
    auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, 15);
    std::string text (buffer, result.ptr);
    // 0.5 is written as 0.500000000000000 and cut to 0.5; 2.0 becomes "2." and then 2. The point
    // is always present, so the loop cannot eat zeros of the whole part, as in 100.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // Negative values that round to zero, such as -1e-20, would otherwise be left as -0.
    out += (text == "-0") ? std::string ("0") : text;
}

void appendValue (std::string& out, const juce::var& value)
{
    if (value.isString())
        appendString (out, value.toString());
    else if (value.isBool())
        out += (bool) value ? "true" : "false";
    else if (value.isInt() || value.isInt64())
        out += std::to_string ((juce::int64) value);
    else if (value.isDouble())
        appendDouble (out, (double) value);
    else if (auto* array = value.getArray())
    {
        out += '[';
        for (int i = 0; i < array->size(); ++i)
        {
            if (i > 0)
                out += ',';
            appendValue (out, array->getReference (i));
        }
        out += ']';
    }
    else if (auto* object = value.getDynamicObject())
    {
        out += '{';
        bool first = true;
        for (auto& property : object->getProperties())
        {
            if (! first)
                out += ',';
            first = false;
            appendString (out, property.name.toString());
            out += ':';
            appendValue (out, property.value);
        }
        out += '}';
    }
    else
    {
        out += "null";
    }
}
} // namespace

juce::String toJsonLine (const juce::var& value)
{
    std::string out;
    appendValue (out, value);
    return juce::String::fromUTF8 (out.data(), (int) out.size());
}
} // namespace nvk
