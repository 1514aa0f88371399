#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/IActionSender.h"
#include "core/Kit.h"
#include "hostlink/WebSocketAction.h"
#include "core/Product.h"
#include "core/ProductMgr.h"
#include "core/ProductRegistry.h"
#include "products/AllProducts.h"

namespace
{
/** A product that records how it was opened and can ask to be removed. */
class ProbeProduct final : public Product
{
public:
    // The name tells which registered factory built the object, as both use the same code.
    explicit ProbeProduct (juce::String productName = "Probe") : name (std::move (productName)) {}

    juce::String getProductCode() const override { return "ZZPROBE"; }
    juce::String getProductName() const override { return name; }
    juce::String getDisplayName() const override { return name; }
    juce::String getHostPluginSource() const override { return {}; }

    using Product::requestRemoval;

    struct Open
    {
        bool firstOpen;
        juce::String payload;
    };
    // One entry per opening, oldest first. The list goes with its product, so a rebuilt product
    // starts with an empty one.
    std::vector<Open> opens;

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override { opens.push_back ({ firstOpen, payload }); }

private:
    juce::String name;
};

// The variable exists for its initialiser, which registers the factories during static
// initialisation, before any test runs. The order of the two ZZPROBE lines matters: the first must
// win, so "Second" should never appear as a name.
const bool probeRegistered = []
{
    registerProduct ("ZZPROBE", [] { return std::make_unique<ProbeProduct>(); });
    registerProduct ("ZZPROBE", [] { return std::make_unique<ProbeProduct> ("Second"); });
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    registerProduct ("ZZTHROWS", []() -> std::unique_ptr<Product> { throw std::runtime_error ("no memory"); });
    return true;
}();

/** Keeps every reply callback, so a test can answer after the product has gone. */
struct ReplyKeeper final : IActionSender
{
    // Requests of every kind share this list, so an index is the position in the order of calls.
    std::vector<std::function<void (juce::var)>> callbacks;
    // Copies the callback and leaves the action's own in place, which the reply test checks
    // afterwards.
    void send (const juce::String&, WebSocketAction& action, bool) override { callbacks.push_back (action.callback); }
    void sendLimited (const juce::String& name, WebSocketAction& action) override { send (name, action, true); }
    void connectRequest (std::function<void (juce::var)> callback) override { callbacks.push_back (std::move (callback)); }
};

struct Ping final : WebSocketAction
{
    juce::String getMethodName() override { return "ping"; }
};

struct ProductMgrFixture : ::testing::Test
{
    // Members are built in this order and destroyed in reverse, so the kit lives entirely within
    // the lifetime of the temporary home.
    ov::test::ScopedTempHome home;
    Kit kit { KitShellKind::audioPlugin };
    ProductMgr& mgr = kit.getProductMgr();

    // Looks the product up afresh on each call, since removal or clear() would leave a stored
    // pointer dangling. Gives null when no such product lives.
    ProbeProduct* probe() { return dynamic_cast<ProbeProduct*> (mgr.findProduct ("ZZPROBE")); }
};
} // namespace

TEST_F (ProductMgrFixture, EveryRegisteredCodeBuildsItsProduct)
{
    zel_registerAllProducts();
    const char* codes[] = { "LMV", "CVN", "TML", "BRD", "OTR", "VRN", "PLM", "IVT", "DVK", "FNC", "HVR", "NVK", "KYR" };
    for (const char* code : codes)
    {
        auto* product = mgr.getOrCreateProduct (code);
        ASSERT_NE (product, nullptr) << code;
        EXPECT_EQ (product->getProductCode(), code);
        EXPECT_EQ (product->keepsKitAlive(), juce::String (code) == "KYR") << code;
        EXPECT_EQ (product->hasStartMenuShortcut(), juce::String (code) == "KYR") << code;
        EXPECT_EQ (product->getShellKind(), KitShellKind::audioPlugin) << code;

        // The shortcut's icon files are made from this image.
        const auto icon = product->getShortcutIcon();
        // An empty icon becomes a null image of width and height 0, so products without a shortcut
        // are also checked for having no icon.
        const auto image = icon.isEmpty() ? juce::Image() : juce::ImageFileFormat::loadFrom (icon.data, (size_t) icon.size);
        EXPECT_EQ (image.getWidth(), product->hasStartMenuShortcut() ? 512 : 0) << code;
        EXPECT_EQ (image.getHeight(), product->hasStartMenuShortcut() ? 512 : 0) << code;
    }
    // Codes are matched by exact case, so "lmv" does not find "LMV".
    EXPECT_EQ (mgr.getOrCreateProduct ("lmv"), nullptr);
    EXPECT_EQ (mgr.getOrCreateProduct ("ZZNONE"), nullptr);
    // A second request returns the live product instead of building another.
    EXPECT_EQ (mgr.getOrCreateProduct ("LMV"), mgr.findProduct ("LMV"));
}

TEST_F (ProductMgrFixture, TheFirstRegistrationOfACodeWins)
{
    ASSERT_NE (mgr.getOrCreateProduct ("ZZPROBE"), nullptr);
    EXPECT_EQ (probe()->getProductName(), "Probe");
}

TEST_F (ProductMgrFixture, AFactoryThatThrowsGivesNoProduct)
{
    // The exception must be caught on the way here, and the failed attempt must leave no entry
    // behind for findProduct.
    EXPECT_EQ (mgr.getOrCreateProduct ("ZZTHROWS"), nullptr);
    EXPECT_EQ (mgr.findProduct ("ZZTHROWS"), nullptr);
}

TEST_F (ProductMgrFixture, TriggersCreateOnceAndOpenEachTime)
{
    mgr.processHostMessageStr ("ZZPROBE", "USER_TRIGGER", "first");
    mgr.processHostMessageStr ("ZZPROBE", "USER_TRIGGER", "second");
    // The next three messages must not add an opening: another action, the right action in the
    // wrong case, and a code that nobody registered. The count of 2 below proves it for the live
    // product.
    mgr.processHostMessageStr ("ZZPROBE", "OTHER", "ignored");
    mgr.processHostMessageStr ("ZZPROBE", "user_trigger", "ignored");
    mgr.processHostMessageStr ("ZZNONE", "USER_TRIGGER", "");

    ASSERT_NE (probe(), nullptr);
    ASSERT_EQ (probe()->opens.size(), 2u);
    EXPECT_TRUE (probe()->opens[0].firstOpen);
    EXPECT_EQ (probe()->opens[0].payload, "first");
    EXPECT_FALSE (probe()->opens[1].firstOpen);
    EXPECT_EQ (probe()->opens[1].payload, "second");
}

TEST_F (ProductMgrFixture, ANonTriggerMessageCreatesWithoutOpening)
{
    mgr.processHostMessageStr ("ZZPROBE", "OTHER", "");
    ASSERT_NE (probe(), nullptr);
    EXPECT_TRUE (probe()->opens.empty());
}

TEST_F (ProductMgrFixture, RemovalHappensLaterAndTheNextTriggerBuildsAFreshProduct)
{
    mgr.processHostMessageStr ("ZZPROBE", "USER_TRIGGER", "");
    probe()->requestRemoval();
    EXPECT_NE (probe(), nullptr) << "a product is never destroyed inside its own call";

    ASSERT_TRUE (ov::test::runUntil ([&] { return probe() == nullptr; }));
    mgr.processHostMessageStr ("ZZPROBE", "USER_TRIGGER", "");
    ASSERT_NE (probe(), nullptr);
    // One opening, not two: the record of the first trigger went with the old product, and the new
    // one sees its own first opening.
    ASSERT_EQ (probe()->opens.size(), 1u);
    EXPECT_TRUE (probe()->opens[0].firstOpen);
}

TEST_F (ProductMgrFixture, AStaleRemovalLeavesTheProductThatReplacedIt)
{
    mgr.getOrCreateProduct ("ZZPROBE");
    // This request is still pending when clear() destroys its product and the trigger below builds
    // a new one under the same code. If the removal went by code alone, it would take the
    // replacement.
    probe()->requestRemoval();
    mgr.clear();
    mgr.processHostMessageStr ("ZZPROBE", "USER_TRIGGER", "");
    // Gives the pending removal time to run; without the wait the checks would pass before it had
    // a chance to do harm.
    ov::test::pumpFor (50);
    ASSERT_NE (probe(), nullptr);
    EXPECT_EQ (probe()->opens.size(), 1u);
}

TEST_F (ProductMgrFixture, KeepAliveFollowsTheLiveProducts)
{
    EXPECT_FALSE (mgr.anyKeepsKitAlive());
    mgr.getOrCreateProduct ("ZZPROBE");
    EXPECT_FALSE (mgr.anyKeepsKitAlive());
    zel_registerAllProducts();
    mgr.getOrCreateProduct ("KYR");
    EXPECT_TRUE (mgr.anyKeepsKitAlive());
    mgr.clear();
    EXPECT_FALSE (mgr.anyKeepsKitAlive());
    EXPECT_EQ (mgr.findProduct ("KYR"), nullptr);
}

TEST (ProductReplies, RepliesReachAProductOnlyWhileItLives)
{
    ov::test::ScopedTempHome home;
    ReplyKeeper sender;
    ProductMgr mgr (&sender);
    // The callbacks below capture this raw pointer and call through it, so they must not run once
    // the product is destroyed.
    auto* probe = dynamic_cast<ProbeProduct*> (mgr.getOrCreateProduct ("ZZPROBE"));
    ASSERT_NE (probe, nullptr);

    juce::StringArray replies;
    Ping ping;
    ping.setCallback ([&replies, probe] (juce::var) { replies.add ("ping to " + probe->getProductName()); });
    probe->sendAction (ping, false);
    probe->sendActionLimited (ping);
    probe->connectRequest ([&replies, probe] (juce::var) { replies.add ("connect to " + probe->getProductName()); });
    ASSERT_EQ (sender.callbacks.size(), 3u);
    ASSERT_TRUE (ping.callback) << "the caller's action keeps its callback";

    // Answers the first request while the product lives, to show that a reply does get through.
    sender.callbacks[0] (true);
    EXPECT_EQ (replies, juce::StringArray { "ping to Probe" });

    probe->requestRemoval();
    ASSERT_TRUE (ov::test::runUntil ([&mgr] { return mgr.findProduct ("ZZPROBE") == nullptr; }));
    // Fires all three after the removal, the first for a second time. The list must still hold the
    // single earlier reply.
    for (auto& callback : sender.callbacks)
        callback (true);
    EXPECT_EQ (replies, juce::StringArray { "ping to Probe" });
}
