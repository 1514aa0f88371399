#pragma once

#include "aisim/HttpExchange.h"

namespace aisim
{
/** Checks any request to the service against what the kit must send to its endpoint: which of the
    headers "Authorization", "Content-Type", "X-NVK-Version" and "X-NVK-Turn" come (in that order)
    and which must not, their values, and, for every endpoint but the chat whose body
    ChatConformance checks, the body's members in order with their kinds. Each deviation is one
    message; an empty list means the request conforms. */
class RequestConformance
{
public:
    /** endpoint: the path after "/api/nvk/", e.g. "account"; a request the service answers on it. */
    static juce::StringArray check (const juce::String& endpoint, const RecordedRequest& request, const juce::var& body);
    /** The method the service takes on an endpoint; empty for a path it does not serve. */
    static juce::String methodOf (const juce::String& endpoint);

private:
    enum class Header { required, optional, forbidden };
    struct Headers
    {
        Header bearer, contentType, turn;
    };
    struct Member
    {
        enum class Kind { text, boolean, object };
        const char* name;
        Kind kind;
        /** Texts: most code points; objects: most bytes of their one-line JSON; 0 for no limit. */
        int limit = 0;
        bool optional = false;
    };
    struct Endpoint
    {
        const char* path;
        const char* method;
        Headers headers;
        bool hasBody;
        std::vector<Member> members;
    };

    static const Endpoint* find (const juce::String& endpoint);
    static void checkHeaders (const RecordedRequest& request, const Headers& rules, juce::StringArray& problems);
    static void checkBody (const juce::var& body, const std::vector<Member>& members, juce::StringArray& problems);
    static juce::String kindProblem (const juce::var& value, const Member& member);
};
} // namespace aisim
