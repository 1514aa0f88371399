// The two real programs: the host stand-in's menu entry opens the key modulator in the running kit.
#include "ProductKitHost.h"
#include "core/KitFolders.h"

#include <sys/stat.h>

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

// The tool's state file put as a link to a pipe: the kit ends without writing to it or over it,
// and says which file it left and why.
TEST_F (VarnetKitProcess, AStateFileLinkedToAPipeIsLeftAsItStandsAndTheUserIsTold)
{
    const auto state = utils::getKitTempFolder().getChildFile ("Varnet").getChildFile ("state.xml");
    const auto pipe = home.path().getChildFile ("pipe");
    ASSERT_TRUE (state.getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (pipe.createSymbolicLink (state, true));

    startHostAndKit ("VRN", juce::File (OV_SOURCE_DIR "/hostsim/demo/demo-score.json"));
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Varnet 2025.6").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product VRN (first open)")) << kit->output();
    kit->terminate();
    ASSERT_TRUE (kit->waitForExit()) << kit->output();

    EXPECT_TRUE (kit->output().contains ("Nothing was written to:\n" + state.getFullPathName() + "\n\nIt is a link to "
                                         + pipe.getFullPathName() + ", which is a named pipe"))
        << kit->output();
    EXPECT_EQ (state.getLinkedTarget(), pipe);
    struct stat info {};
    ASSERT_EQ (::lstat (pipe.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode)) << "the pipe is still a pipe";
    EXPECT_TRUE (state.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".state.xml.*").isEmpty());
}
