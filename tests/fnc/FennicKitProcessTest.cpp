// The two real programs: the host stand-in's menu entry opens the panel in the running kit.
#include "ProductKitHost.h"

namespace
{
class FennicKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (FennicKitProcess, TheMenuEntryOpensThePanelEachTime)
{
    startHostAndKit ("FNC");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Fennic 2026.07.13").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product FNC (first open)")) << kit->output() << host->output();
    EXPECT_TRUE (openFromMenu ("Fennic 2026.07.13").contains ("\"returned\""));
    ASSERT_TRUE (ov::test::runUntil ([this] { return kit->output().fromLastOccurrenceOf ("(first open)", false, false).contains ("Opening product FNC"); }))
        << kit->output();
}
