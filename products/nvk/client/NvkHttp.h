#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace nvk
{
class RequestCancellation;

/** The outcome of one call to the AI service. */
struct NvkHttpResponse
{
    bool connected = false;   // the connection was made and a status received
    int status = 0;           // 0 when not connected
    juce::var json;           // the whole body parsed; void when not connected or not JSON
    juce::String errorCode;   // the body's "error" → "code"
    juce::String errorMessage; // the body's "error" → "message"
};

/** The assistant's one client of the AI service: JSON over HTTPS with the kit's headers. */
class NvkHttp
{
public:
    struct Request
    {
        juce::String url;
        juce::String token;          // empty sends no authorisation header
        juce::String body;           // empty means no body
        bool forcePost = false;
        bool sendVersionHeaders = true;
        juce::String turnId;
        int timeoutMs = 30000;
    };

    using Callback = std::function<void (NvkHttpResponse)>;

    /** A reply body above this size is not read into memory: the call counts as not connected. */
    static constexpr juce::int64 maxReplyBytes = 4 * 1024 * 1024;
    /** JSON nested deeper than this is not parsed (the parser recurses per level). */
    static constexpr int maxJsonDepth = 100;

    /** Blocking; for background threads. Judges no status and retries nothing. */
    static NvkHttpResponse perform (const Request& request);
    /** As above; a cancel from another thread ends the request at once as not connected. */
    static NvkHttpResponse perform (const Request& request, RequestCancellation& cancellation);

    /** Runs the request on a thread of its own and calls back on the message thread, only while
        *alive is still true. The process-wide RunningRequests owns the request, so it ends with
        the framework. When no request can be started (no thread, or the framework is shutting
        down), calls back at once with a not-connected response. */
    static void performAsync (Request request, std::shared_ptr<bool> alive, Callback callback);

    /** The response of a status and reply body received in full: the body parsed, its error read. */
    static NvkHttpResponse responseOf (int status, const juce::String& body);

    /** The extra request headers, in the order the service expects, joined with CR LF. */
    static juce::String headersFor (const Request& request);
};

/** The user-facing text of a failed response: not reachable, the service's message, or the
    display name with the status. */
juce::String describeHttpFailure (const NvkHttpResponse& response);
} // namespace nvk
