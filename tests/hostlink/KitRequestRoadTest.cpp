// A product's request on its whole road: product, kit core, host link, host, and the reply back.
#include "TestHostServer.h"
#include "TestSupport.h"

#include "core/Kit.h"
#include "core/Product.h"
#include "core/ProductMgr.h"
#include "core/ProductRegistry.h"
#include "hostlink/WebSocketAction.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
// The smallest product that can be created. The using-declaration makes requestRemoval public, so
// that the test can start the removal itself.
class RoadProduct final : public Product
{
public:
    juce::String getProductCode() const override { return "ZZROAD"; }
    juce::String getProductName() const override { return "Road Works"; }
    juce::String getDisplayName() const override { return "Road Works"; }
    juce::String getHostPluginSource() const override { return {}; }
    using Product::requestRemoval;

protected:
    void onOpenInterface (bool, juce::String) override {}
};

struct Fetch final : WebSocketAction
{
    juce::String getMethodName() override { return "fetch"; }
};

// Runs during static initialisation, so the code "ZZROAD" is registered before a test builds its
// Kit. The bool only gives the call a place at namespace scope.
const bool registered = []
{
    registerProduct ("ZZROAD", [] { return std::make_unique<RoadProduct>(); });
    return true;
}();

juce::var argument (int n)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("n", n);
    return juce::var (object);
}
} // namespace

TEST (KitRequests, AProductsRequestsReachItsOwnHostPluginAndOnlyALiveProductHearsTheReply)
{
    ScopedTempHome home;
    TestHostServer server;
    server.setReplier ([] (const TestHostServer::Request& r) -> std::optional<std::string>
    {
        // The second request is held: its reply comes after the product has gone.
        if ((int) r.arg["n"] == 2)
            return std::nullopt;
        return TestHostServer::replyText (r.msgId, r.arg);
    });
    // The server is declared before the kit because the kit needs its port; it is also destroyed
    // after the kit.
    Kit kit (KitShellKind::audioPlugin, server.port());
    auto* product = dynamic_cast<RoadProduct*> (kit.getProductMgr().getOrCreateProduct ("ZZROAD"));
    ASSERT_NE (product, nullptr);

    juce::Array<juce::var> replies;
    Fetch fetch;
    fetch.setArgs (argument (1));
    fetch.setCallback ([&replies] (juce::var reply) { replies.add (reply["n"]); });
    product->sendAction (fetch, false);
    // The action is the product's to change and send again at once.
    fetch.args.getDynamicObject()->setProperty ("n", 2);
    product->sendActionLimited (fetch);

    // Two requests but one reply: the replier holds back the answer to n = 2.
    ASSERT_TRUE (runUntil ([&] { return server.requests().size() == 2 && replies.size() == 1; }));
    const auto requests = server.requests();
    for (const auto& r : requests)
    {
        EXPECT_EQ (r.plugin, "OV_Road Works");
        EXPECT_EQ (r.method, "fetch");
    }
    // The first request still carries 1 although the same argument object was set to 2 right after
    // sending, so the arguments are fixed at the time of the call.
    EXPECT_EQ ((int) requests[0].arg["n"], 1);
    EXPECT_EQ ((int) requests[1].arg["n"], 2);
    EXPECT_EQ (replies, juce::Array<juce::var> { 1 });

    product->requestRemoval();
    // Removal is not finished when requestRemoval returns, hence the wait. From here on `product`
    // must not be used.
    ASSERT_TRUE (runUntil ([&] { return kit.getProductMgr().findProduct ("ZZROAD") == nullptr; }));
    // Uses the id of the held request, so this is the answer to a call the product really made.
    server.sendToLatest (TestHostServer::replyText (requests[1].msgId, requests[1].arg));
    // A callback that must not come cannot be waited for, so messages are pumped for a fixed time
    // before the list is checked again.
    pumpFor (300);
    EXPECT_EQ (replies, juce::Array<juce::var> { 1 }) << "the removed product hears nothing";
}
} // namespace ov::test
