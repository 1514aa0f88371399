/*
 * Answers recorded HTTP requests from a loaded script, in place of a language model. A request is
 * logged, checked against the protocol, possibly overruled by an injected fault, and then routed
 * to its endpoint. A chat request picks a scripted step by its messages, pays for it from the
 * sender's account and gets a completion built from it. Breaches of the protocol go to a violation
 * log and mostly do not change the reply. The public methods that touch shared state hold one
 * mutex for their whole run, so the private ones rely on it being held.
 */
#include "aisim/AiService.h"

#include "aisim/ChatConformance.h"
#include "aisim/ChatTurn.h"
#include "aisim/RequestConformance.h"
#include "aisim/StrictSchema.h"
#include "core/JsonObject.h"
#include "core/OutsideJson.h"

namespace aisim
{
namespace
{
const juce::String apiPrefix ("/api/nvk/");
const juce::String controlPrefix ("/aisim/");

/** A rough token count, stable for a given text. */
int tokensOf (const juce::String& text)
{
    // Whole groups of four UTF-8 bytes: 11 bytes count as 2 and fewer than 4 as 0.
    return (int) (text.getNumBytesAsUTF8() / 4);
}
} // namespace

AiService::AiService (bool control) : controlEnabled (control) {}

juce::String AiService::loadScript (const juce::var& json)
{
    // The mutex is not recursive, so a method that runs under it must not call records(),
    // violations() or another public method that locks.
    std::lock_guard<std::mutex> guard (lock);
    return script.load (json);
}

juce::var AiService::records() const
{
    std::lock_guard<std::mutex> guard (lock);
    return requestLog;
}

juce::StringArray AiService::violations() const
{
    std::lock_guard<std::mutex> guard (lock);
    return violationLog;
}

void AiService::violation (const juce::String& text)
{
    violationLog.add (text);
}

ServiceReply AiService::refuseTooLarge (const RecordedRequest& request)
{
    std::lock_guard<std::mutex> guard (lock);
    // The request appears in the records, but its body is not checked, no violation is added and
    // injected faults do not apply.
    requestLog.add (request.toJson());
    auto reply = error (413, "too_large", "The request body is larger than " + juce::String (maxBodyBytes) + " bytes.");
    return reply;
}

ServiceReply AiService::handle (const RecordedRequest& request)
{
    std::lock_guard<std::mutex> guard (lock);
    // Control requests return before the log and the faults. Reading the records therefore adds
    // none, and an injected fault can still be cleared. With control off, such a path is logged
    // and gets the 404 below.
    if (controlEnabled && request.path.startsWith (controlPrefix))
        return control (request, request.body.isEmpty() ? juce::var() : utils::parseOutsideJson (request.body));
    requestLog.add (request.toJson());
    if (! request.path.startsWith (apiPrefix))
        return error (404, "not_found", "There is nothing at " + request.path + ".");

    // The query is cut off first: "/api/nvk/account?x=1" becomes "account".
    const auto endpoint = request.path.upToFirstOccurrenceOf ("?", false, false).substring (apiPrefix.length());
    const auto method = RequestConformance::methodOf (endpoint);
    if (method.isEmpty())
        return error (404, "not_found", "There is nothing at " + request.path + ".");

    // The number goes up for each request to the chat endpoint, even one that is later refused or
    // dropped, so "chat 3" is the third to arrive since the last reset.
    const auto label = endpoint == "chat" ? "chat " + juce::String (++chatCount) : endpoint;
    juce::var body;
    // The reader refuses text nested deeper than any request of the kit, before it could recurse that deep.
    const auto parsed = request.body.isEmpty() ? juce::Result::ok() : utils::parseOutsideJson (request.body, body);
    if (parsed.failed())
        violation (label + ": the body is not JSON the service reads: " + parsed.getErrorMessage());
    // Runs before the faults, so a request that meets an injected fault still has its breaches
    // recorded.
    for (auto& problem : RequestConformance::check (endpoint, request, body))
        violation (label + ": " + problem);

    // A drop wins over an injected status, and returns before the fault's delay is added.
    if (faults.drop)
        return { .drop = true };
    // The first case that holds decides: injected status, wrong method, unreadable body, then the
    // real endpoint. Only the chosen branch is evaluated, so an injected error neither charges
    // credits nor signs anyone in or out.
    auto reply = faults.status != 0          ? error (faults.status, "injected", "An injected fault.", bearerEmail (request).value_or (""))
               : request.method != method ? error (405, "method_not_allowed", apiPrefix + endpoint + " takes " + method + ".")
               : parsed.failed()          ? error (400, "invalid_request", "The body is not JSON the service reads: " + parsed.getErrorMessage())
                                          : route (request, endpoint, body, label);
    // Comes on top of a scripted delay: a step with 200 ms under a fault of 300 ms waits 500 ms.
    reply.delayMs += faults.delayMs;
    return reply;
}

ServiceReply AiService::route (const RecordedRequest& request, const juce::String& endpoint, const juce::var& body, const juce::String& label)
{
    // An empty body was left as a void value without a parse error, so an empty POST is refused
    // here.
    if (request.method == "POST" && body.getDynamicObject() == nullptr)
        return error (400, "invalid_request", "The body must be a JSON object.");
    if (endpoint == "auth/start")
        return authStart (body);
    if (endpoint == "auth/verify")
        return authVerify (body);
    if (endpoint == "account")
        return account (request);
    if (endpoint == "devices/revoke")
        return revoke (request);
    if (endpoint == "feedback")
        return feedback (request);
    // Reached by each name that methodOf accepts and that has no branch above. A new endpoint
    // needs its own branch, or it would be answered as a chat.
    return chat (request, body, label);
}

std::optional<juce::String> AiService::bearerEmail (const RecordedRequest& request) const
{
    const auto auth = request.header ("Authorization");
    // A missing header, another scheme and a token that is unknown or revoked all give no address,
    // which the callers answer with 401.
    if (! auth.startsWith ("Bearer "))
        return std::nullopt;
    return accounts.emailFor (auth.substring (7).trim());
}

ServiceReply AiService::jsonReply (const juce::var& value, int status) const
{
    return { .status = status, .body = juce::JSON::toString (value, true) };
}

ServiceReply AiService::error (int status, const juce::String& code, const juce::String& message, const juce::String& email) const
{
    auto reply = utils::jsonObject ({ { "error", utils::jsonObject ({ { "code", code }, { "message", message } }) } });
    // With an address the error also carries the account block and the links; without one it has
    // only code and message.
    if (email.isNotEmpty())
    {
        reply.getDynamicObject()->setProperty ("nvk", accounts.block (email));
        reply.getDynamicObject()->setProperty ("urls", script.links());
    }
    return jsonReply (reply, status);
}

ServiceReply AiService::authStart (const juce::var& body)
{
    const auto email = body["email"].toString().trim();
    // Only looks for an "@". Nothing is stored at this point: the account and its token come into
    // being in authVerify.
    if (! email.containsChar ('@'))
        return error (400, "invalid_email", "Enter a valid e-mail address.");
    return jsonReply (utils::jsonObject ({ { "email", email } }));
}

ServiceReply AiService::authVerify (const juce::var& body)
{
    const auto email = body["email"].toString().trim();
    if (! email.containsChar ('@'))
        return error (400, "invalid_email", "Enter a valid e-mail address.");
    // Checked before signIn, so a wrong code creates neither an account nor a token.
    if (body["code"].toString().trim() != script.signInCode())
        return error (401, "invalid_code", "That code is not valid. Check the e-mail and try again.");
    const auto token = accounts.signIn (email, script.accountTemplate());
    return jsonReply (utils::jsonObject ({ { "token", token }, { "email", email }, { "nvk", accounts.block (email) }, { "urls", script.links() } }));
}

ServiceReply AiService::account (const RecordedRequest& request)
{
    const auto email = bearerEmail (request);
    if (! email)
        return error (401, "signed_out", "This device is signed out.");
    return jsonReply (utils::jsonObject ({ { "email", *email }, { "nvk", accounts.block (*email) }, { "urls", script.links() } }));
}

ServiceReply AiService::revoke (const RecordedRequest& request)
{
    if (! bearerEmail (request))
        return error (401, "signed_out", "This device is signed out.");
    // The check above has shown that the header starts with the 7 characters of "Bearer ", so this
    // cut yields the live token. Other tokens of the same address and the account itself remain.
    accounts.revoke (request.header ("Authorization").substring (7).trim());
    return jsonReply (utils::jsonObject ({}));
}

ServiceReply AiService::feedback (const RecordedRequest& request)
{
    if (! bearerEmail (request))
        return error (401, "signed_out", "This device is signed out.");
    return jsonReply (utils::jsonObject ({ { "ok", true } }));
}

ServiceReply AiService::chat (const RecordedRequest& request, const juce::var& body, const juce::String& label)
{
    // Both checks come before the sign-in test, so the breaches of a signed-out client are
    // recorded too. Of these problems only a malformed schema refuses the request; the rest are
    // just logged.
    for (auto& problem : ChatConformance::check (body))
        violation (label + ": " + problem);
    const auto malformed = ChatConformance::malformedTools (body["tools"]);
    for (auto& problem : malformed)
        violation (label + ": " + problem);

    const auto email = bearerEmail (request);
    if (! email)
        return error (401, "signed_out", "This device is signed out.");
    if (! malformed.isEmpty())
        return error (400, "invalid_schema", "A tool's schema cannot be read: " + malformed[0], *email);

    // The messages alone select the answer: the request text finds the list of steps, and the step
    // index the place in it. No progress is stored here between requests, so a client that repeats
    // the same messages asks for the same step again.
    const ChatTurn turn (body["messages"]);
    const auto text = turn.requestText();
    const auto* steps = script.stepsFor (text);
    if (steps == nullptr)
        return error (503, "not_configured", "No scripted answer for the request \"" + text + "\".", *email);
    const auto index = (size_t) turn.stepIndex();
    // The index counts from 0 and the message from 1: index 2 in a list of two steps is reported
    // as step 3.
    if (index >= steps->size())
        return error (503, "not_configured", "The script for \"" + text + "\" has no step " + juce::String ((int) index + 1) + ".", *email);

    const auto& step = (*steps)[index];
    // A failed expectation is logged as a violation, and the step is played all the same.
    checkExpectations (step, body["messages"]);
    auto reply = playStep (step, body, *email);
    // Applies to error replies of the step as well, such as a refused charge.
    reply.delayMs += step.delayMs;
    return reply;
}

void AiService::checkExpectations (const ChatStep& step, const juce::var& messages)
{
    const ChatTurn turn (messages);
    const auto where = "expectation of \"" + turn.requestText() + "\" step " + juce::String (turn.stepIndex() + 1) + ": ";
    // Expectations are optional, and one that the script leaves out is not checked.
    if (step.expectLastToolContains && ! turn.lastToolContent().contains (*step.expectLastToolContains))
        violation (where + "the last tool message does not contain \"" + *step.expectLastToolContains + "\"");
    if (step.expectHistoryEntries && turn.historyEntries() != *step.expectHistoryEntries)
        violation (where + juce::String (turn.historyEntries()) + " history entries came, expected " + juce::String (*step.expectHistoryEntries));
}

ServiceReply AiService::playStep (const ChatStep& step, const juce::var& body, const juce::String& email)
{
    // Drop, raw and error steps return from the switch and cost nothing. Answers and tool calls go
    // on to the charge below.
    switch (step.kind)
    {
        case ChatStep::Kind::drop:
            return { .drop = true };
        case ChatStep::Kind::raw:
            return { .status = step.status, .body = step.text, .contentType = step.contentType, .location = step.location };
        case ChatStep::Kind::error:
            return error (step.status, step.errorCode, step.text, step.withBlocks ? email : juce::String());
        case ChatStep::Kind::answer:
        case ChatStep::Kind::toolCall:
            break;
    }
    if (step.kind == ChatStep::Kind::toolCall)
    {
        // Stays void when no offered tool has the scripted name, which is then reported as the
        // problem. If several tools share the name, the last one counts.
        juce::var schema;
        if (auto* tools = body["tools"].getArray())
            for (auto& tool : *tools)
                if (tool["function"]["name"].toString() == step.toolName)
                    schema = tool["function"]["parameters"];
        const auto problem = schema.isVoid() ? "the request offers no tool named " + step.toolName
                                             : StrictSchema::validate (step.toolArguments, schema);
        // Decided before the charge, so a call that does not fit the schema costs no credits.
        if (problem.isNotEmpty())
        {
            violation ("scripted call " + step.toolCallId + " (" + step.toolName + ") breaks the request's schema: " + problem);
            return error (400, "invalid_tool_arguments", "The model's arguments do not fit the tool's schema: " + problem, email);
        }
    }
    // A cost given in the step replaces the script's usual one. The usual cost is still passed on,
    // because the estimate of requests left is based on it: a step of 30 in a script of 10 that
    // leaves 70 credits shows 7.
    const int cost = step.cost.value_or (script.stepCost());
    if (! accounts.charge (email, cost, script.stepCost()))
        return error (402, "no_credits", "You have no credits left.", email);
    return chatCompletion (step, body, email, cost);
}

ServiceReply AiService::chatCompletion (const ChatStep& step, const juce::var& body, const juce::String& email, int cost)
{
    const bool isCall = step.kind == ChatStep::Kind::toolCall;
    // A tool call has null as its content, and its data goes into "tool_calls".
    auto message = utils::jsonObject ({ { "role", "assistant" }, { "content", isCall ? juce::var() : juce::var (step.text) } });
    juce::String completion = step.text;
    if (isCall)
    {
        // The arguments are sent as a string that holds JSON, not as a nested object, so the
        // client has to parse them a second time. The same text is the basis of the completion's
        // token count.
        const auto arguments = juce::JSON::toString (step.toolArguments, true);
        completion = arguments;
        auto call = utils::jsonObject ({ { "id", step.toolCallId }, { "type", "function" },
                              { "function", utils::jsonObject ({ { "name", step.toolName }, { "arguments", arguments } }) } });
        message.getDynamicObject()->setProperty ("tool_calls", juce::Array<juce::var> { call });
    }
    // Estimated from the messages alone, without the tools: 400 bytes of messages and 40 of
    // completion give 100, 10 and a total of 110.
    const int prompt = tokensOf (juce::JSON::toString (body["messages"], true));
    const auto choice = utils::jsonObject ({ { "index", 0 }, { "message", message }, { "finish_reason", isCall ? "tool_calls" : "stop" } });
    const auto usage = utils::jsonObject ({ { "prompt_tokens", prompt }, { "completion_tokens", tokensOf (completion) },
                                 { "total_tokens", prompt + tokensOf (completion) },
                                 { "prompt_tokens_details", utils::jsonObject ({ { "cached_tokens", 0 } }) } });
    // The block is read after the charge, so it shows what is left together with the cost of this
    // step.
    return jsonReply (utils::jsonObject ({ { "object", "chat.completion" }, { "model", "aisim" }, { "choices", juce::Array<juce::var> { choice } },
                           { "usage", usage }, { "nvk", accounts.block (email, cost) } }));
}

ServiceReply AiService::control (const RecordedRequest& request, const juce::var& body)
{
    const auto what = request.path.substring (controlPrefix.length());
    if (what == "records" && request.method == "GET")
        return jsonReply (utils::jsonObject ({ { "records", requestLog } }));
    if (what == "violations" && request.method == "GET")
        return jsonReply (utils::jsonObject ({ { "violations", juce::var (violationLog) } }));
    if (what == "script" && request.method == "POST")
    {
        if (auto e = script.load (body); e.isNotEmpty())
            return error (400, "bad_script", e);
        return jsonReply (utils::jsonObject ({ { "ok", true } }));
    }
    if (what == "reset" && request.method == "POST")
    {
        // The script stays loaded. Replacing the account book also restarts its token generator,
        // so sign-ins after a reset get the same tokens as those in a new service.
        requestLog.clear();
        violationLog.clear();
        accounts = {};
        faults = {};
        chatCount = 0;
        return jsonReply (utils::jsonObject ({ { "ok", true } }));
    }
    if (what == "faults" && request.method == "POST")
    {
        // A missing member reads as 0 or false, so an empty object clears the faults. Each call
        // replaces all three values and does not merge them with the earlier ones.
        const int delay = body["delayMs"], status = body["status"];
        // Status 0 stands for no injected error, so it is let through beside the error range.
        if (delay < 0 || delay > 600000 || (status != 0 && (status < 400 || status > 599)))
            return error (400, "bad_faults", "delayMs must be 0 to 600000 and status 0 or 400 to 599.");
        faults = { delay, status, (bool) body["drop"] };
        return jsonReply (utils::jsonObject ({ { "ok", true } }));
    }
    return error (404, "not_found", "There is nothing at " + request.path + ".");
}
} // namespace aisim
