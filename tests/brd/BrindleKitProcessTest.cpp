// The two real programs: the host stand-in's menu entry opens the walking-bass panel in the kit.
#include "ProductKitHost.h"

namespace
{
class BrindleKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (BrindleKitProcess, TheMenuEntryOpensThePanel)
{
    startHostAndKit ("BRD");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Brindle 2026.04.20").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product BRD (first open)")) << kit->output() << host->output();
}
