// The two real programs: the host stand-in's menu entry opens the panel in the running kit.
#include "ProductKitHost.h"

namespace
{
class TamselKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (TamselKitProcess, TheMenuEntryOpensThePanelEachTime)
{
    startHostAndKit ("TML");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Tamsel 2026.06.02").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product TML (first open)")) << kit->output() << host->output();
    EXPECT_TRUE (openFromMenu ("Tamsel 2026.06.02").contains ("\"returned\""));
    ASSERT_TRUE (ov::test::runUntil ([this] { return kit->output().fromLastOccurrenceOf ("(first open)", false, false).contains ("Opening product TML"); }))
        << kit->output();
}
