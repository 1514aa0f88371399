/*
 * One JsonWriter is made for a write() and recurses through the value, appending text to the
 * caller's JsonText as it goes. writeValue() tests depth, size and the periodic check, then hands
 * over to the writer for that kind; writeContainer() calls back into it for members one level
 * deeper. Keys and text values share writeString(). The form of whole numbers, the depth limit and
 * the skipped keys follow JsonBridge, so a change there needs its match here.
 */
#include "hostsim/language/JsonWriter.h"

#include "hostsim/language/Dictionary.h"
#include "hostsim/language/JsonBridge.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"

#include <charconv>

namespace hostsim
{
namespace
{
// Bytes that go out as they stand. The zero that ends a text is not one of them, so the scan in
// writeString() stops there without a test of its own; nor are the bytes of a multi-byte UTF-8
// character, which are 128 or more.
bool isPlain (char c)
{
    const auto b = static_cast<unsigned char> (c);
    return b >= 32 && b < 127 && c != '"' && c != '\\';
}
} // namespace

void JsonWriter::write (const Value& value, JsonText& out, const Limits& limits)
{
    JsonWriter (out, limits).writeValue (value, 0);
}

void JsonWriter::write (const Value& value, JsonText& out)
{
    write (value, out, Limits {});
}

void JsonWriter::checkSize() const
{
    // Text that `out` held before this write counts too, and exactly maxBytes still passes. The
    // shift by 20 turns bytes into MiB for the message.
    if (out.size() > limits.maxBytes)
        throw ScriptError ("the answer is larger than " + juce::String (static_cast<juce::uint64> (limits.maxBytes >> 20))
                           + " MiB, the most the host sends in one reply (an array or dictionary held in several places "
                             "is written out at each)");
}

void JsonWriter::writeValue (const Value& value, int depth)
{
    JsonBridge::checkDepth (depth);
    checkSize();
    // Counted before the test, so limits.check is first called at the 4096th value.
    if (++valuesWritten % 4096 == 0 && limits.check)
        limits.check();
    switch (value.kind())
    {
        case Value::Kind::null: return out.append ("null", 4);
        case Value::Kind::boolean: return value.toBool() ? out.append ("true", 4) : out.append ("false", 5);
        case Value::Kind::number: return writeNumber (value.toNumber());
        case Value::Kind::text: return writeString (value.toText());
        case Value::Kind::object: return writeContainer (value.toObject().get(), depth);
    }
}

void JsonWriter::writeNumber (double n)
{
    if (JsonBridge::isWhole (n))
    {
        // Below 9.0e15 a whole number has at most 16 digits and a sign, so the buffer cannot run
        // out.
        char digits[24];
        const auto end = std::to_chars (digits, digits + sizeof (digits), static_cast<juce::int64> (n)).ptr;
        return out.append (digits, static_cast<size_t> (end - digits));
    }
    if (! std::isfinite (n))
        return out.append ("null", 4);
    const auto text = juce::var (n).toString(); // the framework's own shortest form of a double
    out.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void JsonWriter::writeString (const juce::String& text)
{
    out.append ('"');
    const char* s = text.toRawUTF8();
    for (;;)
    {
        const char* run = s;
        while (isPlain (*s))
            ++s;
        out.append (run, static_cast<size_t> (s - run));
        checkSize(); // a text of escapes grows six times over
        if (*s == 0)
            break;
        // The byte at s may begin a character of several bytes, so a whole character is decoded
        // and the next run starts behind it.
        juce::CharPointer_UTF8 next (s);
        const auto c = next.getAndAdvance();
        if (c == 0) // an over-long zero ends the text for the framework's writer too
            break;
        writeEscaped (c);
        s = next.getAddress();
    }
    out.append ('"');
}

void JsonWriter::writeEscaped (juce::juce_wchar c)
{
    switch (c)
    {
        case '"': return out.append ("\\\"", 2);
        case '\\': return out.append ("\\\\", 2);
        case '\a': return out.append ("\\a", 2);
        case '\b': return out.append ("\\b", 2);
        case '\f': return out.append ("\\f", 2);
        case '\t': return out.append ("\\t", 2);
        case '\r': return out.append ("\\r", 2);
        case '\n': return out.append ("\\n", 2);
        default: break;
    }
    // Plain single bytes went out with the run, so a plain character gets here only from a longer
    // byte sequence that decodes to it.
    if (c >= 32 && c < 127)
        return out.append (static_cast<char> (c));
    juce::CharPointer_UTF16::CharType units[2] {};
    juce::CharPointer_UTF16 utf16 (units);
    utf16.write (c);
    const int count = juce::CharPointer_UTF16::getBytesRequiredFor (c) > 2 ? 2 : 1;
    for (int i = 0; i < count; ++i)
    {
        static constexpr char hex[] = "0123456789abcdef";
        const auto u = static_cast<unsigned short> (units[i]);
        const char escaped[] = { '\\', 'u', hex[(u >> 12) & 15], hex[(u >> 8) & 15], hex[(u >> 4) & 15], hex[u & 15] };
        out.append (escaped, sizeof (escaped));
    }
}

void JsonWriter::writeContainer (const ScriptObject* object, int depth)
{
    if (auto* array = dynamic_cast<const SparseArray*> (object))
    {
        out.append ('[');
        const auto values = array->dense();
        for (size_t i = 0; i < values.size(); ++i)
        {
            if (i > 0)
                out.append (", ", 2);
            writeValue (values[i], depth + 1);
        }
        return out.append (']');
    }
    if (auto* dict = dynamic_cast<const Dictionary*> (object))
    {
        out.append ('{');
        // A flag and not an index, because skipped keys must not count: with an empty key first
        // and "a" second, no comma may stand before "a".
        bool first = true;
        for (auto& [key, item] : dict->items())
        {
            if (key.isEmpty()) // as JsonBridge::toJson: JSON objects cannot carry an empty name
                continue;
            if (! first)
                out.append (", ", 2);
            first = false;
            writeString (key);
            out.append (": ", 2);
            writeValue (item, depth + 1);
        }
        return out.append ('}');
    }
    out.append ("null", 4); // host objects have no JSON form
}
} // namespace hostsim
