// The two real programs: the host stand-in's menu entry opens the stem-export panel in the kit.
#include "ProductKitHost.h"

namespace
{
class OstrelKitProcess : public ov::test::ProductKitHost
{
};
} // namespace

TEST_F (OstrelKitProcess, TheMenuEntryOpensThePanel)
{
    startHostAndKit ("OTR");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Ostrel 2025.9").contains ("\"returned\"")) << host->output();
    ASSERT_TRUE (kitSays ("Opening product OTR (first open)")) << kit->output() << host->output();
}
