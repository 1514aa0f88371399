#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace hostsim
{
class ScriptObject;
using ObjectPtr = std::shared_ptr<ScriptObject>;

/** A value of the plug-in language: null, boolean, number, text or an object reference.
    All implicit conversions between them live here, so every operator coerces the same way. */
class Value
{
public:
    enum class Kind { null, boolean, number, text, object };

    Value() = default;
    Value (bool b) : data (b) {}
    Value (int n) : data (static_cast<double> (n)) {}
    Value (juce::int64 n) : data (static_cast<double> (n)) {}
    Value (double n) : data (n) {}
    Value (const juce::String& s) : data (s) {}
    Value (const char* s) : data (juce::String (juce::CharPointer_UTF8 (s))) {}
    Value (ObjectPtr o);
    /** A number written with a decimal point or computed from one: whatever its value, the host
        holds it as a fraction, so dividing it never truncates. */
    static Value decimal (double n);
    /** The value of a host constant as read by name: copies keep the name, arithmetic drops it, so
        a property can tell a constant written from a bare number. `row` is the constant's row in
        the member table, counted from 1. */
    static Value named (const Value& constant, size_t row);
    /** The member-table row (from 1) of the constant this value was read as; 0 for any other value. */
    size_t constantRow() const { return namedRow; }

    Kind kind() const { return static_cast<Kind> (data.index()); }
    bool isNull() const { return kind() == Kind::null; }
    bool isBool() const { return kind() == Kind::boolean; }
    bool isNumber() const { return kind() == Kind::number; }
    bool isText() const { return kind() == Kind::text; }
    bool isObject() const { return kind() == Kind::object; }
    bool isDecimal() const { return decimalNumber; }

    /** Numbers as they are; booleans 1/0; text by its leading number (0 when there is none). */
    double toNumber() const;
    /** Numbers without a trailing ".0" when whole; booleans "true"/"false"; null the empty text. */
    juce::String toText() const;
    /** Null false; numbers non-zero; text "true" or a non-zero number; objects true. */
    bool toBool() const;
    ObjectPtr toObject() const;
    /** Moves the object out, leaving null; null when the value holds none. */
    ObjectPtr takeObject();
    /** toNumber cut to its whole part and held within int: a number past int, cast as it is, would
        wrap (4294967298 reading as 2) and reach a bar, staff or place it never named. NaN reads as 0. */
    int toInt() const;
    /** As toInt, rounded to the nearest whole number instead of cut. */
    int toRoundedInt() const;
    /** The number a value stands for (a number, a boolean or numeric text); nullopt for anything
        else and for numbers that are not finite. */
    std::optional<double> asNumber() const;
    /** The whole number a value stands for where the host takes one; nullopt for a boolean, a
        fraction, text that is no number, and a whole number past int, which toInt would clamp
        (the host's reading of each is unknown). */
    std::optional<int> asHeldWhole() const;
    /** Why asHeldWhole refuses the value: "is not a whole number", or its 32-bit bound. */
    juce::String notHeldWholeReason() const;

    /** True when the text reads entirely as a number (surrounding blanks allowed). */
    static bool isNumericText (const juce::String& s);
    static double leadingNumber (const juce::String& s);
    static juce::String formatNumber (double n);

    /** The language's '=': numeric when either side is a number or boolean and the other reads
        as one, identity for objects, exact text otherwise. */
    static bool equals (const Value& a, const Value& b);
    /** Ordering for < > <= >=: numeric when both read as numbers, otherwise by text. */
    static int compare (const Value& a, const Value& b);

    juce::String describeKind() const;

private:
    std::variant<std::monostate, bool, double, juce::String, ObjectPtr> data;
    bool decimalNumber = false;
    std::uint16_t namedRow = 0;
};
} // namespace hostsim
