#pragma once

#include "hostsim/connect/FaultPlan.h"
#include "hostsim/session/HostSession.h"

#include <atomic>
#include <mutex>

namespace hostsim
{
/** The message side of the Connect server: what each incoming text frame means and what goes back.
    Transport (sockets, timing, resets, closes) is the server's business.

    Host messages (field "message"):
    - "connect" with "plugins" (the plug-ins this client may invoke) or a "sessionToken" from an
      earlier connection; reply {"message":"connectResponse","result":true,"sessionToken":"{GUID}"}.
      An unknown token gets "result": false.
    - "invokePlugin" with "name", optional "method" (default "Run") and "args" (JSON array); reply
      {"message":"invokePluginResponse","result":true,"returnValue":<the method's result>}.
    - "invokeCommands" with "commands" (array of command ids); reply
      {"message":"invokeCommandsResponse","result":<all known>}.
    Refusals and faults come back as {"message":<request>"Response","result":false,"error":"..."};
    the real host's error shape is unknown, so this one is the stand-in's own.

    Control messages for tests, accepted only when allowControl is on (the program's --control),
    then on any connection without an intro and never subject to faults:
    {"message":"hostsimControl","command":...} with the commands
    "loadScore" {"score":{...}} or {"path":"..."} (replacing every open score), "openScore" {"path"}
    (beside the open ones, brought to the front), "closeScore", "dumpScore", "loadPlugins" {"folder"},
    "runInitialize", "menuEntries", "clickMenu" {"entry"}, "callMethod" {"plugin","method","args"},
    "messageBoxes", "traces", "launches", "commands", "commandRecords" (each with the selection),
    "answerYesNo" {"answer"}, "setFaults" {"faults"},
    "processId", "clients" (the clientName of every accepted intro; "" when an intro had none),
    "playback" (playing, bar, position, plays), "advancePlayback" {"ms"}.
    reply {"message":"hostsimControlResponse","command":...,"ok":bool,"result":...,"error":...}. */
class ConnectProtocol
{
public:
    explicit ConnectProtocol (HostSession& host);

    /** One connection's state. */
    struct Peer
    {
        bool introduced = false;
        juce::StringArray allowedPlugins;
        int invokeReplies = 0;
    };

    struct Outgoing
    {
        JsonText text;
        bool isInvokeReply = false; // subject to the reply faults (delay, drop is already applied)
    };

    struct Handled
    {
        std::vector<Outgoing> replies;
        bool isControl = false;
    };

    /** One incoming text frame, read as JSON. */
    struct Request
    {
        juce::var message; // void when the text is not a JSON object
        juce::String kind; // its "message" field
    };

    static Request read (const juce::String& text);
    /** Whether answering runs host work (plug-ins, commands, the score, the logs). The server answers
        those one at a time, in arrival order, on a thread of their own; the rest at once. */
    bool needsHost (const Request& request, const Peer& peer) const;
    Handled handle (const Request& request, Peer& peer);
    /** Logs, with the timings, a call read and queued for the host's thread (it waits there while
        another runs): a test that ends the program with calls waiting knows then that it holds them. */
    void noteWaiting (const Request& request) const;

    FaultPlan faults() const;
    void setFaults (const FaultPlan& plan);

    std::atomic<bool> allowControl { false };
    /** Set as the server stops: host requests are answered at once with "the host is closing",
        nothing more is run. */
    std::atomic<bool> closing { false };

    /** Whether the last upgrade request offered per-message compression (always declined). */
    std::atomic<bool> lastClientOfferedDeflate { false };

private:
    std::vector<Outgoing> handleConnect (const juce::var& msg, Peer& peer, const FaultPlan& f);
    std::vector<Outgoing> handleInvoke (const juce::var& msg, Peer& peer, const FaultPlan& f);
    std::vector<Outgoing> handleCommands (const juce::var& msg, Peer& peer);
    static JsonText invokeReply (JsonText&& returnValue);
    /** "<plug-in>.<method>", as the timings name a call. */
    static juce::String callName (const juce::var& invokeMessage);
    struct ControlAnswer
    {
        ControlAnswer (juce::var r) : result (std::move (r)) {}
        static ControlAnswer failure (const juce::String& e)
        {
            ControlAnswer a { juce::var() };
            a.error = e;
            return a;
        }
        juce::var result;
        juce::String error;
    };

    juce::var handleControl (const juce::var& msg);
    ControlAnswer control (const juce::String& command, const juce::var& msg);

    HostSession& session;
    mutable std::mutex lock;
    FaultPlan plan;
    std::map<juce::String, juce::StringArray> tokens; // token -> allowed plug-ins
    juce::StringArray clientNames;
};
} // namespace hostsim
