/*
 * Carries out one exchange with the service and reduces it to an NvkHttpResponse. The blocking
 * path builds the headers, connects through a stream that another thread can cancel, reads the
 * body up to a cap and hands status and text to responseOf. A failure before the body is complete
 * gives a default response, so callers test connected before they look at the status. The
 * asynchronous path passes the request to RunningRequests and answers by itself only when it
 * cannot start.
 */
#include "products/nvk/client/NvkHttp.h"

#include "core/AppInfo.h"
#include "core/OutsideJson.h"
#include "core/ShownText.h"
#include "products/nvk/Nuvik.h"
#include "products/nvk/client/RequestCancellation.h"
#include "products/nvk/client/RunningRequests.h"
#include "products/nvk/client/ServiceAddress.h"
#include "platform/WebLibrary.h"

namespace nvk
{
// A body makes the request a POST by itself; forcePost is for a POST without one.
static bool isPostRequest (const NvkHttp::Request& request)
{
    return request.forcePost || request.body.isNotEmpty();
}

// The turn header depends on the version headers: with sendVersionHeaders off, a turnId is not
// sent. A forced POST carries the JSON content type even when its body is empty.
juce::String NvkHttp::headersFor (const Request& request)
{
    juce::StringArray headers;
    if (request.token.isNotEmpty())
        headers.add ("Authorization: Bearer " + request.token);
    if (isPostRequest (request))
        headers.add ("Content-Type: application/json");
    if (request.sendVersionHeaders)
    {
        headers.add ("X-NVK-Version: " + appinfo::getAppVersion());
        if (request.turnId.isNotEmpty())
            headers.add ("X-NVK-Turn: " + request.turnId);
    }
    return headers.joinIntoString ("\r\n");
}

/** Reads the whole body unless the announced or the actual size passes the cap. */
static std::optional<juce::String> readCappedBody (juce::InputStream& stream, const juce::StringPairArray& replyHeaders)
{
    // Refuses an oversized reply before reading any of it. The header may be absent or wrong, so
    // the loop below counts the bytes as well.
    const auto announced = replyHeaders.getValue ("Content-Length", {});
    if (announced.isNotEmpty() && announced.getLargeIntValue() > NvkHttp::maxReplyBytes)
        return std::nullopt;

    juce::MemoryOutputStream body;
    char buffer[16384];
    for (;;)
    {
        const auto got = stream.read (buffer, (int) sizeof (buffer));
        // The end of the body and a read error both stop the loop here; perform tells them apart
        // afterwards with isError.
        if (got <= 0)
            break;
        // Tested before the write, so a body of exactly 4194304 bytes is kept and one byte more is
        // refused.
        if ((juce::int64) body.getDataSize() + got > NvkHttp::maxReplyBytes)
            return std::nullopt;
        body.write (buffer, (size_t) got);
    }
    return body.toUTF8();
}

// Text that does not parse gives a void var, whose members read as void, so callers can index it
// without a check.
static juce::var parseReplyJson (const juce::String& text)
{
    juce::var parsed;
    if (utils::parseOutsideJson (text, parsed, NvkHttp::maxJsonDepth).wasOk())
        return parsed;
    return {};
}

NvkHttpResponse NvkHttp::perform (const Request& request)
{
    RequestCancellation neverCancelled;
    return perform (request, neverCancelled);
}

NvkHttpResponse NvkHttp::perform (const Request& request, RequestCancellation& cancellation)
{
    if (! platform::canLoadWebLibrary())
    {
        juce::Logger::writeToLog ("Assistant: libcurl cannot be loaded (install libcurl4); the service is out of reach");
        return {};
    }
    const bool post = isPostRequest (request);
    auto url = juce::URL (request.url);
    if (post && request.body.isNotEmpty())
        url = url.withPOSTData (request.body);

    // The stream is made here rather than by the URL, so that it can be cancelled while it connects.
    juce::WebInputStream stream (url, false);
    // A redirect is not followed: the token and the request go only to the service's own address.
    stream.withExtraHeaders (headersFor (request))
        .withConnectionTimeout (request.timeoutMs)
        .withNumRedirectsToFollow (0)
        .withCustomRequestCommand (post ? "POST" : "GET");
    if (! cancellation.attach (stream))
        return {};
    // Declared after the stream and so destroyed before it: on every return from here on, the
    // cancellation lets go of the stream while it still exists.
    const juce::ScopeGuard detachAtEnd { [&cancellation] { cancellation.detach(); } };

    // With curl a refused connection still connects, with status 0.
    if (! stream.connect (nullptr) || stream.isError() || stream.getStatusCode() <= 0)
        return {};

    const auto body = readCappedBody (stream, stream.getResponseHeaders());
    // A reply cut off mid-way (or cancelled) is a failed exchange, not a shorter body.
    if (! body.has_value() || stream.isError())
        return {};

    // Any positive status with a full body counts as connected, a 404 or 500 included; judging it
    // is left to the caller.
    return responseOf (stream.getStatusCode(), *body);
}

NvkHttpResponse NvkHttp::responseOf (int status, const juce::String& body)
{
    NvkHttpResponse response;
    response.connected = true;
    response.status = status;
    response.json = parseReplyJson (body);
    const auto error = response.json["error"];
    response.errorCode = error["code"].toString();
    response.errorMessage = error["message"].toString();
    return response;
}

void NvkHttp::performAsync (Request request, std::shared_ptr<bool> alive, Callback callback)
{
    auto* requests = RunningRequests::getInstance();
    // The callback is passed as a copy, not moved, because it is still needed below when the start
    // is refused. It then runs before performAsync returns, so callers must be ready for that.
    if (requests == nullptr || ! requests->start (std::move (request), std::move (alive), callback))
        if (callback)
            callback (NvkHttpResponse {});
}

juce::String describeHttpFailure (const NvkHttpResponse& response)
{
    if (! response.connected)
        return "Could not reach " + ServiceAddress::getDomain() + ". Check your internet connection.";
    if (response.errorMessage.isNotEmpty())
        return utils::shownLine (response.errorMessage);
    return juce::String (Nuvik::identity.displayName) + " server error " + juce::String (response.status) + ".";
}
} // namespace nvk
