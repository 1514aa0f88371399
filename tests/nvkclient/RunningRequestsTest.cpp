// The owner of the assistant's running requests: what it delivers, and that a shutdown ends a
// request the service never finishes, within its bounded wait and without calling back, in this
// process and in one that ends with the request running.
#include "CannedReplyServer.h"
#include "RunningProcess.h"
#include "TestSupport.h"

#include "products/nvk/client/RunningRequests.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace nvk::test
{
namespace
{
const std::string okReply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n"
                            "Connection: close\r\n\r\n{\"ok\":true}";
const size_t okReplyHeadSize = okReply.find ("\r\n\r\n") + 4;

NvkHttp::Request requestTo (const ov::test::CannedReplyServer& server)
{
    NvkHttp::Request request;
    request.url = server.origin() + "/api/nvk/account";
    // Far beyond every wait here: only a cancel ends a stalled request in time.
    request.timeoutMs = 90000;
    return request;
}
} // namespace

TEST (NvkRunningRequests, AShutdownEndsARequestTheServiceNeverFinishesAndDropsItsCallback)
{
    struct Case
    {
        const char* name;
        size_t stallAfter;
    };
    const Case cases[] = { { "no reply at all", 0 }, { "the reply's head, then nothing", okReplyHeadSize },
                           { "half the body", okReplyHeadSize + 5 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ov::test::CannedReplyServer server (okReply, c.stallAfter);
        auto requests = std::make_unique<RunningRequests>();
        bool called = false;
        ASSERT_TRUE (requests->start (requestTo (server), std::make_shared<bool> (true), [&called] (NvkHttpResponse) { called = true; }));
        ASSERT_TRUE (ov::test::runUntil ([&] { return server.stalledConnections() == 1; }));
        EXPECT_EQ (requests->getNumRunning(), 1);

        // The wait only bounds a hang: a cancelled request ends it at once, however loaded the machine.
        EXPECT_TRUE (requests->shutdown (ov::test::hangLimitMs)) << "the cancelled request did not end";
        EXPECT_EQ (requests->getNumRunning(), 0);
        requests.reset();

        // The request ended its connection rather than being abandoned, and no callback comes late.
        EXPECT_TRUE (ov::test::runUntil ([&] { return server.connectionsClosedByClient() == 1; }));
        ov::test::pumpFor (200);
        EXPECT_FALSE (called);
    }
}

TEST (NvkRunningRequests, NothingStartsAfterAShutdown)
{
    ov::test::CannedReplyServer server (okReply);
    RunningRequests requests;
    requests.shutdown();
    bool called = false;
    EXPECT_FALSE (requests.start (requestTo (server), std::make_shared<bool> (true), [&called] (NvkHttpResponse) { called = true; }));
    EXPECT_EQ (requests.getNumRunning(), 0);
    ov::test::pumpFor (200);
    EXPECT_FALSE (called);
}

TEST (NvkRunningRequests, DeliversOnTheMessageThreadToLiveCallersAloneAndForgetsEveryFinishedRequest)
{
    ov::test::CannedReplyServer server (okReply);
    RunningRequests requests;
    bool goneCallerCalled = false;
    std::optional<NvkHttpResponse> response;
    bool onMessageThread = false;
    ASSERT_TRUE (requests.start (requestTo (server), std::make_shared<bool> (false), [&] (NvkHttpResponse) { goneCallerCalled = true; }));
    ASSERT_TRUE (requests.start (requestTo (server), std::make_shared<bool> (true), [&] (NvkHttpResponse r)
    {
        onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
        response = r;
    }));
    ASSERT_TRUE (ov::test::runUntil ([&] { return requests.getNumRunning() == 0; }));
    ASSERT_TRUE (response.has_value());
    EXPECT_TRUE (response->connected);
    EXPECT_EQ (response->status, 200);
    EXPECT_TRUE ((bool) response->json["ok"]);
    EXPECT_TRUE (onMessageThread);
    EXPECT_FALSE (goneCallerCalled);
}

TEST (NvkRunningRequests, AProcessEndingWithARequestRunningEndsCleanlyAndLaterRequestsFailAtOnce)
{
    ov::test::CannedReplyServer server (okReply, 0);
    RunningProcess process ({ OV_NVK_REQUEST_AT_EXIT_PATH, server.origin() });
    ASSERT_TRUE (process.waitForOutput ("request started")) << process.output();
    ASSERT_TRUE (ov::test::runUntil ([&] { return server.stalledConnections() == 1; })) << process.output();

    ASSERT_TRUE (process.signal (SIGTERM));
    ASSERT_TRUE (process.waitForExit()) << process.output();
    EXPECT_EQ (process.exitCode(), 0u) << process.output();
    EXPECT_TRUE (process.outputContains ("requests running at shutdown: 1")) << process.output();
    EXPECT_TRUE (process.outputContains ("after shutdown: not connected, at once")) << process.output();
    for (const auto* sign : { "callback ran", "Leaked objects", "Assertion", "ERROR", "still running after" })
        EXPECT_FALSE (process.outputContains (sign)) << sign << "\n" << process.output();
}
} // namespace nvk::test
