// The two real programs: the host stand-in's menu entry opens the assistant in the kit.
#include "ProductKitHost.h"

namespace
{
class NuvikKitProcess : public ov::test::ProductKitHost
{
};
} // namespace

TEST_F (NuvikKitProcess, TheMenuEntryOpensTheAssistant)
{
    startHostAndKit();
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Nuvik 2026.10.07").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product NVK (first open)")) << kit->output() << host->output();
}
