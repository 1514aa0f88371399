// The two real programs: the host stand-in's menu entry opens the key modulator in the running kit.
#include "ProductKitHost.h"

namespace
{
class VarnetKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (VarnetKitProcess, TheMenuEntryOpensThePanelInTheRunningKit)
{
    startHostAndKit ("VRN", juce::File (OV_SOURCE_DIR "/hostsim/demo/demo-score.json"));
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Varnet 2025.6").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product VRN (first open)")) << kit->output() << host->output();
}
