/*
 * Two recursive walks carry values between JSON and the language: toValue() tests a var's type and
 * builds the matching value, while the private toJson() switches on a value's kind and builds a
 * var tree. The public toJson() starts that walk at depth 0 with an empty name cache, which the
 * whole conversion shares and which is gone after it. A type that a walk does not recognise gives
 * a default-made result, not an error.
 */
#include "hostsim/language/JsonBridge.h"

#include "hostsim/language/Dictionary.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/language/ValueBounds.h"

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
        // Checked before the items are converted, so an array that is too large costs no
        // conversion; a nested array is checked in its own call.
        ValueBounds::checkElements (static_cast<size_t> (array->size()), "a JSON array");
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

juce::var JsonBridge::toJson (const Value& value)
{
    Names names;
    return toJson (value, 0, names);
}

void JsonBridge::checkDepth (int depth)
{
    // Containers may hold themselves; the host's own encoder has no such guard, but we must not hang.
    if (depth > 64)
        throw ScriptError ("a value nested more than 64 levels deep (a container holding itself?) cannot become JSON");
}

juce::var JsonBridge::toJson (const Value& value, int depth, Names& names)
{
    // The outermost value is at depth 0, so depth 64 still passes and 65 throws.
    checkDepth (depth);
    switch (value.kind())
    {
        case Value::Kind::null: return {};
        case Value::Kind::boolean: return value.toBool();
        case Value::Kind::number:
        {
            const double n = value.toNumber();
            // 3.0 goes out as the integer 3, while 2.5, 1e16 and NaN fail isWhole() and stay
            // doubles; its limit also keeps the cast well inside int64.
            if (isWhole (n))
                return static_cast<juce::int64> (n);
            return n;
        }
        case Value::Kind::text: return value.toText();
        case Value::Kind::object: break;
    }
    auto object = value.toObject();
    if (auto* array = dynamic_cast<SparseArray*> (object.get()))
    {
        const auto values = array->dense();
        juce::Array<juce::var> items;
        items.ensureStorageAllocated (static_cast<int> (values.size()));
        for (auto& v : values)
            items.add (toJson (v, depth + 1, names));
        return items;
    }
    if (auto* dict = dynamic_cast<Dictionary*> (object.get()))
    {
        // Owned from the start: a member that cannot be converted ends the conversion by throwing.
        juce::DynamicObject::Ptr o (new juce::DynamicObject());
        for (auto& [key, item] : dict->items())
        {
            if (key.isEmpty()) // JSON objects built here cannot carry an empty name
                continue;
            // Looked up by the text's address, not its characters: equal keys stored at two
            // addresses make two entries holding the same name.
            const auto& name = names.try_emplace (key.getCharPointer().getAddress(), key).first->second;
            o->setProperty (name, toJson (item, depth + 1, names));
        }
        return juce::var (o.get());
    }
    return {};
}
} // namespace hostsim
