// The two real programs: the host stand-in's menu entry opens the maqam signature panel in the kit.
#include "ProductKitHost.h"

namespace
{
class HalvricKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (HalvricKitProcess, TheMenuEntryOpensThePanel)
{
    startHostAndKit ("HVR");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Halvric 2026.09.29").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product HVR (first open)")) << kit->output() << host->output();
}
