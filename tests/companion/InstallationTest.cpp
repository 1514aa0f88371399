#include "core/HostPluginFiles.h"
#include "core/KitFolders.h"
#include "core/ProductMgr.h"
#include "core/ProductRegistry.h"
#include "core/StartMenuShortcuts.h"
#include "platform/Platform.h"
#include "products/AllProducts.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
const juce::StringArray productNames { "Lumivar", "Corvane", "Tamsel", "Brindle", "Ostrel", "Varnet", "Pelmar",
                                       "IlseVarrowTool", "Dravik", "Fennic", "Halvric", "Nuvik", "Kyrrin" };

class InstallationTest : public ::testing::Test
{
protected:
    InstallationTest()
    {
        zel_registerAllProducts();
        mgr.setShellKind (KitShellKind::desktopApp);
    }

    /** Every file under HOME with its bytes, to compare two runs. */
    std::map<juce::String, juce::MemoryBlock> filesUnderHome() const
    {
        std::map<juce::String, juce::MemoryBlock> files;
        for (const auto& entry : juce::RangedDirectoryIterator (home.path(), true, "*", juce::File::findFiles))
            entry.getFile().loadFileAsData (files[entry.getFile().getRelativePathFrom (home.path())]);
        return files;
    }

    ov::test::ScopedTempHome home;
    ProductMgr mgr { nullptr };
};
} // namespace

TEST_F (InstallationTest, WritesCompanionEveryProductPluginAndTheOneShortcut)
{
    const auto legacy = utils::getKitFolder().getChildFile ("LMV_Corvane.plg");
    legacy.getParentDirectory().createDirectory();
    ASSERT_TRUE (legacy.replaceWithText ("old"));

    ASSERT_TRUE (mgr.installHostSide());

    EXPECT_TRUE (utils::getKitFolder().getChildFile ("KLE.plg").existsAsFile());
    for (const auto& name : productNames)
    {
        const auto text = utils::getKitFolder().getChildFile ("OV_" + name + ".plg").loadFileAsString();
        EXPECT_TRUE (text.contains ("UserTriggerProduct")) << name;
    }
    EXPECT_FALSE (legacy.exists());

    const auto shortcuts = platform::getStartMenuProgramsFolder().getChildFile ("Orvanta");
    EXPECT_EQ (shortcuts.getNumberOfChildFiles (juce::File::findFiles), 1);
    EXPECT_TRUE (shortcuts.getChildFile ("Kyrrin.desktop").loadFileAsString().contains (" --open-product KYR\n"));

    // Installing built its products only to read them: none stays to keep the kit alive.
    for (const auto& code : getRegisteredProductCodes())
        EXPECT_EQ (mgr.findProduct (code), nullptr) << code;
    EXPECT_FALSE (mgr.anyKeepsKitAlive());
}

TEST_F (InstallationTest, RunningTwiceLeavesTheSameFiles)
{
    ASSERT_TRUE (mgr.installHostSide());
    const auto first = filesUnderHome();
    ASSERT_TRUE (mgr.installHostSide());
    EXPECT_EQ (filesUnderHome(), first);
}

TEST_F (InstallationTest, UnregisteredCodesFailPluginsButNotShortcuts)
{
    EXPECT_FALSE (mgr.installHostPlugins ({ "XYZ", "CVN", "cvn" }));
    EXPECT_TRUE (utils::getProductPluginFile ("Corvane").existsAsFile());
    EXPECT_FALSE (mgr.installHostPlugin ("lmv"));
    EXPECT_TRUE (mgr.installHostPlugin ("LMV"));
    EXPECT_TRUE (mgr.createShortcuts ({ "XYZ", "KYR" }));
    EXPECT_TRUE (utils::getProductShortcutFile ("Kyrrin").existsAsFile());
}

TEST_F (InstallationTest, AFailedWriteIsAFailure)
{
    ASSERT_TRUE (utils::getProductPluginFile ("Corvane").getChildFile ("in the way").create());
    EXPECT_FALSE (mgr.installHostPlugins ({ "CVN", "TML" }));
    EXPECT_TRUE (utils::getProductPluginFile ("Tamsel").existsAsFile());
    EXPECT_FALSE (mgr.installHostSide());
}

TEST_F (InstallationTest, OnlyTheDesktopApplicationMakesShortcuts)
{
    mgr.setShellKind (KitShellKind::audioPlugin);
    EXPECT_TRUE (mgr.createShortcuts ({ "KYR" }));
    EXPECT_FALSE (platform::getStartMenuProgramsFolder().exists());
}

TEST_F (InstallationTest, ALiveProductIsDescribedWithoutASecondOne)
{
    auto* kyrrin = mgr.getOrCreateProduct ("KYR");
    ASSERT_NE (kyrrin, nullptr);
    ASSERT_TRUE (mgr.installHostSide());
    EXPECT_EQ (mgr.findProduct ("KYR"), kyrrin);
}
