#pragma once

#include "hostsim/language/AstNode.h"
#include "hostsim/language/LimitTicker.h"
#include "hostsim/language/Plugin.h"
#include "hostsim/language/TextCursor.h"
#include "hostsim/language/ValueBounds.h"

#include <chrono>
#include <unordered_map>
#include <unordered_set>

namespace hostsim
{
class HostSession;
class HostMemberTable;
struct HostMember;

/** Runs plug-in methods by walking their trees. One Interpreter serves one run (one top-level
    call from the host); the plug-ins' globals live in the plug-ins and outlast it.

    Faults end the run with ScriptError (located at the innermost plug-in, method and line), as
    does a run past HostConfig::maxCallMs or one still going when the host closes;
    StopPlugin/ExitPlugin end it with RunStop. Both are caught by the host at the edge. */
class Interpreter
{
public:
    explicit Interpreter (HostSession& host);

    Value callPluginMethod (const ObjectPtr& plugin, const juce::String& method, std::vector<Value> args);

    bool isPlugin (const ObjectPtr& object) const;
    bool pluginHasMethod (const ObjectPtr& plugin, const juce::String& method) const;

    HostSession& host() { return session; }
    /** The plug-in whose method is running now (null outside a call). */
    Plugin* currentPlugin() const { return activePlugin; }
    const HostMemberTable& memberTable() const;

    /** Under strict mode, refuses a member tagged assumed unless the project trusts it for the
        running plug-in. */
    void requireVerified (const HostMember& member);
    /** Whether the configuration trusts the qualified name for the running plug-in. */
    bool trusts (const juce::String& qualifiedName) const;
    /** Under strict mode, refuses reliance on an unverified language rule. */
    void requireVerifiedRule (const juce::String& rule, const juce::String& message);
    /** Under strict mode, refuses a division of two whole numbers whose result is not whole. */
    void requireWholeDivision (double x, double y);

    void setOption (const juce::String& option, bool on);
    bool option (const juce::String& option) const;

    /** Ends the run (ScriptError) once it is past its time limit, the plug-ins hold more memory
        than the host gives them, or the host is closing. Every statement and every operator of the
        run passes here, and a built-in's long loop calls it as it goes: it looks at the limits
        once the LimitTicker has moved (about every millisecond) or the run has made megabytes of
        values since, and is a compare otherwise. The memory is read at most a hundred times a
        second, or when asked unless it was read in the last millisecond. */
    void checkLimits (bool memoryNow = false)
    {
        if (LimitTicker::now() != lastTick || memoryNow || ValueBounds::bytesMadeSoFar() >= lookAfterBytes)
            lookAtLimits (memoryNow);
    }

    /** Reads characters of the texts CharAt is given, walking on from the last one read. */
    TextCursor& textCursor() { return cursor; }

private:
    struct Frame
    {
        std::shared_ptr<Plugin> plugin;
        const Plugin::Method* method;
        // A method has a handful of locals, made afresh on every call: a flat list beats a map.
        std::vector<std::pair<juce::String, Value>> locals;
        int line = 0;
        Value result;

        Value* local (const juce::String& name)
        {
            for (auto& [n, v] : locals)
                if (Caseless::equal (n, name))
                    return &v;
            return nullptr;
        }
        void setLocal (const juce::String& name, const Value& value)
        {
            if (auto* v = local (name))
                *v = value;
            else
                locals.emplace_back (name, value);
        }
    };
    enum class Flow { next, returned };

    Flow exec (const AstNode& node, Frame& frame);
    Flow execBlock (const AstNode& block, Frame& frame);
    Flow execForTo (const AstNode& node, Frame& frame);
    Flow execForEach (const AstNode& node, Frame& frame);
    Flow execSwitch (const AstNode& node, Frame& frame);
    void assign (const AstNode& target, const Value& value, Frame& frame);

    Value eval (const AstNode& node, Frame& frame);
    Value evalBinary (const AstNode& node, Frame& frame);
    Value arithmetic (const juce::String& op, const Value& a, const Value& b);
    Value evalCall (const juce::String& name, const AstNode& node, size_t firstArg, Frame& frame);
    Value evalMemberCall (const Value& object, const juce::String& name, const AstNode& node, size_t firstArg, Frame& frame);
    Value readMember (const Value& object, const juce::String& name);
    std::vector<Value> evalArgs (const AstNode& node, size_t first, Frame& frame);
    Value lookupName (const juce::String& name, Frame& frame);
    juce::String indirectName (const AstNode& nameNode, Frame& frame);
    /** The value's object. `forWhat` describes what needed one, made only for the error: member
        reads and calls ask for their object millions of times. */
    template <typename Describe>
    ObjectPtr requireObject (const Value& v, Describe&& forWhat)
    {
        if (auto object = v.toObject())
            return object;
        notAnObject (v, forWhat());
    }
    [[noreturn]] static void notAnObject (const Value& v, const juce::String& forWhat);
    using Clock = std::chrono::steady_clock;

    void countStep (Frame& frame, int line);
    void lookAtLimits (bool memoryNow);
    void checkMemory (Clock::time_point now);
    /** Ends the run before a nesting of calls and expressions overflows the thread's stack. */
    void checkStack() const;

    HostSession& session;
    // The wall clock is the cheap first look; past it, the call's own processor time decides, so a
    // call slowed by a busy machine is not taken for a runaway.
    const Clock::time_point deadline;
    const std::chrono::nanoseconds processorTimeAtStart;
    // What the plug-ins held as the call began: past the bound already, the call may run (to let
    // some go) but not hold more than that.
    const size_t heldAtStart;
    Clock::time_point nextMemoryCheck;
    const LimitTicker::Running ticking;
    // One behind the ticker's count, so the run's first step looks at the limits.
    unsigned lastTick = LimitTicker::now() - 1;
    // A step that made megabytes of text or containers is worth a look at once.
    static constexpr size_t lookAfterBytes = size_t { 4 } << 20;
    const char* const stackFloor;
    TextCursor cursor;
    int depth = 0;
    Plugin* activePlugin = nullptr;
    long long steps = 0;
    std::set<juce::String> options;
    /** Assumed members found trusted in this run, by the plug-in that reads them: a plug-in reads
        the same few over and over. */
    std::unordered_map<const Plugin*, std::unordered_set<const HostMember*>> trustedRows;
};
} // namespace hostsim
