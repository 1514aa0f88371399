/*
 * Runs a plug-in method by recursing over its syntax tree. callPluginMethod checks the call and
 * fills a Frame with the parameters; execBlock and exec then run the statements, and eval works
 * out the expressions, coming back to callPluginMethod for nested calls. A return travels up as
 * Flow::returned with its value in the frame, while errors travel as ScriptError and get their
 * location in the innermost method they pass through. Depth, step count, the running plug-in and
 * the limits are shared by all nested calls of one Interpreter.
 */
#include "hostsim/language/Interpreter.h"

#include "hostsim/members/HostMemberTable.h"
#include "hostsim/members/LoopTypeWords.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/language/ResidentMemory.h"
#include "hostsim/language/RunStop.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/ValueBounds.h"

#include <algorithm>
#include <cmath>
#include <pthread.h>
#include <time.h>

namespace hostsim
{
namespace
{
std::chrono::nanoseconds threadProcessorTime()
{
    // The clock counts the calling thread alone, so a difference between two readings means
    // something only when both come from one thread. An Interpreter must therefore run on the
    // thread that constructed it.
    timespec t {};
    ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds (t.tv_sec) + std::chrono::nanoseconds (t.tv_nsec);
}

/** The lowest address this thread's calls may reach, leaving room below for the host calls,
    the framework and unwinding an error; null when the system does not say. */
const char* lowestStackAddress()
{
    pthread_attr_t attributes;
    if (::pthread_getattr_np (::pthread_self(), &attributes) != 0)
        return nullptr;
    void* low = nullptr;
    size_t size = 0;
    const bool known = ::pthread_attr_getstack (&attributes, &low, &size) == 0;
    ::pthread_attr_destroy (&attributes);
    // Without a known stack, checkStack does nothing and maxDepth alone bounds the nesting of
    // calls.
    if (! known)
        return nullptr;
    // An eighth of the stack is kept free, but at least 512 KiB and at most half. An 8 MiB stack
    // keeps 1 MiB; a 512 KiB stack keeps 256 KiB, since the minimum would otherwise use up all of
    // it.
    const size_t reserve = std::min (size / 2, std::max (size / 8, size_t { 512 } << 10));
    return static_cast<const char*> (low) + reserve;
}

/** lowestStackAddress, asked once per thread: for the main thread the system reads it from the
    process's memory map, which costs more than a short call. */
const char* threadStackFloor()
{
    thread_local const char* const floor = lowestStackAddress();
    return floor;
}

/** What the plug-ins hold of the host's resident memory: all it has grown since its start. */
size_t heldBy (size_t resident, const HostSession& host)
{
    // Resident memory can fall below its starting value, and the unsigned subtraction would then
    // wrap to a huge number.
    return resident > host.residentAtStart() ? resident - host.residentAtStart() : 0;
}
} // namespace

// The time limit runs from construction, not from the first method call, so an Interpreter should
// be made just before its run.
Interpreter::Interpreter (HostSession& host)
    : session (host),
      deadline (Clock::now() + std::chrono::milliseconds (host.config().maxCallMs)),
      processorTimeAtStart (threadProcessorTime()),
      heldAtStart (heldBy (residentBytes(), host)),
      nextMemoryCheck (Clock::now() + std::chrono::milliseconds (10)), // just read
      stackFloor (threadStackFloor())
{
}

const HostMemberTable& Interpreter::memberTable() const { return session.memberTable(); }

bool Interpreter::isPlugin (const ObjectPtr& object) const { return dynamic_cast<Plugin*> (object.get()) != nullptr; }

bool Interpreter::pluginHasMethod (const ObjectPtr& plugin, const juce::String& method) const
{
    // The cast gives null for a null pointer as well as for an object of another type, so both
    // answer false.
    auto* p = dynamic_cast<Plugin*> (plugin.get());
    return p != nullptr && p->findMethod (method) != nullptr;
}

void Interpreter::requireVerified (const HostMember& member)
{
    if (member.evidence != Evidence::assumed || ! session.config().strict)
        return;
    // The cache is kept per plug-in because trust is asked for by plug-in name: a member trusted
    // for one may be refused to another. Refusals are not cached, as they throw.
    auto& trustedHere = trustedRows[activePlugin];
    if (trustedHere.count (&member) > 0)
        return;
    if (trusts (member.qualifiedName()))
    {
        trustedHere.insert (&member);
        return;
    }
    throw ScriptError ("strict mode: " + member.qualifiedName() + " is an assumed host member, not confirmed [unverified-member]");
}

bool Interpreter::trusts (const juce::String& qualifiedName) const
{
    return session.trusts (qualifiedName, activePlugin != nullptr ? activePlugin->name() : juce::String());
}

void Interpreter::requireVerifiedRule (const juce::String& rule, const juce::String& message)
{
    if (session.config().strict)
        throw ScriptError ("strict mode: " + message + " [" + rule + "]");
}

void Interpreter::requireWholeDivision (double x, double y)
{
    // Whether the host truncates '/' between whole numbers is not verified: a plug-in must write
    // division that both readings agree on, or make one side decimal, as in (1.0 * a) / b.
    const auto isWhole = [] (double n) { return std::isfinite (n) && n == std::floor (n); };
    // 6 / 3 passes because 2 is the result under either reading; 6 / 4 is refused in strict mode
    // because 1.5 could become 1. Infinite and NaN operands do not count as whole.
    if (isWhole (x) && isWhole (y) && ! isWhole (x / y))
        requireVerifiedRule ("whole-division", Value::formatNumber (x) + " / " + Value::formatNumber (y)
                                                   + " divides two whole numbers and is not whole; the host may truncate it");
}

void Interpreter::setOption (const juce::String& name, bool on)
{
    // Names are stored and looked up in lower case, so the spelling used to set an option need not
    // match the one used to test it.
    if (on)
        options.insert (name.toLowerCase());
    else
        options.erase (name.toLowerCase());
}

bool Interpreter::option (const juce::String& name) const { return options.count (name.toLowerCase()) > 0; }

void Interpreter::countStep (Frame& frame, int line)
{
    // The line is set before the checks, so that an error from either limit is located at this
    // statement.
    frame.line = line;
    // The count covers the whole run, nested calls included. With maxSteps at 1000, the 1000th
    // step still runs and the 1001st throws.
    if (++steps > session.config().maxSteps)
        throw ScriptError ("the run exceeded " + juce::String (session.config().maxSteps) + " steps (endless loop?)");
    checkLimits();
}

void Interpreter::checkStack() const
{
    // The stack grows towards lower addresses, so the current frame's address falls as calls nest,
    // and being below the floor means the reserve has been entered.
    const auto* here = static_cast<const char*> (__builtin_frame_address (0));
    if (stackFloor != nullptr && here < stackFloor)
        throw ScriptError ("calls and expressions nested deeper than the host's stack holds");
}

void Interpreter::lookAtLimits (bool memoryNow)
{
    // Noting the tick first lets the following calls of checkLimits get by with a compare until
    // the ticker moves again.
    lastTick = LimitTicker::now();
    ValueBounds::takeBytesMade();
    if (session.isShuttingDown())
        throw ScriptError ("the host is closing: the call was ended");
    const auto now = Clock::now();
    // Both clocks must be past the limit. With maxCallMs at 5000, a call that has taken 6 s but
    // used 1 s of processor time goes on. The wall clock is tested first, so a short call never
    // asks for its processor time here.
    if (now > deadline && threadProcessorTime() - processorTimeAtStart > std::chrono::milliseconds (session.config().maxCallMs))
        throw ScriptError ("the call ran longer than " + Value::formatNumber (session.config().maxCallMs / 1000.0)
                           + " s, the host's time limit for one call (endless loop?)");
    // Asked for now, the memory is read unless it was within the last millisecond: no call can
    // grow by much in that time, and reading it costs more than a short call.
    if (now >= nextMemoryCheck || (memoryNow && now >= nextMemoryCheck - std::chrono::milliseconds (9)))
        checkMemory (now);
}

void Interpreter::checkMemory (Clock::time_point now)
{
    // Reading the process's memory is a system call: a hundred times a second stops a call within
    // a few hundred megabytes of its bound at any speed it can allocate.
    nextMemoryCheck = now + std::chrono::milliseconds (10);
    // What earlier calls left (a plug-in's globals) counts as well as what this one made.
    const auto limit = session.config().maxCallBytes;
    // With a limit of 1024 MiB, a call that starts at 300 may grow to 1024; one that starts at
    // 1200 may run but not pass 1200. The message names the configured limit in both cases.
    if (heldBy (residentBytes(), session) > std::max (limit, heldAtStart))
        throw ScriptError ("the plug-ins hold more than " + juce::String (static_cast<juce::uint64> (limit >> 20))
                           + " MiB of memory, the most the host gives them");
}

// Missing arguments become null and surplus ones are dropped, or refused in strict mode. Errors
// thrown before the try block get no location here; when another method made the call, its own
// handler locates them at the calling line.
Value Interpreter::callPluginMethod (const ObjectPtr& pluginObject, const juce::String& methodName, std::vector<Value> args)
{
    // The frame shares ownership, so the plug-in and the syntax tree being walked stay alive even
    // if the method drops the last other reference.
    auto plugin = std::dynamic_pointer_cast<Plugin> (pluginObject);
    if (plugin == nullptr)
        throw ScriptError ("'" + methodName + "' called on something that is not a plug-in");
    auto* method = plugin->findMethod (methodName);
    if (method == nullptr)
        throw ScriptError ("plug-in " + plugin->name() + " has no method '" + methodName + "'");
    // A widely used public library calls its own methods with more arguments than they declare,
    // so the host drops the rest; the kit's plug-ins may not lean on that.
    if (args.size() > static_cast<size_t> (method->params.size()))
        requireVerifiedRule ("extra-arguments", plugin->name() + "." + method->name + " takes " + juce::String (method->params.size())
                                                    + " argument(s), got " + juce::String (static_cast<int> (args.size())));
    // Depth is raised only further down, so it counts the calls already running: with maxDepth at
    // 100, the 100th nested call runs and the 101st is refused.
    if (depth >= session.config().maxDepth)
        throw ScriptError ("calls nested deeper than " + juce::String (session.config().maxDepth));
    checkStack();

    // The line starts at the method's own, which locates an error raised before the first
    // statement has set one.
    Frame frame { plugin, method, {}, method->line, {} };
    for (int i = 0; i < method->params.size(); ++i)
        frame.setLocal (method->params[i], static_cast<size_t> (i) < args.size() ? args[static_cast<size_t> (i)] : Value());

    // Restores depth and the running plug-in however the body ends.
    struct Enter
    {
        Interpreter& in;
        Plugin* previous;
        Enter (Interpreter& i, Plugin* p) : in (i), previous (i.activePlugin) { ++in.depth; in.activePlugin = p; }
        ~Enter() { --in.depth; in.activePlugin = previous; }
    } enter (*this, plugin.get());
    try
    {
        // The returned Flow is not needed: a body that ends without a return leaves frame.result
        // at null. Enter has already raised depth, so 1 below means the outermost call.
        execBlock (*method->body, frame);
        // What the call holds as it returns counts, however few statements made it.
        if (depth == 1)
            checkLimits (true);
    }
    catch (ScriptError& e)
    {
        // The innermost method sets the location and the outer ones leave it alone, so the error
        // names the place where it arose and not the call that led there.
        if (! e.isLocated())
            e.locate (plugin->name(), method->name, frame.line);
        throw;
    }
    catch (const std::bad_alloc&)
    {
        // The method's own data goes first, so that the error can be written; should even that
        // fail, the calling method lets go of its data and tries again.
        frame.locals.clear();
        frame.result = {};
        ScriptError e ("the machine has no memory left for the call");
        e.locate (plugin->name(), method->name, frame.line);
        // This replaces the bad_alloc with an error that is already located, so the calling
        // methods pass it on through their ScriptError handler.
        throw e;
    }
    return frame.result;
}

Interpreter::Flow Interpreter::execBlock (const AstNode& block, Frame& frame)
{
    // Every enclosing block and loop hands Flow::returned on, which is how a return deep inside
    // nested loops stops the whole method.
    for (auto& stmt : block.kids)
        if (exec (*stmt, frame) == Flow::returned)
            return Flow::returned;
    return Flow::next;
}

Interpreter::Flow Interpreter::exec (const AstNode& node, Frame& frame)
{
    countStep (frame, node.line);
    checkStack();
    using K = AstNode::Kind;
    switch (node.kind)
    {
        case K::block: return execBlock (node, frame);
        case K::assign:
        {
            // The right side is evaluated before any part of the target: in a[f()] = g(), g runs
            // first.
            auto value = eval (*node.kids[1], frame);
            // A call on a later line of the expression may have moved frame.line, so it is put
            // back for errors raised by the assignment itself.
            frame.line = node.line;
            assign (*node.kids[0], value, frame);
            return Flow::next;
        }
        case K::expression: eval (*node.kids[0], frame); return Flow::next;
        case K::ifElse:
            if (eval (*node.kids[0], frame).toBool())
                return execBlock (*node.kids[1], frame);
            return node.kids.size() > 2 ? execBlock (*node.kids[2], frame) : Flow::next;
        case K::whileLoop:
            while (eval (*node.kids[0], frame).toBool())
            {
                if (execBlock (*node.kids[1], frame) == Flow::returned)
                    return Flow::returned;
                // Counting each pass lets even a loop with an empty body reach the step limit. It
                // also puts the line back to the loop's head before the condition is evaluated
                // again.
                countStep (frame, node.line);
            }
            return Flow::next;
        case K::forTo: return execForTo (node, frame);
        case K::forEach: return execForEach (node, frame);
        case K::switchCase: return execSwitch (node, frame);
        case K::returnValue:
            frame.result = node.kids.empty() ? Value() : eval (*node.kids[0], frame);
            return Flow::returned;
        default: throw ScriptError ("internal: not a statement");
    }
}

Interpreter::Flow Interpreter::execForTo (const AstNode& node, Frame& frame)
{
    // Bounds and step are evaluated once, so changing them in the body has no effect. The end is
    // exclusive: 0 to 3 visits 0, 1, 2, and 3 to 0 with step -1 visits 3, 2, 1. The step's sign
    // picks the comparison, so 3 to 0 with step 1 makes no pass.
    const double from = eval (*node.kids[0], frame).toNumber();
    const double to = eval (*node.kids[1], frame).toNumber();
    const double step = node.kids.size() > 3 ? eval (*node.kids[3], frame).toNumber() : 1.0;
    if (step == 0)
        throw ScriptError ("a 'for' loop with step 0");
    // A name node made for the loop variable sends it through assign, which applies the same
    // choice between local and global as a written assignment.
    AstNode target (AstNode::Kind::name, node.line);
    target.text = node.text;
    // The count is kept in i and copied to the variable on each pass, so a body that assigns the
    // variable does not change the number of passes. After 0 to 3 the variable still holds 2.
    for (double i = from; step > 0 ? i < to : i > to; i += step)
    {
        assign (target, Value (i), frame);
        if (execBlock (*node.kids[2], frame) == Flow::returned)
            return Flow::returned;
        countStep (frame, node.line);
    }
    return Flow::next;
}

Interpreter::Flow Interpreter::execForEach (const AstNode& node, Frame& frame)
{
    auto container = eval (*node.kids[0], frame);
    auto object = requireObject (container, [] { return juce::String ("'for each'"); });
    AstNode target (AstNode::Kind::name, node.line);
    target.text = node.text;
    // The items are collected before the first pass, so changing the container in the body does
    // not alter which ones are visited. The type word is checked even when there are none.
    const auto items = object->iterate (node.typeWord, *this);
    LoopTypeWords::check (*this, *object, node.typeWord);
    for (auto& item : items)
    {
        assign (target, item, frame);
        if (execBlock (*node.kids[1], frame) == Flow::returned)
            return Flow::returned;
        countStep (frame, node.line);
    }
    return Flow::next;
}

Interpreter::Flow Interpreter::execSwitch (const AstNode& node, Frame& frame)
{
    auto subject = eval (*node.kids[0], frame);
    const AstNode* fallback = nullptr;
    // Clauses are tried in written order and case expressions after a match are not evaluated. A
    // default is only remembered, so a matching case written after it still wins. One block runs
    // at most, with no fall-through.
    for (size_t i = 1; i < node.kids.size(); ++i)
    {
        auto& clause = *node.kids[i];
        if (clause.kind == AstNode::Kind::defaultClause)
        {
            fallback = clause.kids[0].get();
            continue;
        }
        if (Value::equals (subject, eval (*clause.kids[0], frame)))
            return execBlock (*clause.kids[1], frame);
    }
    return fallback != nullptr ? execBlock (*fallback, frame) : Flow::next;
}

void Interpreter::assign (const AstNode& target, const Value& value, Frame& frame)
{
    using K = AstNode::Kind;
    auto assignName = [&] (const juce::String& name)
    {
        // An existing local wins, then a global the plug-in already has; any other name becomes a
        // new local. Assignment here therefore never creates a global, and a parameter named like
        // a global hides it for the whole call.
        if (frame.local (name) == nullptr && frame.plugin->hasGlobal (name))
            frame.plugin->setGlobal (name, value);
        else
            frame.setLocal (name, value);
    };
    switch (target.kind)
    {
        case K::name: assignName (target.text); return;
        case K::indirectName: assignName (indirectName (*target.kids[0], frame)); return;
        case K::userProperty:
            requireObject (eval (*target.kids[0], frame), [&] { return "'_property:" + target.text + "'"; })->setUserProperty (target.text, value);
            return;
        case K::member:
        case K::indirectMember:
        {
            auto object = requireObject (eval (*target.kids[0], frame), [] { return juce::String ("a member assignment"); });
            auto name = target.kind == K::member ? target.text : indirectName (*target.kids[1], frame);
            // A false result means the object does not accept the name. A Dictionary accepts every
            // name, so a misspelt field there creates a new key and raises no error.
            if (! object->setMember (name, value, *this))
                throw ScriptError (object->describe() + " has no member '" + name + "' to set");
            return;
        }
        case K::index:
        {
            auto object = requireObject (eval (*target.kids[0], frame), [] { return juce::String ("indexing"); });
            object->setIndex (eval (*target.kids[1], frame), value, *this);
            return;
        }
        default: throw ScriptError ("this cannot be assigned to");
    }
}

void Interpreter::notAnObject (const Value& v, const juce::String& forWhat)
{
    throw ScriptError (forWhat + " needs an object, got " + (v.isNull() ? juce::String ("null") : v.describeKind() + " '" + v.toText() + "'"));
}

juce::String Interpreter::indirectName (const AstNode& nameNode, Frame& frame)
{
    // With x holding "Volume", @x stands for the name Volume. The text is used as it is and not
    // followed further, and an empty one is refused before it can be taken for a name.
    auto name = lookupName (nameNode.text, frame).toText();
    if (name.isEmpty())
        throw ScriptError ("'@" + nameNode.text + "' names nothing: '" + nameNode.text + "' is empty");
    return name;
}

Value Interpreter::lookupName (const juce::String& name, Frame& frame)
{
    // The order decides what hides what: locals, the plug-in's globals, other plug-ins by name,
    // the session's objects and last the host's readable members. The first two must agree with
    // assign, or a name could be written in one place and read from another.
    if (const auto* local = frame.local (name))
        return *local;
    if (frame.plugin->hasGlobal (name))
        return frame.plugin->global (name);
    if (auto plugin = session.findPlugin (name))
        return Value (ObjectPtr (plugin));
    if (auto object = session.globalObject (name))
        return Value (object);
    if (auto* row = memberTable().find ({}, name); row != nullptr && row->read)
    {
        requireVerified (*row);
        std::vector<Value> none;
        HostCall call { *this, session, nullptr, none };
        // The value is tagged with its row's place in the table plus one, so the first row gives 1
        // and no row gives 0. The subtraction needs row to point into the table's own storage.
        return Value::named (row->read (call), static_cast<size_t> (row - memberTable().rows().data()) + 1);
    }
    throw ScriptError ("unknown name '" + name + "'");
}

std::vector<Value> Interpreter::evalArgs (const AstNode& node, size_t first, Frame& frame)
{
    std::vector<Value> args;
    // Children before first hold the callee and not arguments: none for a plain call, one for an
    // indirect or a member call, two for an indirect member call.
    for (size_t i = first; i < node.kids.size(); ++i)
        args.push_back (eval (*node.kids[i], frame));
    return args;
}

Value Interpreter::evalCall (const juce::String& name, const AstNode& node, size_t firstArg, Frame& frame)
{
    // Arguments are evaluated before the name is resolved, so their side effects happen even when
    // the method turns out to be unknown.
    auto args = evalArgs (node, firstArg, frame);
    frame.line = node.line;
    // The plug-in's own method is looked for first and so hides a host method of the same name.
    if (frame.plugin->findMethod (name) != nullptr)
        return callPluginMethod (frame.plugin, name, std::move (args));
    if (auto* row = memberTable().find ({}, name); row != nullptr && row->call)
    {
        requireVerified (*row);
        HostCall call { *this, session, nullptr, args };
        return row->invoke (call);
    }
    throw ScriptError ("unknown method '" + name + "'");
}

Value Interpreter::evalMemberCall (const Value& objectValue, const juce::String& name, const AstNode& node, size_t firstArg, Frame& frame)
{
    // The object is checked before the arguments are evaluated, so a call on null fails without
    // running them.
    auto object = requireObject (objectValue, [&] { return "calling '" + name + "'"; });
    auto args = evalArgs (node, firstArg, frame);
    frame.line = node.line;
    if (auto result = object->callMember (name, args, *this))
        return *result;
    throw ScriptError (object->describe() + " has no method '" + name + "'");
}

Value Interpreter::readMember (const Value& objectValue, const juce::String& name)
{
    auto object = requireObject (objectValue, [&] { return "reading '" + name + "'"; });
    // An empty optional means there is no such member, while a null Value is a valid result. An
    // absent Dictionary field comes back as null and so does not reach the error below.
    if (auto result = object->getMember (name, *this))
        return *result;
    throw ScriptError (object->describe() + " has no member '" + name + "'");
}

Value Interpreter::eval (const AstNode& node, Frame& frame)
{
    // Nested expressions recurse here without passing through exec, so a deeply nested one needs
    // its own stack check.
    checkStack();
    // Between the operators of one statement too: each may scan or make a long text.
    checkLimits();
    using K = AstNode::Kind;
    switch (node.kind)
    {
        // The written form decides: 2.0 becomes a decimal and 2 does not, though the numbers are
        // equal. Arithmetic uses the mark to decide whether a division needs the whole-number
        // check.
        case K::number: return node.text.containsChar ('.') ? Value::decimal (node.number) : Value (node.number);
        case K::text: return Value (node.text);
        case K::boolean: return Value (node.number != 0);
        case K::null: return {};
        case K::self: return Value (ObjectPtr (frame.plugin));
        case K::name: return lookupName (node.text, frame);
        case K::indirectName: return lookupName (indirectName (*node.kids[0], frame), frame);
        case K::member: return readMember (eval (*node.kids[0], frame), node.text);
        case K::indirectMember:
        {
            // Evaluating the object in its own statement fixes the order; as two arguments of one
            // C++ call, the object and the name could be evaluated in either order.
            auto object = eval (*node.kids[0], frame);
            return readMember (object, indirectName (*node.kids[1], frame));
        }
        case K::userProperty:
        {
            auto object = requireObject (eval (*node.kids[0], frame), [&] { return "'_property:" + node.text + "'"; });
            // An absent user property reads as null on any object, whereas an ordinary member the
            // object does not know is an error.
            return object->getUserProperty (node.text).value_or (Value());
        }
        case K::index:
        {
            auto object = requireObject (eval (*node.kids[0], frame), [] { return juce::String ("indexing"); });
            return object->getIndex (eval (*node.kids[1], frame), *this);
        }
        case K::call: return evalCall (node.text, node, 0, frame);
        case K::indirectCall: return evalCall (indirectName (*node.kids[0], frame), node, 1, frame);
        case K::memberCall: return evalMemberCall (eval (*node.kids[0], frame), node.text, node, 1, frame);
        case K::indirectMemberCall:
        {
            auto object = eval (*node.kids[0], frame);
            return evalMemberCall (object, indirectName (*node.kids[1], frame), node, 2, frame);
        }
        case K::unary:
        {
            auto v = eval (*node.kids[0], frame);
            if (node.text == "not")
                return Value (! v.toBool());
            // Negation is done as 0 - v, so it keeps the decimal mark and goes through the same
            // strict check on text as a written subtraction.
            return arithmetic ("-", Value (0), v);
        }
        case K::binary: return evalBinary (node, frame);
        default: throw ScriptError ("internal: not an expression");
    }
}

Value Interpreter::evalBinary (const AstNode& node, Frame& frame)
{
    // Both sides are always evaluated: whether the host short-cuts "and"/"or" is not verified,
    // so a plug-in that depends on it fails here rather than in the host.
    auto a = eval (*node.kids[0], frame);
    auto b = eval (*node.kids[1], frame);
    // Operands may span several lines, so the line is put back to the operator's own before it can
    // raise an error.
    frame.line = node.line;
    const auto& op = node.text;
    if (op == "and")
        return Value (a.toBool() && b.toBool());
    if (op == "or")
        return Value (a.toBool() || b.toBool());
    if (op == "=")
        return Value (Value::equals (a, b));
    if (op == "!=")
        return Value (! Value::equals (a, b));
    if (op == "<")
        return Value (Value::compare (a, b) < 0);
    if (op == ">")
        return Value (Value::compare (a, b) > 0);
    if (op == "<=")
        return Value (Value::compare (a, b) <= 0);
    if (op == ">=")
        return Value (Value::compare (a, b) >= 0);
    if (op == "&")
    {
        // Both sides become text, whatever their kind. The combined size is checked in bytes
        // before joining, so an oversized result is refused without being built.
        const auto x = a.toText(), y = b.toText();
        ValueBounds::checkTextBytes (x.getNumBytesAsUTF8() + y.getNumBytesAsUTF8(), "'&'");
        return Value (x + y);
    }
    return arithmetic (op, a, b);
}

Value Interpreter::arithmetic (const juce::String& op, const Value& a, const Value& b)
{
    // Strict mode refuses objects and text that does not read as a number; null passes. Otherwise
    // toNumber below decides what such a value counts as.
    for (auto* v : { &a, &b })
        if ((v->isText() && ! Value::isNumericText (v->toText())) || v->isObject())
            requireVerifiedRule ("text-arithmetic", "arithmetic '" + op + "' on non-numeric " + v->describeKind() + " '" + v->toText() + "'");
    const double x = a.toNumber(), y = b.toNumber();
    // One decimal operand makes the result decimal, and the mark carries on: in 1.0 * 3 / 2 the
    // product is decimal, so the division gives 1.5 without the whole-number check.
    const bool decimal = a.isDecimal() || b.isDecimal();
    const auto result = [decimal] (double n) { return decimal ? Value::decimal (n) : Value (n); };
    if (op == "+")
        return result (x + y);
    if (op == "-")
        return result (x - y);
    if (op == "*")
        return result (x * y);
    if (op == "/" || op == "%")
    {
        // Tested before either operator runs, so dividing by zero ends the run and does not yield
        // infinity or NaN.
        if (y == 0)
            throw ScriptError ("division by zero");
        if (op == "/" && ! decimal)
            requireWholeDivision (x, y);
        // The remainder keeps fractions and takes the sign of the left side: 5.5 % 2 is 1.5 and -7
        // % 3 is -1.
        return result (op == "%" ? std::fmod (x, y) : x / y);
    }
    throw ScriptError ("internal: unknown operator " + op);
}
} // namespace hostsim
