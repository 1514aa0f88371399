// The two real programs: the host stand-in's menu entry opens the panel in the running kit.
#include "ProductKitHost.h"

namespace
{
class PelmarKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (PelmarKitProcess, TheMenuEntryOpensTheProduct)
{
    startHostAndKit ("PLM");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Pelmar 2025.8").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product PLM (first open)")) << kit->output() << host->output();
}
