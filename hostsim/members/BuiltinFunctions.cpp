#include "hostsim/members/BuiltinFunctions.h"

#include "hostsim/language/Dictionary.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/language/Interpreter.h"
#include "hostsim/language/RunStop.h"
#include "hostsim/members/ScoreObject.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"

#include <cmath>

namespace hostsim
{
namespace
{
using namespace evidence;

void function (HostMemberTable& t, const char* name, Evidence e, std::function<Value (HostCall&)> fn, const char* note = "")
{
    t.addMethod ({}, name, e, std::move (fn), note);
}

void constant (HostMemberTable& t, const char* name, Evidence e)
{
    t.addProperty ({}, name, e, [text = juce::String (name)] (HostCall&) { return Value (text); });
}

std::shared_ptr<SparseArray> arrayArg (HostCall& c, size_t i, const char* function)
{
    auto array = std::dynamic_pointer_cast<SparseArray> (c.arg (i).toObject());
    if (array == nullptr)
        throw ScriptError (juce::String (function) + " needs an array");
    return array;
}

Value substring (HostCall& c)
{
    const auto s = c.arg (0).toText();
    const int start = juce::jlimit (0, s.length(), static_cast<int> (c.arg (1).toNumber()));
    if (c.args.size() < 3)
        return Value (s.substring (start));
    const int length = juce::jmax (0, static_cast<int> (c.arg (2).toNumber()));
    return Value (s.substring (start, start + length));
}

Value splitString (HostCall& c)
{
    const auto s = c.arg (0).toText();
    const auto delimiters = c.arg (1).toText();
    const bool dropEmpty = c.arg (2).toBool();
    std::vector<Value> parts;
    juce::String current;
    for (auto p = s.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (delimiters.containsChar (*p))
        {
            if (! dropEmpty || current.isNotEmpty())
                parts.emplace_back (current);
            current.clear();
        }
        else
            current += juce::String::charToString (*p);
    }
    if (! dropEmpty || current.isNotEmpty())
        parts.emplace_back (current);
    return Value (std::make_shared<SparseArray> (std::move (parts)));
}

Value createDictionary (HostCall& c)
{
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
    if (message.isNotEmpty())
        c.host.recordMessageBox ("StopPlugin", message);
    throw RunStop { message, true };
}

Value addToPluginsMenu (HostCall& c)
{
    auto* plugin = c.interp.currentPlugin();
    if (plugin == nullptr)
        throw ScriptError ("AddToPluginsMenu outside a plug-in run");
    const auto method = c.arg (1).isNull() ? juce::String ("Run") : c.arg (1).toText();
    if (plugin->findMethod (method) == nullptr)
        throw ScriptError ("AddToPluginsMenu: the plug-in has no method '" + method + "'");
    c.host.addMenuEntry ({ c.arg (0).toText(), plugin->name(), method });
    return {};
}
} // namespace

void BuiltinFunctions::registerIn (HostMemberTable& t)
{
    function (t, "AddToPluginsMenu", A, addToPluginsMenu, "a null method means Run (assumed)");
    function (t, "Length", A, [] (HostCall& c) { return Value (c.arg (0).toText().length()); });
    function (t, "Substring", A, substring);
    function (t, "CharAt", A, [] (HostCall& c)
    {
        if (! c.interp.option ("TreatSingleCharacterAsString"))
            c.interp.requireVerifiedRule ("char-value", "CharAt without SetInterpreterOption(TreatSingleCharacterAsString) gives a character value, not text");
        auto s = c.arg (0).toText();
        const int i = static_cast<int> (c.arg (1).toNumber());
        return Value (i >= 0 && i < s.length() ? juce::String::charToString (s[i]) : juce::String());
    });
    function (t, "Chr", A, [] (HostCall& c)
    {
        const auto code = static_cast<juce::juce_wchar> (c.arg (0).toNumber());
        // A text cannot hold NUL here; dropping it silently would let a path built with it name
        // another file.
        if (code == 0)
            throw ScriptError ("Chr(0): a text cannot hold the character 0");
        return Value (juce::String::charToString (code));
    });
    function (t, "Asc", A, [] (HostCall& c)
    {
        auto s = c.arg (0).toText();
        return Value (s.isEmpty() ? 0 : static_cast<int> (s[0]));
    });
    function (t, "SplitString", A, splitString, "returns a SparseArray standing for the host's TreeNode array");
    function (t, "JoinStrings", A, [] (HostCall& c) { return Value (arrayArg (c, 0, "JoinStrings")->join (c.arg (1).toText())); });
    function (t, "Round", A, [] (HostCall& c) { return Value (std::floor (c.arg (0).toNumber() + 0.5)); });
    function (t, "RoundUp", A, [] (HostCall& c) { return Value (std::ceil (c.arg (0).toNumber())); });
    function (t, "RoundDown", A, [] (HostCall& c) { return Value (std::floor (c.arg (0).toNumber())); });
    function (t, "IsObject", A, [] (HostCall& c) { return Value (c.arg (0).isObject()); });
    function (t, "IsValid", A, [] (HostCall& c)
    {
        auto score = std::dynamic_pointer_cast<ScoreObject> (c.arg (0).toObject());
        return Value (score != nullptr ? score->isValid() : c.arg (0).isObject());
    });
    function (t, "CreateSparseArray", A, [] (HostCall& c) { return Value (std::make_shared<SparseArray> (c.args)); });
    function (t, "CreateArray", A, [] (HostCall&) { return Value (std::make_shared<SparseArray>()); }, "an old-style array; simulated by a SparseArray");
    function (t, "CreateHash", A, [] (HostCall&) { return Value (std::make_shared<Dictionary>()); });
    function (t, "CreateDictionary", A, createDictionary);
    function (t, "Trace", A, [] (HostCall& c)
    {
        c.host.recordTrace (c.arg (0).toText());
        return Value();
    });
    function (t, "StopPlugin", A, stopPlugin);
    function (t, "ExitPlugin", A, [] (HostCall&) -> Value { throw RunStop { {}, false }; });
    function (t, "SetInterpreterOption", A, [] (HostCall& c)
    {
        c.interp.setOption (c.arg (0).toText(), true);
        return Value();
    });
    function (t, "LowerCase", A, [] (HostCall& c) { return Value (c.arg (0).toText().toLowerCase()); });
    function (t, "UpperCase", A, [] (HostCall& c) { return Value (c.arg (0).toText().toUpperCase()); });
    function (t, "StrToNum", U, [] (HostCall& c) { return Value (Value::leadingNumber (c.arg (0).toText())); });
    constant (t, "TreatSingleCharacterAsString", A);
    constant (t, "SupportHalfSemitonePitchValues", A);
}
} // namespace hostsim
