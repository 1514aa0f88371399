/*
 * Provides the functions and constants a script uses without an owner object: text handling,
 * rounding, arrays and dictionaries, object tests, menu entries, tracing and ending the run. Rows
 * are added through function() and constant(), and each handler takes its arguments from the
 * HostCall and gives back a Value. Where the host's behaviour is not settled, a handler goes
 * through requireVerifiedRule() or relyOn() before it answers. StopPlugin and ExitPlugin end a
 * script by throwing RunStop instead of returning.
 */
#include "hostsim/members/BuiltinFunctions.h"

#include "hostsim/language/Dictionary.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/language/Interpreter.h"
#include "hostsim/language/RunStop.h"
#include "hostsim/members/ScoreObject.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/language/ValueBounds.h"

#include <array>
#include <cmath>
#include <unordered_set>

namespace hostsim
{
namespace
{
using namespace evidence;

// Returns the new row so that the caller can chain takes() and range() onto it.
HostMember& function (HostMemberTable& t, const char* name, Evidence e, std::function<Value (HostCall&)> fn, const char* note = "")
{
    return t.addMethod ({}, name, e, std::move (fn), note);
}

// A constant's value is its own name as text. That is how
// SetInterpreterOption(TreatSingleCharacterAsString) ends up setting the very option name that
// CharAt asks for.
void constant (HostMemberTable& t, const char* name, Evidence e)
{
    t.addProperty ({}, name, e, [text = juce::String (name)] (HostCall&) { return Value (text); });
}

std::shared_ptr<SparseArray> arrayArg (HostCall& c, size_t i, const char* function)
{
    // The cast gives null both for an empty pointer and for an object of another type, so the two
    // end in the same script error.
    auto array = std::dynamic_pointer_cast<SparseArray> (c.arg (i).toObject());
    if (array == nullptr)
        throw ScriptError (juce::String (function) + " needs an array");
    return array;
}

/** A new text from a built-in that cannot make one larger than its input. */
Value madeText (const juce::String& text)
{
    // The size is counted in UTF-8 bytes, not characters: "é" counts as two.
    ValueBounds::noteBytesMade (text.getNumBytesAsUTF8());
    return Value (text);
}

Value substring (HostCall& c)
{
    const auto s = c.arg (0).toText();
    // Positions outside the text are clamped instead of refused. For "abcdef" with start 4 and
    // length 10, the length is cut to the 2 characters left and the result is "ef"; a negative
    // start counts as 0 and a negative length gives the empty text.
    const int start = juce::jlimit (0, s.length(), c.wholeArg (1));
    if (c.args.size() < 3)
        return madeText (s.substring (start));
    const int length = juce::jlimit (0, s.length() - start, c.wholeArg (2));
    return madeText (s.substring (start, start + length));
}

/** Whether a character is one of a set of delimiters, in constant time however long the set. */
class DelimiterSet
{
public:
    // Repeated delimiters collapse into one entry. An empty text gives a set that contains
    // nothing, so SplitString then finds no place to cut.
    explicit DelimiterSet (const juce::String& delimiters)
    {
        for (auto p = delimiters.getCharPointer(); ! p.isEmpty(); ++p)
            if (isAscii (*p))
                ascii[static_cast<size_t> (*p)] = true;
            else
                others.insert (*p);
    }

    bool contains (juce::juce_wchar c) const { return isAscii (c) ? ascii[static_cast<size_t> (c)] : others.count (c) > 0; }

private:
    // The cast to unsigned matters where juce_wchar is signed: a negative value would otherwise
    // pass as below 128 and index outside the table.
    static bool isAscii (juce::juce_wchar c) { return static_cast<juce::uint32> (c) < 128; }

    // The braces set every entry to false; without them the table would start with indeterminate
    // values.
    std::array<bool, 128> ascii {};
    std::unordered_set<juce::juce_wchar> others;
};

Value splitString (HostCall& c)
{
    // This copy has to live as long as the scan, because start and p below point into its
    // characters.
    const auto s = c.arg (0).toText();
    const DelimiterSet delimiters (c.arg (1).toText());
    const bool dropEmpty = c.arg (2).toBool();
    std::vector<Value> parts;
    // Each part is copied once from where it starts; the element bound, the call's time and its
    // memory are checked as the parts are made, not after.
    auto start = s.getCharPointer();
    // Closes the part that runs from start up to, but not including, end. Splitting "a,,b" at
    // commas gives "a", "" and "b", or just "a" and "b" when empty parts are dropped.
    const auto endPart = [&] (juce::CharPointer_UTF8 end) {
        if (dropEmpty && end.getAddress() == start.getAddress())
            return;
        // The count is tested with the coming part included, so the list never grows past the
        // bound before the error is raised.
        ValueBounds::checkElements (parts.size() + 1, "SplitString");
        parts.emplace_back (juce::String (start, end));
        if (parts.size() % 4096 == 0)
            c.interp.checkLimits();
    };
    size_t scanned = 0;
    for (auto p = start; ! p.isEmpty();)
    {
        // The check in endPart runs only when parts are made; this one makes a long text with few
        // or no delimiters answer to the limits as well.
        if (++scanned % (1 << 20) == 0)
            c.interp.checkLimits();
        // The position is kept before the pointer moves on, since the part ends in front of the
        // delimiter and the next one starts behind it.
        const auto here = p;
        if (delimiters.contains (p.getAndAdvance()))
        {
            endPart (here);
            start = p;
        }
    }
    // The text after the last delimiter is a part too: "a," gives "a" and "", and an empty text
    // gives one empty part unless empty ones are dropped.
    endPart (start.findTerminatingNull());
    // The old-style kind lets the result go straight into JoinStrings without meeting its check
    // for sparse arrays.
    return Value (std::make_shared<SparseArray> (std::move (parts), SparseArray::Kind::oldStyle));
}

/** The evidence has JoinStrings on old-style arrays only: a SparseArray may not be read by it. */
Value joinStrings (HostCall& c)
{
    auto array = arrayArg (c, 0, "JoinStrings");
    if (array->kind() == SparseArray::Kind::sparse)
        c.interp.requireVerifiedRule ("sparse-joinstrings", "JoinStrings on a SparseArray: the host's JoinStrings is attested on "
                                                            "old-style arrays only; join the texts in the plug-in");
    return Value (array->join (c.arg (1).toText(), c.interp));
}

Value createDictionary (HostCall& c)
{
    // The even count is what keeps args[i + 1] in range in the loop below. No arguments at all is
    // allowed and gives an empty dictionary.
    if (c.args.size() % 2 != 0)
        throw ScriptError ("CreateDictionary takes names and values in pairs");
    auto dict = std::make_shared<Dictionary>();
    for (size_t i = 0; i < c.args.size(); i += 2)
        dict->set (c.args[i].toText(), c.args[i + 1]);
    return Value (dict);
}

Value stopPlugin (HostCall& c)
{
    auto message = c.arg (0).toText();
    // The message box is recorded before the throw, as nothing after it runs. An empty message
    // leaves no box but still stops the run.
    if (message.isNotEmpty())
        c.host.recordMessageBox ("StopPlugin", message);
    throw RunStop { message, true };
}

Value addToPluginsMenu (HostCall& c)
{
    auto* plugin = c.interp.currentPlugin();
    if (plugin == nullptr)
        throw ScriptError ("AddToPluginsMenu outside a plug-in run");
    // The text after the colon must match the reading's name in registerIn, where "nullMethod" is
    // declared for this function.
    if (c.arg (1).isNull())
        c.relyOn ({}, "AddToPluginsMenu:nullMethod");
    const auto method = c.arg (1).isNull() ? juce::String ("Run") : c.arg (1).toText();
    // The method is looked up now, so a wrong name fails at this call and not when the menu entry
    // is chosen.
    if (plugin->findMethod (method) == nullptr)
        throw ScriptError ("AddToPluginsMenu: the plug-in has no method '" + method + "'");
    c.host.addMenuEntry ({ c.arg (0).toText(), plugin->name(), method });
    return {};
}
} // namespace

void BuiltinFunctions::registerIn (HostMemberTable& t)
{
    function (t, "AddToPluginsMenu", A, addToPluginsMenu, "(menuText, method)").takes (2);
    t.addReading ({}, "AddToPluginsMenu", "nullMethod", "a null method: the stand-in's menu entry runs Run");
    function (t, "Length", A, [] (HostCall& c) { return Value (c.arg (0).toText().length()); }).takes (1);
    function (t, "Substring", A, substring).takes (2, 3);
    function (t, "CharAt", A, [] (HostCall& c)
    {
        if (! c.interp.option ("TreatSingleCharacterAsString"))
            c.interp.requireVerifiedRule ("char-value", "CharAt without SetInterpreterOption(TreatSingleCharacterAsString) gives a character value, not text");
        // A 0 from the cursor stands for no character and becomes the empty text.
        const auto character = c.interp.textCursor().at (c.arg (0).toText(), c.wholeArg (1));
        return Value (character != 0 ? juce::String::charToString (character) : juce::String());
    }).takes (2);
    function (t, "Chr", A, [] (HostCall& c)
    {
        // A value that gives no number counts as 0 and therefore ends in the Chr(0) error below.
        const auto number = c.arg (0).asNumber().value_or (0);
        // A text cannot hold NUL here; dropping it silently would let a path built with it name
        // another file.
        if (number == 0)
            throw ScriptError ("Chr(0): a text cannot hold the character 0");
        const bool surrogate = number >= 0xD800 && number < 0xE000;
        if (surrogate)
            c.interp.requireVerifiedRule ("argument-range", "Chr: the character code " + c.arg (0).toText() + " is half of a UTF-16 pair, no character");
        if (surrogate || number < 1 || number > 0x10FFFF)
            return Value (juce::String());
        // The cast drops the fraction, so 65.9 gives "A". A number such as 0.5 has already left
        // through the test for values below 1.
        return Value (juce::String::charToString (static_cast<juce::juce_wchar> (number)));
    }, "a fraction is cut to its whole part; a code that is no character (below 1, past 0x10FFFF, half of a UTF-16 pair) gives "
       "the empty text")
        .takes (1)
        .range (0, 1, 0x10FFFF, "the character code");
    function (t, "Asc", A, [] (HostCall& c)
    {
        auto s = c.arg (0).toText();
        return Value (s.isEmpty() ? 0 : static_cast<int> (s[0]));
    }).takes (1);
    function (t, "SplitString", A, splitString, "returns a SparseArray standing for the host's TreeNode array").takes (2, 3);
    function (t, "JoinStrings", A, joinStrings, "(array, separator): an old-style array; strict mode refuses a SparseArray").takes (2);
    // Halves go upward, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    function (t, "Round", A, [] (HostCall& c) { return Value (std::floor (c.arg (0).toNumber() + 0.5)); }).takes (1);
    function (t, "RoundUp", A, [] (HostCall& c) { return Value (std::ceil (c.arg (0).toNumber())); }).takes (1);
    function (t, "RoundDown", A, [] (HostCall& c) { return Value (std::floor (c.arg (0).toNumber())); }).takes (1);
    function (t, "IsObject", A, [] (HostCall& c) { return Value (c.arg (0).isObject()); }).takes (1);
    function (t, "IsValid", A, [] (HostCall& c)
    {
        auto object = std::dynamic_pointer_cast<ScoreObject> (c.arg (0).toObject());
        // Null and score objects are answered without relying on the assumed reading; any other
        // value is noted as resting on it.
        if (! c.arg (0).isNull() && (object == nullptr || object->kind() != ScoreObject::Kind::score))
            c.relyOn ({}, "IsValid:objects");
        // A score object answers for itself. Anything else is valid exactly when it is an object,
        // so a dictionary gives true while null gives false.
        return Value (object != nullptr ? object->isValid() : c.arg (0).isObject());
    }).takes (1);
    t.addReading ({}, "IsValid", "objects", "answers for any object, not only a score: false for a deleted bar, bar object or "
                                            "note, or an object of a closed score; true for other objects");
    function (t, "CreateSparseArray", A, [] (HostCall& c) { return Value (std::make_shared<SparseArray> (c.args)); }).takes (0, HostMember::anyCount);
    function (t, "CreateArray", A, [] (HostCall&) { return Value (std::make_shared<SparseArray> (std::vector<Value> {}, SparseArray::Kind::oldStyle)); },
              "an old-style array; simulated by a SparseArray").takes (0);
    function (t, "CreateHash", A, [] (HostCall&) { return Value (std::make_shared<Dictionary>()); }).takes (0);
    function (t, "CreateDictionary", A, createDictionary).takes (0, HostMember::anyCount);
    function (t, "Trace", A, [] (HostCall& c)
    {
        c.host.recordTrace (c.arg (0).toText());
        return Value();
    }).takes (1);
    function (t, "StopPlugin", A, stopPlugin).takes (0, 1);
    // Uses the same exception as StopPlugin, but with no message and the flag set to false.
    function (t, "ExitPlugin", A, [] (HostCall&) -> Value { throw RunStop { {}, false }; }).takes (0);
    function (t, "SetInterpreterOption", A, [] (HostCall& c)
    {
        // The option is only switched on here; no row in this table switches one off.
        c.interp.setOption (c.arg (0).toText(), true);
        return Value();
    }).takes (1);
    function (t, "LowerCase", A, [] (HostCall& c) { return madeText (c.arg (0).toText().toLowerCase()); }).takes (1);
    function (t, "UpperCase", A, [] (HostCall& c) { return madeText (c.arg (0).toText().toUpperCase()); }).takes (1);
    function (t, "StrToNum", U, [] (HostCall& c) { return Value (Value::leadingNumber (c.arg (0).toText())); },
              "the number the text starts with, 0 when none (only a lint list names it)").takes (1);
    constant (t, "TreatSingleCharacterAsString", A);
    constant (t, "SupportHalfSemitonePitchValues", A);
}
} // namespace hostsim
