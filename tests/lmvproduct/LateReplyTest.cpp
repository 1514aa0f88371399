// An undo or redo answered after the main product stopped waiting: the host did change the score,
// so what the editor holds is stale and the score is fetched again.
#include "TestHostServer.h"
#include "tests/support/TestSupport.h"

#include "core/Kit.h"
#include "core/ProductMgr.h"
#include "products/lmv/model/Lumivar.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using ov::test::TestHostServer;

std::vector<TestHostServer::Request> requestsOf (const TestHostServer& server, const juce::String& method)
{
    std::vector<TestHostServer::Request> found;
    for (const auto& r : server.requests())
        if (r.method == method)
            found.push_back (r);
    return found;
}

int countOf (const TestHostServer& server, const juce::String& method) { return (int) requestsOf (server, method).size(); }
} // namespace

TEST (LumivarLateReply, AnUndoAnsweredAfterTheWaitFetchesTheScoreAgain)
{
    ov::test::ScopedTempHome home;
    TestHostServer server;
    // Undo and redo are held unanswered; every other request is answered at once.
    server.setReplier ([] (const TestHostServer::Request& r) -> std::optional<std::string>
    {
        if (r.method == "undo" || r.method == "redo")
            return std::nullopt;
        return TestHostServer::replyText (r.msgId, false);
    });
    auto kit = std::make_unique<Kit> (KitShellKind::audioPlugin, server.port());
    auto* product = dynamic_cast<lmv::Lumivar*> (kit->getProductMgr().getOrCreateProduct ("LMV"));
    ASSERT_NE (product, nullptr);

    product->sendUndo();
    ASSERT_TRUE (ov::test::runUntil ([&] { return countOf (server, "undo") == 1; }));
    ASSERT_TRUE (product->isUndoRedoPending());
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! product->isUndoRedoPending(); }, lmv::Lumivar::replyTimeoutMs * 2))
        << "the product still waits";
    const auto fetchesBefore = countOf (server, "retrieveScore");

    const auto undo = requestsOf (server, "undo").front();
    server.sendToLatest (TestHostServer::replyText (undo.msgId, juce::JSON::parse (R"({"staffList": []})")));
    EXPECT_TRUE (ov::test::runUntil ([&] { return countOf (server, "retrieveScore") > fetchesBefore; }))
        << "the stale score was not fetched again";
    kit.reset();
}
