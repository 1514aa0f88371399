#include "hostsim/language/JsonBridge.h"

#include "hostsim/language/Dictionary.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"

#include <cmath>

namespace hostsim
{
Value JsonBridge::toValue (const juce::var& json)
{
    if (json.isBool())
        return Value (static_cast<bool> (json));
    if (json.isInt() || json.isInt64() || json.isDouble())
        return Value (static_cast<double> (json));
    if (json.isString())
        return Value (json.toString());
    if (auto* array = json.getArray())
    {
        std::vector<Value> items;
        for (auto& item : *array)
            items.push_back (toValue (item));
        return Value (std::make_shared<SparseArray> (std::move (items)));
    }
    if (auto* object = json.getDynamicObject())
    {
        auto dict = std::make_shared<Dictionary>();
        for (auto& [key, value] : object->getProperties())
            dict->set (key.toString(), toValue (value));
        return Value (dict);
    }
    return {};
}

juce::var JsonBridge::toJson (const Value& value) { return toJson (value, 0); }

juce::var JsonBridge::toJson (const Value& value, int depth)
{
    // Containers may hold themselves; the host's own encoder has no such guard, but we must not hang.
    if (depth > 64)
        throw ScriptError ("a value nested more than 64 levels deep (a container holding itself?) cannot become JSON");
    switch (value.kind())
    {
        case Value::Kind::null: return {};
        case Value::Kind::boolean: return value.toBool();
        case Value::Kind::number:
        {
            const double n = value.toNumber();
            if (n == std::floor (n) && std::abs (n) < 9.0e15)
                return static_cast<juce::int64> (n);
            return n;
        }
        case Value::Kind::text: return value.toText();
        case Value::Kind::object: break;
    }
    auto object = value.toObject();
    if (auto* array = dynamic_cast<SparseArray*> (object.get()))
    {
        juce::Array<juce::var> items;
        for (auto& v : array->dense())
            items.add (toJson (v, depth + 1));
        return items;
    }
    if (auto* dict = dynamic_cast<Dictionary*> (object.get()))
    {
        auto* o = new juce::DynamicObject();
        for (auto& key : dict->keys())
            if (key.isNotEmpty()) // JSON objects built here cannot carry an empty name
                o->setProperty (key, toJson (dict->get (key), depth + 1));
        return juce::var (o);
    }
    return {};
}
} // namespace hostsim
