#pragma once

#include "aisim/AccountBook.h"
#include "aisim/ChatScript.h"
#include "aisim/HttpExchange.h"

#include <mutex>

namespace aisim
{
/** The AI service's behaviour, without the network: one call per request, safe from any thread.
    It answers the account and chat endpoints under "/api/nvk/", records every request, checks
    every request against the protocol (RequestConformance, ChatConformance) and, when control is enabled, takes control requests
    under "/aisim/" (script, records, violations, reset, faults). */
class AiService
{
public:
    /** Request bodies above this many bytes are refused with 413. */
    static constexpr size_t maxBodyBytes = 1024 * 1024;

    explicit AiService (bool controlEnabled);

    ServiceReply handle (const RecordedRequest& request);
    /** The answer to a request whose body passed maxBodyBytes (its headers are recorded). */
    ServiceReply refuseTooLarge (const RecordedRequest& request);

    juce::String loadScript (const juce::var& json);
    juce::var records() const;
    juce::StringArray violations() const;

private:
    struct Faults
    {
        int delayMs = 0;
        int status = 0;
        bool drop = false;
    };

    /** endpoint: the path after "/api/nvk/"; label: how violations name the request. */
    ServiceReply route (const RecordedRequest& request, const juce::String& endpoint, const juce::var& body, const juce::String& label);
    ServiceReply control (const RecordedRequest& request, const juce::var& body);
    ServiceReply authStart (const juce::var& body);
    ServiceReply authVerify (const juce::var& body);
    ServiceReply account (const RecordedRequest& request);
    ServiceReply revoke (const RecordedRequest& request);
    ServiceReply feedback (const RecordedRequest& request);
    ServiceReply chat (const RecordedRequest& request, const juce::var& body, const juce::String& label);
    ServiceReply playStep (const ChatStep& step, const juce::var& body, const juce::String& email);
    ServiceReply chatCompletion (const ChatStep& step, const juce::var& body, const juce::String& email, int cost);

    std::optional<juce::String> bearerEmail (const RecordedRequest& request) const;
    ServiceReply error (int status, const juce::String& code, const juce::String& message, const juce::String& email = {}) const;
    ServiceReply jsonReply (const juce::var& value, int status = 200) const;
    void checkExpectations (const ChatStep& step, const juce::var& messages);
    void violation (const juce::String& text);

    const bool controlEnabled;
    mutable std::mutex lock;
    ChatScript script;
    AccountBook accounts;
    Faults faults;
    juce::Array<juce::var> requestLog;
    juce::StringArray violationLog;
    int chatCount = 0;
};
} // namespace aisim
