/*
 * Decides what the host answers to each message, apart from any transport. read() parses the text,
 * needsHost() tells the connection whether the host's thread is required, and handle() checks the
 * request and passes it to the handler of its kind. A client must send "connect" first, which
 * fixes the plug-ins it may call; control messages skip that step but need allowControl. Requests
 * can be handled on two threads, so the fault plan, the tokens and the client names are guarded by
 * a mutex, while each peer's state belongs to its own connection.
 */
#include "hostsim/connect/ConnectProtocol.h"

#include "core/JsonObject.h"
#include "core/OutsideJson.h"
#include "hostsim/score/ScoreFile.h"

#include <unistd.h>

namespace hostsim
{
namespace
{
JsonText toText (const juce::var& v) { return JsonText (juce::JSON::toString (v, true)); }

// The reply is named after the request, so a refused "invokePlugin" is answered by
// "invokePluginResponse" with result false. The closing false marks it as no invoke reply, which
// exempts it from the delay and stray-frame faults.
ConnectProtocol::Outgoing refusal (const juce::String& request, const juce::String& error)
{
    return { toText (utils::jsonObject ({ { "message", request + "Response" }, { "result", false }, { "error", error } })), false };
}

juce::var runResultJson (const RunResult& r)
{
    // Indexed by the enum's value, so the order must follow RunResult::Outcome.
    static const char* const outcomes[] = { "returned", "stopped", "exited", "failed" };
    return utils::jsonObject ({ { "outcome", outcomes[static_cast<int> (r.outcome)] }, { "returnValue", r.value }, { "message", r.message } });
}

juce::var stringsJson (const juce::StringArray& strings)
{
    juce::Array<juce::var> items;
    for (auto& s : strings)
        items.add (s);
    return items;
}
} // namespace

ConnectProtocol::ConnectProtocol (HostSession& host) : session (host) {}

// Returns a copy, so a request keeps to one plan even when a control message on the host's thread
// replaces it meanwhile.
FaultPlan ConnectProtocol::faults() const
{
    std::lock_guard<std::mutex> l (lock);
    return plan;
}

void ConnectProtocol::setFaults (const FaultPlan& p)
{
    std::lock_guard<std::mutex> l (lock);
    plan = p;
}

ConnectProtocol::Request ConnectProtocol::read (const juce::String& text)
{
    juce::var msg;
    // Text that is no JSON object gives an empty request instead of an error here; handle() then
    // answers it with a refusal.
    if (utils::parseOutsideJson (text, msg).failed() || ! msg.isObject())
        return {};
    return { msg, msg.getProperty ("message", {}).toString() };
}

// True only for requests that would really run something. Those that handle() is going to refuse,
// because the host is closing, control is off or the client has not introduced itself, are
// answered at once instead of queueing behind a running plug-in.
bool ConnectProtocol::needsHost (const Request& request, const Peer& peer) const
{
    if (closing)
        return false;
    if (request.kind == "hostsimControl")
        return allowControl;
    return peer.introduced && (request.kind == "invokePlugin" || request.kind == "invokeCommands");
}

// Describes a call for the timing log. Name "Kit" without a method and with the arguments 7,
// "Notes", "Read" gives "Kit.Run Notes.Read"; with fewer than three arguments it is just
// "Kit.Run".
juce::String ConnectProtocol::callName (const juce::var& msg)
{
    const auto method = msg.hasProperty ("method") ? msg["method"].toString() : juce::String ("Run");
    const auto args = msg["args"];
    return msg["name"].toString() + "." + method + (args.size() > 2 ? " " + args[1].toString() + "." + args[2].toString() : juce::String());
}

void ConnectProtocol::noteWaiting (const Request& request) const
{
    if (request.kind == "invokePlugin")
        session.logTiming ("call waiting: " + callName (request.message));
}

ConnectProtocol::Handled ConnectProtocol::handle (const Request& request, Peer& peer)
{
    const auto& msg = request.message;
    if (! msg.isObject())
        return { { refusal ("error", "the message is not a JSON object") }, false };
    const auto& kind = request.kind;
    // Checked again although needsHost() did so: a request may have been waiting for the host's
    // thread when closing began. "connect" is still answered.
    if (closing && (kind == "hostsimControl" || kind == "invokePlugin" || kind == "invokeCommands"))
        return { { refusal (kind, "the host is closing: the request was not run") }, kind == "hostsimControl" };
    if (kind == "hostsimControl")
    {
        if (! allowControl)
            return { { refusal (kind, "control messages are off (start hostsim with --control)") }, false };
        // The closing true marks a control message, which the connection leaves out of its message
        // counts.
        return { { { toText (handleControl (msg)), false } }, true };
    }
    const auto f = faults();
    if (kind == "connect")
        return { handleConnect (msg, peer, f), false };
    if (! peer.introduced)
        return { { refusal (kind, "send \"connect\" first") }, false };
    if (kind == "invokePlugin")
        return { handleInvoke (msg, peer, f), false };
    if (kind == "invokeCommands")
        return { handleCommands (msg, peer), false };
    return { { refusal ("error", "unknown message '" + kind + "'") }, false };
}

std::vector<ConnectProtocol::Outgoing> ConnectProtocol::handleConnect (const juce::var& msg, Peer& peer, const FaultPlan& f)
{
    juce::String token;
    {
        std::lock_guard<std::mutex> l (lock);
        if (msg.hasProperty ("sessionToken"))
        {
            token = msg["sessionToken"].toString();
            // A known token brings back the plug-ins list given when it was issued; a list in this
            // message is ignored. An unknown token is refused before the peer is changed.
            auto known = tokens.find (token);
            if (known == tokens.end())
                return { refusal ("connect", "unknown session token") };
            peer.allowedPlugins = known->second;
        }
        else
        {
            // A second "connect" on the same connection replaces the earlier list instead of
            // adding to it.
            peer.allowedPlugins.clear();
            if (auto* list = msg["plugins"].getArray())
                for (auto& p : *list)
                    peer.allowedPlugins.add (p.toString());
            token = "{" + juce::Uuid().toDashedString().toUpperCase() + "}";
            // Kept under the token, so a later connection that presents it gets the same plug-ins
            // without listing them.
            tokens[token] = peer.allowedPlugins;
        }
    }
    peer.introduced = true;
    {
        // Public clients have sent a misspelt name field; the host is taken to accept that, so we only log it.
        std::lock_guard<std::mutex> l (lock);
        clientNames.add (msg["clientName"].toString());
    }
    // The peer is already introduced, so its requests are served although it got no reply.
    if (f.noIntroReply)
        return {};
    auto reply = utils::jsonObject ({ { "message", "connectResponse" }, { "result", true } });
    // With this fault the token exists and works, but the client isn't told of it.
    if (! f.introWithoutToken)
        reply.getDynamicObject()->setProperty ("sessionToken", token);
    return { { toText (reply), false } };
}

// Checks the request, runs the routine and then applies the reply faults. These act after the
// plug-in has run, so a dropped or altered reply doesn't mean the call had no effect.
std::vector<ConnectProtocol::Outgoing> ConnectProtocol::handleInvoke (const juce::var& msg, Peer& peer, const FaultPlan& f)
{
    const auto name = msg["name"].toString();
    // The true makes the comparison ignore case, as the session's own plug-in lookup does.
    if (! peer.allowedPlugins.contains (name, true))
        return { refusal ("invokePlugin", "plug-in '" + name + "' is not in this connection's plug-ins list") };
    const auto method = msg.hasProperty ("method") ? msg["method"].toString() : juce::String ("Run");
    const auto args = msg["args"];
    if (! args.isVoid() && ! args.isArray())
        return { refusal ("invokePlugin", "\"args\" must be an array") };

    const auto call = callName (msg);
    session.logTiming ("call received: " + call);
    // Only the reply-id fault edits the result, so only then is it wanted as a tree.
    auto result = session.callMethod (name, method, args, f.replyIdZero ? RunResult::Form::tree : RunResult::Form::text);
    session.logTiming ("reply ready: " + call);
    ++peer.invokeReplies;
    // Counts the calls that reached the session on this connection, failed ones included. With 3,
    // the replies to calls 3, 6 and 9 are left out.
    if (f.dropReplyEvery > 0 && peer.invokeReplies % f.dropReplyEvery == 0)
        return {};
    if (! result.ok())
        return { refusal ("invokePlugin", result.message) };
    if (! f.replyIdZero)
    {
        std::vector<Outgoing> replies; // built in place: a list initialiser would copy the text
        replies.push_back ({ invokeReply (std::move (result.valueText)), true });
        return replies;
    }
    auto value = result.value;
    // Changed only where the returned value is an object that already has an id; other values go
    // out as they are.
    if (value.getDynamicObject() != nullptr && value.hasProperty ("msgId"))
        value.getDynamicObject()->setProperty ("msgId", 0);
    auto reply = utils::jsonObject ({ { "message", "invokePluginResponse" }, { "result", true }, { "returnValue", value } });
    return { { toText (reply), true } };
}

// Joins the texts without parsing the value, so returnValue must already be valid JSON. The value
// 42 ends up as the last member, directly before the closing brace.
JsonText ConnectProtocol::invokeReply (JsonText&& returnValue)
{
    // As juce::JSON::toString writes the reply's object on one line, around the value's own text.
    JsonText reply (juce::String (R"({"message": "invokePluginResponse", "result": true, "returnValue": )"));
    reply.append (std::move (returnValue));
    reply.append ('}');
    return reply;
}

std::vector<ConnectProtocol::Outgoing> ConnectProtocol::handleCommands (const juce::var& msg, Peer&)
{
    auto* list = msg["commands"].getArray();
    if (list == nullptr)
        return { refusal ("invokeCommands", "\"commands\" must be an array") };
    juce::StringArray ids;
    // Gathered first, so the session gets the whole list in one call. The result is true only when
    // no id was unknown, and the unknown ones are named in the reply.
    for (auto& c : *list)
        ids.add (c.toString());
    const auto unknown = session.runCommands (ids);
    auto reply = utils::jsonObject ({ { "message", "invokeCommandsResponse" }, { "result", unknown.isEmpty() } });
    if (! unknown.isEmpty())
        reply.getDynamicObject()->setProperty ("unknownCommands", stringsJson (unknown));
    return { { toText (reply), false } };
}

// Wraps the answer of control() in the common reply: the command's name, "ok", and either "error"
// or "result". An empty error text is what counts as success.
juce::var ConnectProtocol::handleControl (const juce::var& msg)
{
    const auto command = msg["command"].toString();
    auto reply = utils::jsonObject ({ { "message", "hostsimControlResponse" }, { "command", command } });
    auto* o = reply.getDynamicObject();
    auto answer = control (command, msg);
    o->setProperty ("ok", answer.error.isEmpty());
    if (answer.error.isNotEmpty())
        o->setProperty ("error", answer.error);
    else
        o->setProperty ("result", answer.result);
    return reply;
}

// Runs one control command against the session. "ok" tells that the command itself was carried
// out: a plug-in run that failed still answers ok, with the failure in its "outcome" and
// "message".
ConnectProtocol::ControlAnswer ConnectProtocol::control (const juce::String& command, const juce::var& msg)
{
    auto error = [] (const juce::String& text) { return ControlAnswer::failure (text); };
    if (command == "loadScore")
    {
        // A path takes precedence over a score given in the message. It must be absolute, as a
        // relative one would depend on the host process's working directory.
        if (msg.hasProperty ("path"))
        {
            auto text = msg["path"].toString();
            if (! juce::File::isAbsolutePath (text))
                return error ("\"path\" must be absolute");
            auto e = session.openScoreFile (juce::File (text));
            return e.isEmpty() ? ControlAnswer (true) : error (e);
        }
        SimScore score;
        juce::String e;
        // Read into a local score first, so a faulty description leaves the open one in place.
        if (! ScoreFile::read (msg["score"], score, e))
            return error (e);
        session.openScore (score);
        return ControlAnswer (true);
    }
    if (command == "openScore")
    {
        // Beside the open scores, brought to the front (one of that file already open just comes to the front).
        auto e = session.openAnotherScoreFile (msg["path"].toString());
        return e.isEmpty() ? ControlAnswer (true) : error (e);
    }
    if (command == "closeScore")
    {
        session.closeScore();
        return ControlAnswer (true);
    }
    if (command == "dumpScore")
        return session.dumpScore();
    if (command == "loadPlugins")
    {
        auto text = msg["folder"].toString();
        if (! juce::File::isAbsolutePath (text))
            return error ("\"folder\" must be absolute");
        // The result is the list of load errors, empty when there were none, so "ok" doesn't mean
        // that the plug-ins loaded.
        return stringsJson (session.loadPluginFolder (juce::File (text)));
    }
    if (command == "runInitialize")
    {
        juce::Array<juce::var> results;
        for (auto& r : session.runInitialize())
            results.add (runResultJson (r));
        return ControlAnswer (results);
    }
    if (command == "menuEntries")
    {
        juce::Array<juce::var> entries;
        for (auto& e : session.menuEntries())
            entries.add (utils::jsonObject ({ { "text", e.text }, { "plugin", e.plugin }, { "method", e.method } }));
        return ControlAnswer (entries);
    }
    if (command == "clickMenu")
        return runResultJson (session.clickMenu (msg["entry"].toString()));
    if (command == "callMethod")
        return runResultJson (session.callMethod (msg["plugin"].toString(), msg["method"].toString(), msg["args"]));
    if (command == "messageBoxes")
    {
        juce::Array<juce::var> boxes;
        for (auto& b : session.messageBoxes())
            boxes.add (utils::jsonObject ({ { "kind", b.kind }, { "text", b.text }, { "answer", b.answer } }));
        return ControlAnswer (boxes);
    }
    if (command == "clients")
    {
        // Names are added on the I/O thread while this command runs on the host's.
        std::lock_guard<std::mutex> l (lock);
        return stringsJson (clientNames);
    }
    if (command == "processId")
        return ControlAnswer (static_cast<int> (getpid()));
    if (command == "traces")
        return stringsJson (session.traces());
    if (command == "launches")
        return stringsJson (session.launches());
    if (command == "commands")
        return stringsJson (session.commandLog());
    if (command == "commandRecords")
        return session.commandRecords();
    if (command == "answerYesNo")
    {
        // A missing or non-boolean answer is refused; converting it would quietly queue a yes or
        // no nobody gave.
        if (! msg["answer"].isBool())
            return error ("\"answer\" must be true or false");
        session.queueYesNoAnswer (static_cast<bool> (msg["answer"]));
        return ControlAnswer (true);
    }
    if (command == "playback")
    {
        const auto line = session.playbackLine();
        juce::Array<juce::var> plays;
        // One inner array of staff numbers for each recorded play, so a play of staves 1 and 2
        // followed by one of staff 3 gives [[1, 2], [3]].
        for (auto& staves : session.plays())
        {
            juce::Array<juce::var> numbers;
            for (auto n : staves)
                numbers.add (n);
            plays.add (numbers);
        }
        return utils::jsonObject ({ { "playing", session.isPlaying() }, { "bar", line.first }, { "position", line.second }, { "plays", plays } });
    }
    if (command == "advancePlayback")
    {
        // This also catches a missing "ms", which would otherwise convert to 0 and be reported as
        // done.
        if (! msg["ms"].isDouble() && ! msg["ms"].isInt() && ! msg["ms"].isInt64())
            return error ("\"ms\" must be a number");
        session.advancePlayback (static_cast<double> (msg["ms"]));
        return ControlAnswer (true);
    }
    if (command == "setFaults")
    {
        // Parsed aside, so a plan that is refused leaves the current faults in force; an accepted
        // one replaces them as a whole.
        FaultPlan p;
        juce::String e;
        if (! FaultPlan::fromJson (msg["faults"], p, e))
            return error (e);
        setFaults (p);
        return ControlAnswer (true);
    }
    return error ("unknown control command '" + command + "'");
}
} // namespace hostsim
