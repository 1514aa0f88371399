#pragma once

#include "hostsim/language/ScriptObject.h"

namespace hostsim
{
/** The language's SparseArray (also stands for old-style arrays and the arrays SplitString and
    ReadTextFile return): zero-based, any index may be set, Length is the highest index plus one. */
class SparseArray : public ScriptObject
{
public:
    /** Which of the host's arrays it stands for: they answer to different members. */
    enum class Kind
    {
        sparse,  // CreateSparseArray and what its members return
        oldStyle // CreateArray, and the TreeNode arrays of SplitString and ReadTextFile
    };

    SparseArray() = default;
    /** Throws ScriptError for more values than ValueBounds::maxElements. */
    explicit SparseArray (std::vector<Value> values, Kind kind = Kind::sparse);

    Kind kind() const { return arrayKind; }

    ~SparseArray() override;

    juce::String typeName() const override { return "SparseArray"; }

    std::optional<Value> getMember (const juce::String& name, Interpreter& interp) override;
    std::optional<Value> callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp) override;
    Value getIndex (const Value& key, Interpreter& interp) override;
    void setIndex (const Value& key, const Value& value, Interpreter& interp) override;
    std::vector<Value> iterate (const juce::String& typeWord, Interpreter& interp) override;

    int length() const;
    Value at (int index) const;
    /** Throws ScriptError for an index at or past ValueBounds::maxElements. */
    void put (size_t index, const Value& value);
    void push (const Value& value) { put (static_cast<size_t> (length()), value); }
    /** Values at indices 0 .. length-1, holes as null. */
    std::vector<Value> dense() const;
    /** Throws ScriptError when the text would be larger than ValueBounds::maxTextBytes, or the
        call passes its limits while the parts are read. */
    juce::String join (const juce::String& separator, Interpreter& interp) const;

    void forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const override;
    void releaseHeld() override;

private:
    /** Under strict mode, refuses a member an old-style array is not seen to have. */
    void refuseUnattestedOldStyleMember (const juce::String& name, Interpreter& interp) const;
    /** A whole number from 0, at most ValueBounds::maxElements; throws ScriptError for others. */
    static size_t indexOf (const Value& key);

    /** About what one element costs in memory: a node of the map with its value. */
    static constexpr size_t bytesPerElement = 80;

    std::map<int, Value> items;
    Kind arrayKind = Kind::sparse;
};
} // namespace hostsim
