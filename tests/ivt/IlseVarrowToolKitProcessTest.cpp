// The two real programs: the host stand-in's menu entry opens the parts tool's panel in the kit,
// which has written its default template and saved its path by then.
#include "ProductKitHost.h"

namespace
{
class IlseVarrowToolKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (IlseVarrowToolKitProcess, TheMenuEntryOpensThePanelWithTheDefaultTemplate)
{
    startHostAndKit ("IVT");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("IV Automatic Parts Creator 2026.09.25").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product IVT (first open)")) << kit->output() << host->output();
    const auto find = [this] (const char* name) { return home.path().findChildFiles (juce::File::findFiles, true, name); };
    ASSERT_TRUE (ov::test::runUntil ([&] { return find ("QRL_PARTS_TEMPLATE.sib").size() == 1 && find ("IlseVarrowTool.xml").size() == 1; }))
        << kit->output();
    const auto templates = find ("QRL_PARTS_TEMPLATE.sib"), states = find ("IlseVarrowTool.xml");
    EXPECT_TRUE (states[0].loadFileAsString().contains (templates[0].getFullPathName()));
}
