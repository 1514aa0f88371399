/*
 * Implements the script array as an ordered map from index to value, so unset indices take no room
 * and the last key gives the length. Indexed access turns its key into a position with indexOf;
 * setting and pushing go through put, which checks the bound and joins the collector before
 * storing. Slice, Concat and ConvertToSparseArray build a new array from dense(), a flat copy with
 * holes as null, while Reverse refills this one from it.
 */
#include "hostsim/language/SparseArray.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/ValueBounds.h"

#include <algorithm>
#include <cmath>

namespace hostsim
{
SparseArray::~SparseArray()
{
    // The base destructor, which runs after this one, drains the queue filled here; by then the
    // map is gone, so its values must be queued now.
    for (auto& [index, value] : items)
        releaseLater (value);
}

SparseArray::SparseArray (std::vector<Value> values, Kind kind) : arrayKind (kind)
{
    ValueBounds::checkElements (values.size(), "a new array");
    // Counted as made, so a few statements copying large arrays get the call's memory looked at.
    ValueBounds::noteBytesMade (values.size() * bytesPerElement);
    // Nulls are stored as entries too, so an array built from dense() has no holes: with 0 and 2
    // set, the new one has entries 0, 1 and 2.
    for (size_t i = 0; i < values.size(); ++i)
    {
        holds (values[i]);
        items[static_cast<int> (i)] = std::move (values[i]);
    }
}

// With entries at 0 and 5 alone the length is 6.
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

void SparseArray::put (size_t index, const Value& value)
{
    // Checked before the index is narrowed to int and before the map changes, so a refused index
    // leaves the array as it was.
    ValueBounds::checkElements (index + 1, "setting an array's element");
    holds (value);
    items[static_cast<int> (index)] = value;
}

std::vector<Value> SparseArray::dense() const
{
    std::vector<Value> out (static_cast<size_t> (length()));
    for (auto& [i, v] : items)
        out[static_cast<size_t> (i)] = v;
    return out;
}

juce::String SparseArray::join (const juce::String& separator, Interpreter& interp) const
{
    // Sized part by part, stopping at the first past the bound: a thousand copies of a long text
    // are refused after a few, not scanned whole. The call's limits are looked at between parts.
    std::vector<juce::String> parts;
    parts.reserve (items.size());
    const auto separatorBytes = separator.getNumBytesAsUTF8();
    size_t bytes = 0;
    for (auto& v : dense())
    {
        interp.checkLimits();
        parts.push_back (v.toText());
        // The first part has no separator before it. For "a", a hole and "c" joined with a comma
        // the sum goes 1, 2, 4, the size of "a,,c".
        bytes += parts.back().getNumBytesAsUTF8() + (parts.size() > 1 ? separatorBytes : 0);
        ValueBounds::checkTextBytes (bytes, "joining an array, part by part,");
    }
    std::string joined;
    joined.reserve (bytes);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            joined.append (separator.toRawUTF8(), separatorBytes);
        joined.append (parts[i].toRawUTF8(), parts[i].getNumBytesAsUTF8());
    }
    return juce::String::fromUTF8 (joined.data(), static_cast<int> (joined.size()));
}

size_t SparseArray::indexOf (const Value& key)
{
    auto n = key.toNumber();
    // The negated test also catches NaN. Text counts by its leading number, so "3 x" gives 3
    // unless strict mode has refused it already. Infinity equals its own floor and gets past this
    // test; the cap below keeps its cast in range.
    if (! (n >= 0) || n != std::floor (n))
        throw ScriptError ("array index " + key.toText() + " is not a whole number from 0");
    // Past the largest array every index is alike: reading gives null, setting is refused.
    return static_cast<size_t> (std::min (n, 9.0e15));
}

void SparseArray::refuseUnattestedOldStyleMember (const juce::String& name, Interpreter& interp) const
{
    // An old-style or TreeNode array is seen answering NumChildren and ConvertToSparseArray only.
    static const juce::StringArray sparseOnly { "Length", "ValidIndices", "Push", "Pop", "Join", "Slice", "Concat", "Reverse" };
    if (arrayKind == Kind::oldStyle && sparseOnly.contains (name, true))
        interp.requireVerifiedRule ("oldstyle-member", name + " on an old-style array (CreateArray, SplitString, ReadTextFile) is not "
                                                              "attested; only NumChildren and ConvertToSparseArray are");
}

std::optional<Value> SparseArray::getMember (const juce::String& name, Interpreter& interp)
{
    refuseUnattestedOldStyleMember (name, interp);
    if (name.equalsIgnoreCase ("NumChildren") && arrayKind == Kind::sparse)
        interp.requireVerifiedRule ("sparse-numchildren", "NumChildren on a SparseArray is not attested; its Length is");
    if (name.equalsIgnoreCase ("Length") || name.equalsIgnoreCase ("NumChildren"))
        return Value (length());
    if (name.equalsIgnoreCase ("ValidIndices"))
    {
        // The map is ordered, so the indices come out ascending. Entries that store null are
        // listed, holes are not.
        std::vector<Value> indices;
        for (auto& entry : items)
            indices.emplace_back (entry.first);
        return Value (std::make_shared<SparseArray> (std::move (indices)));
    }
    return ScriptObject::getMember (name, interp);
}

std::optional<Value> SparseArray::callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp)
{
    refuseUnattestedOldStyleMember (name, interp);
    auto arg = [&args] (size_t i) { return i < args.size() ? args[i] : Value(); };
    if (name.equalsIgnoreCase ("Push"))
    {
        // The length is read anew for each argument, so they land one after another; if one is
        // refused, those before it stay pushed.
        for (auto& a : args)
            push (a);
        return Value (length());
    }
    if (name.equalsIgnoreCase ("Pop"))
    {
        if (items.empty())
            return Value();
        // The length falls back to the next lower entry: with 0 and 5 set, Pop takes the value at
        // 5 and the length goes from 6 to 1. The value is copied out before erase destroys its
        // node.
        auto last = std::prev (items.end());
        auto v = last->second;
        items.erase (last);
        return v;
    }
    if (name.equalsIgnoreCase ("Join"))
        return Value (join (arg (0).toText(), interp));
    if (name.equalsIgnoreCase ("Slice"))
    {
        auto all = dense();
        const int n = static_cast<int> (all.size());
        // A negative position counts from the end. For five elements, a first argument of -2 gives
        // from = 3 and to = 5, so elements 3 and 4 are copied; a start at or past the end position
        // gives an empty array.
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
        auto other = std::dynamic_pointer_cast<SparseArray> (arg (0).toObject());
        const int added = other != nullptr ? other->length() : 0;
        // The sum is checked before either array is copied. An argument that is no array adds
        // nothing.
        ValueBounds::checkElements (static_cast<size_t> (length()) + static_cast<size_t> (added), "Concat");
        auto joined = dense();
        if (other != nullptr)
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
        // A null Value tells the caller the method ran; nullopt would mean there is no such
        // method.
        return Value();
    }
    if (name.equalsIgnoreCase ("ConvertToSparseArray"))
        return Value (std::make_shared<SparseArray> (dense()));
    return std::nullopt;
}

Value SparseArray::getIndex (const Value& key, Interpreter& interp)
{
    requireWholeIndex (key, interp);
    const auto index = indexOf (key);
    return index < ValueBounds::maxElements ? at (static_cast<int> (index)) : Value();
}

void SparseArray::setIndex (const Value& key, const Value& value, Interpreter& interp)
{
    requireWholeIndex (key, interp);
    put (indexOf (key), value);
}

std::vector<Value> SparseArray::iterate (const juce::String&, Interpreter&)
{
    // The values are copied in index order, so later changes to the map do not reach them. Holes
    // are skipped, stored nulls are not.
    std::vector<Value> values;
    for (auto& entry : items)
        values.push_back (entry.second);
    return values;
}
} // namespace hostsim
