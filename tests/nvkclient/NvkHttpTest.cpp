/*
 * Checks the HTTP layer under the assistant's client: which method and headers a request gets, how
 * a reply or a failed connection is turned into a response and a user message, the limit on reply
 * size, and the switch to a local service. The fixture tests compare the response with the request
 * the local service recorded. The service address is shared by the whole process, so tests without
 * the fixture set it back themselves.
 */
#include "CannedReplyServer.h"
#include "ServiceFixture.h"

#include "products/nvk/client/ServiceAddress.h"

#include <map>

namespace nvk::test
{
namespace
{
// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class NvkHttpTest : public ServiceFixture
{
};

struct HeaderCase
{
    const char* name;
    const char* token;
    const char* body;
    // Sends a POST even when the body is empty; otherwise an empty body means GET.
    bool forcePost;
    // When false, the turn header is left out as well, even if a turn id is set.
    bool sendVersionHeaders;
    const char* turnId;
    const char* method;
    // The expected headers in the order they are sent, since the lists are compared element by
    // element.
    juce::StringArray headers;
};
} // namespace

TEST_F (NvkHttpTest, SendsTheKitsHeadersInOrderAndChoosesTheMethodByBody)
{
    // An empty token drops the Authorization header instead of sending a bare "Bearer".
    // Content-Type goes with every POST here, including the forced one without a body.
    const HeaderCase cases[] = {
        { "empty token and body", "", "", false, true, "", "GET", { "X-NVK-Version" } },
        { "token with a body", "tok-1", "{\"email\":\"a@b.c\"}", false, true, "", "POST", { "Authorization", "Content-Type", "X-NVK-Version" } },
        { "forced post without a body", "tok-1", "", true, true, "", "POST", { "Authorization", "Content-Type", "X-NVK-Version" } },
        { "turn id", "tok-1", "{}", false, true, "turn-9", "POST", { "Authorization", "Content-Type", "X-NVK-Version", "X-NVK-Turn" } },
        { "no version headers", "", "{}", false, false, "turn-9", "POST", { "Content-Type" } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto before = records().size();
        NvkHttp::Request request;
        request.url = ServiceAddress::urlFor ("/api/nvk/account");
        request.token = c.token;
        request.body = c.body;
        request.forcePost = c.forcePost;
        request.sendVersionHeaders = c.sendVersionHeaders;
        request.turnId = c.turnId;
        const auto response = performAndWait (request);
        EXPECT_TRUE (response.connected);

        const auto list = records();
        ASSERT_EQ (list.size(), before + 1);
        // The count taken before the request is also the index of its record: with 3 earlier
        // records, the new one is at index 3.
        const auto& record = list.getReference (before);
        EXPECT_EQ (record["method"].toString(), c.method);
        EXPECT_EQ (record["body"].toString(), c.body);
        EXPECT_EQ (kitHeadersOf (record), c.headers);
        // Covers each header name used in the table. A row with a new name needs an entry here,
        // because at throws for an unknown key.
        const std::map<juce::String, juce::String> values { { "Authorization", "Bearer " + juce::String (c.token) },
                                                            { "Content-Type", "application/json" },
                                                            { "X-NVK-Version", "2026.10.15" },
                                                            { "X-NVK-Turn", c.turnId } };
        for (auto& name : c.headers)
            EXPECT_EQ (headerOf (record, name), values.at (name)) << name;
    }
}

TEST_F (NvkHttpTest, ReadsStatusJsonAndTheServiceErrorOfAReply)
{
    NvkHttp::Request request;
    request.url = ServiceAddress::urlFor ("/api/nvk/account");
    request.token = "not-a-live-token";
    const auto response = performAndWait (request);
    // Connected means that a reply came, not that it was a success: a 401 counts as connected and
    // carries the service's error code and text.
    EXPECT_TRUE (response.connected);
    EXPECT_EQ (response.status, 401);
    EXPECT_EQ (response.errorCode, "signed_out");
    EXPECT_EQ (response.errorMessage, "This device is signed out.");
    EXPECT_TRUE (response.json["error"].isObject());
}

TEST_F (NvkHttpTest, AnUnreachableServiceIsNotConnectedAndNamesTheServiceDomain)
{
    useUnreachableService();
    NvkHttp::Request request;
    request.url = ServiceAddress::urlFor ("/api/nvk/account");
    const auto response = performAndWait (request);
    EXPECT_FALSE (response.connected);
    // Status 0 marks a request without any HTTP reply, so it must not be read as a status from the
    // service.
    EXPECT_EQ (response.status, 0);
    EXPECT_TRUE (response.json.isVoid());
    EXPECT_EQ (describeHttpFailure (response), "Could not reach ai.orvanta.example. Check your internet connection.");
}

TEST (NvkHttpFailureText, ChoosesNotConnectedServiceMessageOrStatus)
{
    struct Case
    {
        NvkHttpResponse response;
        const char* text;
    };
    // The fields are connected, status, json, error code and error message. No connection wins
    // over everything else, then the service's message is used, then the status number. An error
    // code alone is not shown: "bad_gateway" without a message gives "server error 502".
    const Case cases[] = {
        { { false, 0, {}, {}, {} }, "Could not reach ai.orvanta.example. Check your internet connection." },
        { { true, 402, {}, "no_credits", "You have no credits left." }, "You have no credits left." },
        { { true, 500, {}, {}, {} }, "Nuvik server error 500." },
        { { true, 502, {}, "bad_gateway", {} }, "Nuvik server error 502." },
    };
    for (auto& c : cases)
        EXPECT_EQ (describeHttpFailure (c.response), c.text);
}

TEST (NvkHttpLargeReplies, ABodyAboveTheCapIsNotReadAndCountsAsNotConnected)
{
    // One byte above the limit, the smallest body that has to be refused.
    const std::string big ((size_t) NvkHttp::maxReplyBytes + 1, 'x');
    auto chunked = std::string ("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    for (size_t at = 0; at < big.size(); at += 65536)
    {
        const auto piece = big.substr (at, 65536);
        // Each chunk starts with its size in hex, so a full piece of 65536 bytes is announced as
        // 10000. This reply never states its total size, so the limit has to be noticed while
        // reading.
        chunked += juce::String::toHexString ((int) piece.size()).toStdString() + "\r\n" + piece + "\r\n";
    }
    // A chunk of size 0 ends a chunked body.
    chunked += "0\r\n\r\n";
    const std::string announced = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string (big.size())
                                  + "\r\nConnection: close\r\n\r\n" + big;
    // Two quotes plus maxReplyBytes - 2 letters make exactly the limit, and the quotes keep the
    // body valid JSON. There is no Content-Length; the closing connection ends the body.
    const std::string justBelow = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n\"" + std::string ((size_t) NvkHttp::maxReplyBytes - 2, 'y') + "\"";

    struct Case
    {
        const char* name;
        // Only refers to the strings above, which have to outlive the table and avoid copying
        // these large replies.
        const std::string& reply;
        bool connected;
    };
    const Case cases[] = { { "announced size", announced, false }, { "chunks", chunked, false }, { "at the cap", justBelow, true } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ov::test::CannedReplyServer canned (c.reply);
        ASSERT_TRUE (ServiceAddress::useLocalService (canned.origin()));
        NvkHttp::Request request;
        request.url = ServiceAddress::urlFor ("/api/nvk/account");
        std::optional<NvkHttpResponse> response;
        NvkHttp::performAsync (request, std::make_shared<bool> (true), [&] (NvkHttpResponse r) { response = r; });
        // The callback writes to a local of this round, so the round has to wait for it before
        // ending.
        ASSERT_TRUE (ov::test::runUntil ([&] { return response.has_value(); }));
        EXPECT_EQ (response->connected, c.connected);
        // A reply that is too large reports status 0 although its status line said 200.
        EXPECT_EQ (response->status, c.connected ? 200 : 0);
    }
    // An empty address restores the assistant's own service for the tests that follow.
    ServiceAddress::useLocalService ({});
}

TEST (NvkServiceAddress, TheSwitchTakesOnlyALoopbackOrigin)
{
    struct Case
    {
        const char* origin;
        bool taken;
    };
    const Case cases[] = { { "http://127.0.0.1:8080", true }, { "http://127.0.0.1:8080/", true },
                           { "https://evil.example", false }, { "http://127.0.0.1:", false },
                           { "http://127.0.0.1:80@evil.example", false }, { "http://localhost:8080", false },
                           { "http://127.0.0.1:99999", false } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.origin);
        EXPECT_EQ (ServiceAddress::useLocalService (c.origin), c.taken);
        EXPECT_EQ (ServiceAddress::getBaseUrl(), c.taken ? "http://127.0.0.1:8080" : "https://ai.orvanta.example");
        // Without this, a refused origin after an accepted one would still show the local address.
        ServiceAddress::useLocalService ({});
    }
    // The kit's command line says why it keeps its own service.
    EXPECT_EQ (ServiceAddress::takeServiceSwitch ("https://evil.example"),
               "--ai-service takes only http://127.0.0.1:<port>; the assistant keeps its own service.");
    EXPECT_EQ (ServiceAddress::getBaseUrl(), "https://ai.orvanta.example");
    // An empty return text means that the switch was taken; a refusal returns the explanation
    // instead.
    EXPECT_EQ (ServiceAddress::takeServiceSwitch ("http://127.0.0.1:8080"), "");
    EXPECT_EQ (ServiceAddress::getBaseUrl(), "http://127.0.0.1:8080");
    ServiceAddress::useLocalService ({});
}
} // namespace nvk::test
