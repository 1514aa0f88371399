/*
 * Holds what one plug-in file yields and offers it to scripts through the ScriptObject interface.
 * The loader creates the object, then fills in methods, dialogs, globals and findings; scripts can
 * go on changing the globals afterwards. Methods and globals sit in separate maps, so one name may
 * stand in both: a member read looks at globals, a call at methods.
 */
#pragma once

#include "hostsim/language/AstNode.h"
#include "hostsim/language/Diagnostic.h"
#include "hostsim/language/PlgEntry.h"
#include "hostsim/language/ScriptObject.h"

namespace hostsim
{
/** One loaded plug-in: its parsed methods, its globals (data members and "_property:" globals,
    which keep their values for the whole host session) and its dialogs, kept as data. */
class Plugin : public ScriptObject
{
public:
    struct Method
    {
        // The spelling used in the file; methodNames() returns this, not the map key.
        juce::String name;
        juce::StringArray params;
        AstPtr body;
        // Where the entry's name stands; its quoted text may open further down.
        int line = 0;
    };

    Plugin (juce::String fileBaseName, juce::File sourceFile);

    ~Plugin() override;

    juce::String typeName() const override { return "Plugin"; }
    juce::String toText() const override { return pluginName; }
    juce::String describe() const override { return "plug-in " + pluginName; }

    const juce::String& name() const { return pluginName; }
    const juce::File& file() const { return source; }
    // loadFile calls this after a successful load. A plug-in built from bytes or text keeps an
    // empty File.
    void setFile (juce::File f) { source = std::move (f); }

    // Null if there is no such method. The pointer leads into the map, so adding a method under
    // the same key changes what it points at.
    const Method* findMethod (const juce::String& methodName) const;
    juce::StringArray methodNames() const;
    bool hasGlobal (const juce::String& globalName) const;
    // Gives a default Value for an unknown name; hasGlobal tells that apart from a stored one.
    Value global (const juce::String& globalName) const;
    void setGlobal (const juce::String& globalName, const Value& value);

    const std::vector<PlgEntry>& dialogs() const { return dialogEntries; }
    const std::vector<Diagnostic>& findings() const { return notes; }

    std::optional<Value> getMember (const juce::String& memberName, Interpreter& interp) override;
    bool setMember (const juce::String& memberName, const Value& value, Interpreter& interp) override;
    std::optional<Value> callMember (const juce::String& memberName, std::vector<Value>& args, Interpreter& interp) override;
    std::optional<Value> getUserProperty (const juce::String& globalName) const override;
    void setUserProperty (const juce::String& globalName, const Value& value) override { setGlobal (globalName, value); }
    void forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const override;
    void releaseHeld() override;

    // Filled in by the loader.
    void addMethod (Method method);
    void addDialog (PlgEntry entry) { dialogEntries.push_back (std::move (entry)); }
    void setFindings (std::vector<Diagnostic> found) { notes = std::move (found); }

private:
    juce::String pluginName;
    juce::File source;
    std::map<juce::String, Method, Caseless> methods;
    std::map<juce::String, Value, Caseless> globals;
    std::vector<PlgEntry> dialogEntries;
    // Sorted by line when set by the loader.
    std::vector<Diagnostic> notes;
};
} // namespace hostsim
