#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

namespace ov::test
{
/** Where two parsed JSON values differ, as a path and a reason; empty when they are the same down to
    the kind of every number (int, int64, double), the bytes of every string and the order of every
    object's properties. Header-only, so fuzz targets use it too. */
inline juce::String jsonValueDifference (const juce::var& a, const juce::var& b, const juce::String& path = "$")
{
    const auto kind = [] (const juce::var& v)
    {
        return v.isVoid() ? 0 : v.isUndefined() ? 1 : v.isBool() ? 2 : v.isInt() ? 3 : v.isInt64() ? 4 : v.isDouble() ? 5
             : v.isString() ? 6 : v.isArray() ? 7 : v.getDynamicObject() != nullptr ? 8 : 9;
    };
    if (kind (a) != kind (b))
        return path + ": kinds differ";
    if (a.isDouble())
    {
        const double x = a, y = b;
        return std::memcmp (&x, &y, sizeof x) == 0 ? juce::String() : path + ": doubles differ";
    }
    if (a.isString())
        return std::strcmp (a.toString().toRawUTF8(), b.toString().toRawUTF8()) == 0 ? juce::String() : path + ": strings differ";
    if (const auto* x = a.getArray())
    {
        const auto* y = b.getArray();
        if (x->size() != y->size())
            return path + ": array sizes differ";
        for (int i = 0; i < x->size(); ++i)
            if (auto d = jsonValueDifference (x->getReference (i), y->getReference (i), path + "[" + juce::String (i) + "]"); d.isNotEmpty())
                return d;
        return {};
    }
    if (auto* x = a.getDynamicObject())
    {
        const auto& p = x->getProperties();
        const auto& q = b.getDynamicObject()->getProperties();
        if (p.size() != q.size())
            return path + ": property counts differ";
        for (int i = 0; i < p.size(); ++i)
        {
            if (p.getName (i) != q.getName (i))
                return path + ": property " + juce::String (i) + " is named differently";
            if (auto d = jsonValueDifference (*p.getVarPointerAt (i), *q.getVarPointerAt (i), path + "." + p.getName (i).toString()); d.isNotEmpty())
                return d;
        }
        return {};
    }
    return a == b ? juce::String() : path + ": values differ";
}
} // namespace ov::test
