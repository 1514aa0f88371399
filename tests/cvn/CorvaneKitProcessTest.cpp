// The two real programs: the host stand-in's menu entry opens the harp panel in the running kit.
#include "ProductKitHost.h"

namespace
{
class CorvaneKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (CorvaneKitProcess, TheMenuEntryOpensThePanel)
{
    startHostAndKit ("CVN");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Corvane 2026.08.02").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product CVN (first open)")) << kit->output() << host->output();
}
