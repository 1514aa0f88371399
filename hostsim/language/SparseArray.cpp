#include "hostsim/language/SparseArray.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"

#include <cmath>

namespace hostsim
{
SparseArray::SparseArray (std::vector<Value> values, Kind kind) : arrayKind (kind)
{
    for (size_t i = 0; i < values.size(); ++i)
        items[static_cast<int> (i)] = std::move (values[i]);
}

int SparseArray::length() const { return items.empty() ? 0 : items.rbegin()->first + 1; }

Value SparseArray::at (int index) const
{
    auto it = items.find (index);
    return it == items.end() ? Value() : it->second;
}

void SparseArray::forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const
{
    ScriptObject::forEachHeld (visit);
    for (auto& [index, value] : items)
        visitValue (value, visit);
}

void SparseArray::releaseHeld()
{
    ScriptObject::releaseHeld();
    items.clear();
}

void SparseArray::put (int index, const Value& value) { items[index] = value; }

std::vector<Value> SparseArray::dense() const
{
    std::vector<Value> out (static_cast<size_t> (length()));
    for (auto& [i, v] : items)
        out[static_cast<size_t> (i)] = v;
    return out;
}

juce::String SparseArray::join (const juce::String& separator) const
{
    juce::StringArray parts;
    for (auto& v : dense())
        parts.add (v.toText());
    return parts.joinIntoString (separator);
}

int SparseArray::indexOf (const Value& key)
{
    auto n = key.toNumber();
    if (n < 0 || n != std::floor (n) || n > 1.0e8)
        throw ScriptError ("array index " + key.toText() + " is not a whole number from 0");
    return static_cast<int> (n);
}

std::optional<Value> SparseArray::getMember (const juce::String& name, Interpreter& interp)
{
    if (name.equalsIgnoreCase ("NumChildren") && arrayKind == Kind::sparse)
        interp.requireVerifiedRule ("sparse-numchildren", "NumChildren on a SparseArray is not attested; its Length is");
    if (name.equalsIgnoreCase ("Length") || name.equalsIgnoreCase ("NumChildren"))
        return Value (length());
    if (name.equalsIgnoreCase ("ValidIndices"))
    {
        std::vector<Value> indices;
        for (auto& entry : items)
            indices.emplace_back (entry.first);
        return Value (std::make_shared<SparseArray> (std::move (indices)));
    }
    return ScriptObject::getMember (name, interp);
}

std::optional<Value> SparseArray::callMember (const juce::String& name, std::vector<Value>& args, Interpreter&)
{
    auto arg = [&args] (size_t i) { return i < args.size() ? args[i] : Value(); };
    if (name.equalsIgnoreCase ("Push"))
    {
        for (auto& a : args)
            push (a);
        return Value (length());
    }
    if (name.equalsIgnoreCase ("Pop"))
    {
        if (items.empty())
            return Value();
        auto last = std::prev (items.end());
        auto v = last->second;
        items.erase (last);
        return v;
    }
    if (name.equalsIgnoreCase ("Join"))
        return Value (join (arg (0).toText()));
    if (name.equalsIgnoreCase ("Slice"))
    {
        auto all = dense();
        const int n = static_cast<int> (all.size());
        auto clampIndex = [n] (double x) { return juce::jlimit (0, n, static_cast<int> (x < 0 ? n + x : x)); };
        const int from = clampIndex (arg (0).toNumber());
        const int to = args.size() > 1 ? clampIndex (arg (1).toNumber()) : n;
        std::vector<Value> part;
        for (int i = from; i < to; ++i)
            part.push_back (all[static_cast<size_t> (i)]);
        return Value (std::make_shared<SparseArray> (std::move (part)));
    }
    if (name.equalsIgnoreCase ("Concat"))
    {
        auto joined = dense();
        if (auto other = std::dynamic_pointer_cast<SparseArray> (arg (0).toObject()))
            for (auto& v : other->dense())
                joined.push_back (v);
        return Value (std::make_shared<SparseArray> (std::move (joined)));
    }
    if (name.equalsIgnoreCase ("Reverse"))
    {
        auto all = dense();
        std::reverse (all.begin(), all.end());
        items.clear();
        for (size_t i = 0; i < all.size(); ++i)
            items[static_cast<int> (i)] = all[i];
        return Value();
    }
    if (name.equalsIgnoreCase ("ConvertToSparseArray"))
        return Value (std::make_shared<SparseArray> (dense()));
    return std::nullopt;
}

Value SparseArray::getIndex (const Value& key, Interpreter&) { return at (indexOf (key)); }

void SparseArray::setIndex (const Value& key, const Value& value, Interpreter&) { put (indexOf (key), value); }

std::vector<Value> SparseArray::iterate (const juce::String&, Interpreter&)
{
    std::vector<Value> values;
    for (auto& entry : items)
        values.push_back (entry.second);
    return values;
}
} // namespace hostsim
