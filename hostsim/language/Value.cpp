/*
 * Holds the conversion and comparison rules of script values. Loose conversions such as toNumber
 * and toInt fall back to 0 where nothing fits, while asNumber and asHeldWhole return nullopt. Text
 * has two readings: leadingNumber takes a numeric start, and isNumericText demands that the whole
 * text be a number. equals and compare use the stricter one to choose between comparing as numbers
 * and as text.
 */
#include "hostsim/language/Value.h"

#include "hostsim/language/ScriptObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hostsim
{
Value Value::decimal (double n)
{
    Value v (n);
    v.decimalNumber = true;
    return v;
}

Value Value::named (const Value& constant, size_t row)
{
    Value v (constant);
    // A row too large for the 16-bit field is stored as 0: 65537 gives 0 instead of wrapping to 1.
    v.namedRow = row <= std::numeric_limits<std::uint16_t>::max() ? static_cast<std::uint16_t> (row) : 0;
    return v;
}

Value::Value (ObjectPtr o)
{
    // A null pointer leaves the value null, so code that finds the object kind can dereference the
    // pointer without a test.
    if (o != nullptr)
        data = std::move (o);
}

double Value::leadingNumber (const juce::String& s)
{
    auto p = s.trimStart();
    int i = 0;
    const int n = p.length();
    if (i < n && (p[i] == '-' || p[i] == '+'))
        ++i;
    const int digitsStart = i;
    while (i < n && juce::CharacterFunctions::isDigit (p[i]))
        ++i;
    if (i < n && p[i] == '.')
    {
        ++i;
        while (i < n && juce::CharacterFunctions::isDigit (p[i]))
            ++i;
    }
    // No digit was read: a bare sign, "." or "-." gives 0. Past this test "-.5x" gives -0.5, and
    // "1e3" gives 1 because exponents are not read.
    if (i == digitsStart || (i == digitsStart + 1 && p[digitsStart] == '.'))
        return 0.0;
    return p.substring (0, i).getDoubleValue();
}

bool Value::isNumericText (const juce::String& s)
{
    auto t = s.trim();
    if (t.isEmpty())
        return false;
    int i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digits = false, dot = false;
    for (; i < t.length(); ++i)
    {
        if (juce::CharacterFunctions::isDigit (t[i]))
            digits = true;
        else if (t[i] == '.' && ! dot)
            dot = true;
        else
            return false;
    }
    return digits;
}

juce::String Value::formatNumber (double n)
{
    // The finite test and the bound keep the cast to int64 in range.
    if (std::isfinite (n) && n == std::floor (n) && std::abs (n) < 1.0e15)
        return juce::String (static_cast<juce::int64> (n));
    auto s = juce::String (n, 10);
    // 2.5 arrives as "2.5000000000" and ends as "2.5". Without a point, trailing zeros belong to
    // the number itself and must stay.
    if (s.containsChar ('.'))
        s = s.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return s;
}

double Value::toNumber() const
{
    switch (kind())
    {
        case Kind::boolean: return std::get<bool> (data) ? 1.0 : 0.0;
        case Kind::number: return std::get<double> (data);
        case Kind::text: return leadingNumber (std::get<juce::String> (data));
        default: return 0.0;
    }
}

juce::String Value::toText() const
{
    switch (kind())
    {
        case Kind::boolean: return std::get<bool> (data) ? "true" : "false";
        case Kind::number: return formatNumber (std::get<double> (data));
        case Kind::text: return std::get<juce::String> (data);
        case Kind::object: return std::get<ObjectPtr> (data)->toText();
        default: return {};
    }
}

bool Value::toBool() const
{
    switch (kind())
    {
        case Kind::boolean: return std::get<bool> (data);
        case Kind::number: return std::get<double> (data) != 0.0;
        case Kind::text:
        {
            const auto& s = std::get<juce::String> (data);
            if (s.trim().equalsIgnoreCase ("true"))
                return true;
            // The whole text must be numeric, so "5x" is false although toNumber gives 5.
            return isNumericText (s) && leadingNumber (s) != 0.0;
        }
        case Kind::object: return true;
        default: return false;
    }
}

ObjectPtr Value::toObject() const
{
    return isObject() ? std::get<ObjectPtr> (data) : nullptr;
}

ObjectPtr Value::takeObject()
{
    if (! isObject())
        return nullptr;
    auto object = std::move (std::get<ObjectPtr> (data));
    // The moved-from pointer is null; without this line the value would still count as an object,
    // and toText would dereference null.
    data = std::monostate {};
    return object;
}

static bool readsAsNumber (const Value& v)
{
    return v.isNumber() || v.isBool() || (v.isText() && Value::isNumericText (v.toText()));
}

namespace
{
int heldInInt (double n)
{
    // NaN is handled first because clamp would let it through, and casting it to int is undefined.
    // Numbers out of range stop at the limits: 3e9 becomes 2147483647.
    if (std::isnan (n))
        return 0;
    return static_cast<int> (std::clamp (n, static_cast<double> (std::numeric_limits<int>::min()),
                                         static_cast<double> (std::numeric_limits<int>::max())));
}
} // namespace

int Value::toInt() const
{
    return heldInInt (std::trunc (toNumber()));
}

int Value::toRoundedInt() const
{
    return heldInInt (std::round (toNumber()));
}

std::optional<double> Value::asNumber() const
{
    if (! readsAsNumber (*this) || ! std::isfinite (toNumber()))
        return std::nullopt;
    return toNumber();
}

std::optional<int> Value::asHeldWhole() const
{
    const auto n = asNumber();
    // Booleans are refused by name since asNumber reads true as 1. The text "3.0" gives 3, while
    // 2.5 and 2147483648 give nullopt instead of being cut or clamped.
    if (isBool() || ! n || *n != std::floor (*n) || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int> (*n);
}

juce::String Value::notHeldWholeReason() const
{
    const auto n = asNumber();
    return isBool() || ! n || *n != std::floor (*n) ? "is not a whole number" : "is not a whole number within 32 bits";
}

bool Value::equals (const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.isObject() || b.isObject())
        return a.isObject() && b.isObject() && a.toObject()->sameAs (*b.toObject());
    if (a.isBool() || b.isBool())
    {
        auto other = a.isBool() ? b : a;
        auto flag = a.isBool() ? a.toBool() : b.toBool();
        // toBool makes such a text false, so without this test "yes" would equal false.
        if (other.isText() && ! readsAsNumber (other) && ! other.toText().trim().equalsIgnoreCase ("true")
            && ! other.toText().trim().equalsIgnoreCase ("false"))
            return false;
        return flag == other.toBool();
    }
    // At least one side must be a real number: 5 equals the text "5.0", but the two texts "5" and
    // "5.0" are compared as spelled and differ.
    if ((a.isNumber() || b.isNumber()) && readsAsNumber (a) && readsAsNumber (b))
        return a.toNumber() == b.toNumber();
    return a.toText() == b.toText();
}

int Value::compare (const Value& a, const Value& b)
{
    // Two numeric texts are ordered as numbers here, so "10" comes after "9", and "5" against
    // "5.0" gives 0 although equals tells them apart. Null does not read as a number and is
    // ordered as empty text.
    if (readsAsNumber (a) && readsAsNumber (b))
    {
        auto x = a.toNumber(), y = b.toNumber();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.toText().compare (b.toText());
}

juce::String Value::describeKind() const
{
    switch (kind())
    {
        case Kind::null: return "null";
        case Kind::boolean: return "boolean";
        case Kind::number: return "number";
        case Kind::text: return "text";
        case Kind::object: return std::get<ObjectPtr> (data)->typeName();
    }
    return {};
}
} // namespace hostsim
