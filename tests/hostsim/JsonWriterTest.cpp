/*
 * Checks that JsonWriter, which writes a value straight to text, gives the same text as printing
 * the tree JsonBridge builds from it, and the same error where the tree is refused. The helpers
 * written and throughTree take one value down the two routes and the tests compare the results, so
 * no expected JSON is spelt out here and JUCE's own printer sets the format.
 */
#include "hostsim/language/Dictionary.h"
#include "hostsim/language/JsonBridge.h"
#include "hostsim/language/JsonWriter.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"

#include <gtest/gtest.h>

#include <limits>

using hostsim::Value;

namespace
{
/** A host object: it has no JSON form. */
struct HostThing : hostsim::ScriptObject
{
    juce::String typeName() const override { return "Thing"; }
};

Value list (std::vector<Value> items) { return Value (std::make_shared<hostsim::SparseArray> (std::move (items))); }

// Taking a vector of pairs keeps the order the caller gave, which a sorted map would lose, and
// lets a row name the same key twice.
Value dict (std::vector<std::pair<juce::String, Value>> entries)
{
    auto d = std::make_shared<hostsim::Dictionary>();
    for (auto& [key, value] : entries)
        d->set (key, value);
    return Value (d);
}

// The explicit UTF-8 pointer is needed because juce::String takes a plain char pointer as ASCII,
// which would garble the multi-byte characters.
juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

std::string written (const Value& value)
{
    hostsim::JsonText text;
    hostsim::JsonWriter::write (value, text);
    return text.toStdString();
}

// The true asks JUCE for everything on one line, the layout the writer's text is compared with.
std::string throughTree (const Value& value) { return juce::JSON::toString (hostsim::JsonBridge::toJson (value), true).toStdString(); }

struct Case
{
    const char* what;
    Value value;
};
} // namespace

TEST (JsonWriter, WritesTheTextOfTheJsonTreeForEveryKindOfValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    auto holes = std::make_shared<hostsim::SparseArray>();
    // Only index 3 is set, so indexes 0 to 2 are holes both routes have to write alike.
    holes->put (3, Value ("last"));
    auto manyKeys = std::make_shared<hostsim::Dictionary>(); // large enough to be indexed
    // Counting down makes the insertion order differ from a sorted one, so a route that sorted its
    // keys would show.
    for (int i = 40; i > 0; --i)
        manyKeys->set ("k" + juce::String (i), Value (i));
    manyKeys->set ("k7", Value ("replaced in place"));

    // The two rows of numbers lie on either side of a limit: -8999999999999999 stands among the
    // whole numbers, while 9.0e15 and -9.0e15 stand among those written as doubles.
    const std::vector<Case> cases = {
        { "null", Value() },
        { "booleans", list ({ Value (true), Value (false) }) },
        { "whole numbers", list ({ Value (0), Value (-0.0), Value (1), Value (-1), Value (2147483648.0), Value (-8999999999999999.0) }) },
        { "numbers written as doubles", list ({ Value (0.5), Value (-2.25), Value (1.0 / 3.0), Value (0.1), Value (123456.789), Value (1.0e-7),
                                                Value (-3.0e-5), Value (1000000.5), Value (9.0e15), Value (-9.0e15), Value (1.0e20), Value (1.7e308),
                                                Value (4.9e-324), Value::decimal (2.0), Value::decimal (2.5) }) },
        { "numbers JSON cannot carry", list ({ Value (std::nan ("")), Value (inf), Value (-inf) }) },
        { "escapes", Value (utf8 ("quote \" backslash \\ slash / bell \a bs \b ff \f tab \t cr \r nl \n")) },
        { "control characters", Value (utf8 ("\x01\x1f\x7f end")) },
        { "non-ASCII", Value (utf8 ("caf\xc3\xa9 \xe2\x99\xaf \xe4\xb8\xad \xf0\x9f\x8e\xb5 \xef\xbf\xbf")) },
        { "empty text and containers", list ({ Value (""), list ({}), dict ({}) }) },
        { "keys in insertion order, with escapes and non-ASCII", dict ({ { "z", 1 }, { "a", 2 }, { utf8 ("k\"\xc3\xa9\n"), 3 }, { "A", 4 } }) },
        { "an empty key is left out", dict ({ { "", 1 }, { "b", 2 }, { "", 3 } }) },
        { "only an empty key", dict ({ { "", 1 } }) },
        { "an indexed dictionary", Value (manyKeys) },
        { "holes in an array", Value (holes) },
        { "host objects", list ({ Value (std::make_shared<HostThing>()), dict ({ { "host", Value (std::make_shared<HostThing>()) } }) }) },
        { "nesting", dict ({ { "notes", list ({ dict ({ { "pitch", 60 }, { "tie", false }, { "name", "C" } }), dict ({ { "pitch", 61.5 } }) }) },
                             { "deep", list ({ list ({ list ({ dict ({ { "x", list ({}) } }) }) }) }) } }) },
    };
    // A mismatch does not end the loop, and the label tells which kind of value differed.
    for (const auto& c : cases)
        EXPECT_EQ (written (c.value), throughTree (c.value)) << c.what;
}

TEST (JsonWriter, RefusesWhatTheTreeRefusesWithTheSameError)
{
    // An array holding itself nests without end, so only a depth limit can stop its conversion.
    auto self = std::make_shared<hostsim::SparseArray>();
    self->push (Value (self));
    // Wrapped 65 times, one level more than the 64 that the end of this test shows to be accepted.
    Value deepest (1);
    for (int i = 0; i < 65; ++i)
        deepest = list ({ deepest });

    for (const auto& value : { Value (self), deepest })
    {
        juce::String treeError, textError;
        try { hostsim::JsonBridge::toJson (value); }
        catch (const hostsim::ScriptError& e) { treeError = e.describe(); }
        try { written (value); }
        catch (const hostsim::ScriptError& e) { textError = e.describe(); }
        // Needed beside the comparison: if neither route threw, both texts would be empty and
        // would count as equal.
        EXPECT_TRUE (treeError.isNotEmpty());
        EXPECT_EQ (textError, treeError);
    }
    // The array's shared pointer to itself would keep it alive for good, so its contents are let
    // go by hand.
    self->releaseHeld();

    Value deepestAllowed (1);
    for (int i = 0; i < 64; ++i)
        deepestAllowed = list ({ deepestAllowed });
    EXPECT_EQ (written (deepestAllowed), throughTree (deepestAllowed));
}

TEST (JsonWriter, TextLongerThanAPieceComesOutWhole)
{
    std::vector<Value> notes;
    for (int i = 0; i < 60000; ++i)
        notes.push_back (dict ({ { "id", i }, { "text", utf8 ("\xc3\xa9 \"") + juce::String (i) } }));
    const auto value = list (std::move (notes));
    hostsim::JsonText text;
    hostsim::JsonWriter::write (value, text);
    // Makes sure the value is large enough to span pieces; with a single piece the comparison
    // below would say nothing about joining them.
    EXPECT_GT (text.pieces().size(), 1u);
    EXPECT_TRUE (text.toStdString() == throughTree (value)); // not EXPECT_EQ: megabytes of text on failure
}
