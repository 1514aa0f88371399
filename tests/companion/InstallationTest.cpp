/*
 * Runs the product manager's installation against a temporary home and looks at the files it
 * leaves. Install data comes from the product registry, so the tests also check that no product
 * object is built on the way. Plug-ins and shortcuts report differently: an unknown code or a
 * failed write makes the plug-in step return false, while shortcuts skip unknown codes. Shortcuts
 * also depend on the shell kind, which the fixture sets to the desktop application.
 */
#include "core/HostPluginFiles.h"
#include "core/KitFolders.h"
#include "core/Product.h"
#include "core/ProductMgr.h"
#include "core/ProductRegistry.h"
#include "core/StartMenuShortcuts.h"
#include "platform/Platform.h"
#include "products/AllProducts.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Names as they appear in the plug-in file names, OV_ plus the name. The test loops over this
// list, so a newly registered product is only checked once it is added here.
const juce::StringArray productNames { "Lumivar", "Corvane", "Tamsel", "Brindle", "Ostrel", "Varnet", "Pelmar",
                                       "IlseVarrowTool", "Dravik", "Fennic", "Halvric", "Nuvik", "Kyrrin" };

// Counts its constructions; its install data comes from the registry alone.
class CountedProduct final : public Product
{
public:
    // Static, so registration can read it without an instance.
    static constexpr ProductIdentity identity { "ZZCOUNT", "Counted", "Counted Tool" };
    // Shared by the whole process and not reset, so the test's expected zero covers constructions
    // made before it too.
    static inline int built = 0;

    CountedProduct() { ++built; }
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool, juce::String) override {}
};

class InstallationTest : public ::testing::Test
{
protected:
    InstallationTest()
    {
        // Runs for every test in the process, so registering the same products again has to be
        // harmless.
        zel_registerAllProducts();
        mgr.setShellKind (KitShellKind::desktopApp);
    }

    /** Every file under HOME with its bytes, to compare two runs. */
    std::map<juce::String, juce::MemoryBlock> filesUnderHome() const
    {
        // Keyed by path relative to home. Comparing two such maps finds added, missing and renamed
        // files as well as changed bytes.
        std::map<juce::String, juce::MemoryBlock> files;
        for (const auto& entry : juce::RangedDirectoryIterator (home.path(), true, "*", juce::File::findFiles))
            entry.getFile().loadFileAsData (files[entry.getFile().getRelativePathFrom (home.path())]);
        return files;
    }

    // Declared before the manager, so the temporary home is in place when the manager is built and
    // outlives it.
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
        // A missing file loads as an empty string, so the check below also fails when the plug-in
        // was not written.
        const auto text = utils::getKitFolder().getChildFile ("OV_" + name + ".plg").loadFileAsString();
        EXPECT_TRUE (text.contains ("UserTriggerProduct")) << name;
    }
    EXPECT_FALSE (legacy.exists());

    const auto shortcuts = platform::getStartMenuProgramsFolder().getChildFile ("Orvanta");
    // Every product gets a plug-in, but just one of them gets a shortcut.
    EXPECT_EQ (shortcuts.getNumberOfChildFiles (juce::File::findFiles), 1);
    EXPECT_TRUE (shortcuts.getChildFile ("Kyrrin.desktop").loadFileAsString().contains (" --open-product KYR\n"));

    // Installing reads the registry: no product is built, and none makes its preferences folder.
    for (const auto& code : getRegisteredProductCodes())
        EXPECT_EQ (mgr.findProduct (code), nullptr) << code;
    EXPECT_FALSE (mgr.anyKeepsKitAlive());
    EXPECT_FALSE (utils::getKitFolder().getChildFile ("Preferences").exists());
}

TEST_F (InstallationTest, AProductIsInstalledFromItsRegisteredIdentityWithoutBeingBuilt)
{
    registerProductClass<CountedProduct>();
    ASSERT_TRUE (mgr.installHostSide());
    EXPECT_EQ (CountedProduct::built, 0);
    const auto plugin = utils::getProductPluginFile ("Counted").loadFileAsString();
    // The text stops after a space instead of a closing quote, because more follows the display
    // name in the menu entry.
    EXPECT_TRUE (plugin.contains ("AddToPluginsMenu('Counted Tool ")) << plugin;
    EXPECT_TRUE (plugin.contains ("ZZCOUNT")) << plugin;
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
    // Codes are matched with their case, so both XYZ and cvn fail. The result is false, yet CVN
    // between them is still installed.
    EXPECT_FALSE (mgr.installHostPlugins ({ "XYZ", "CVN", "cvn" }));
    EXPECT_TRUE (utils::getProductPluginFile ("Corvane").existsAsFile());
    EXPECT_FALSE (mgr.installHostPlugin ("lmv"));
    EXPECT_TRUE (mgr.installHostPlugin ("LMV"));
    // The unknown code is passed over here and does not turn the result into a failure.
    EXPECT_TRUE (mgr.createShortcuts ({ "XYZ", "KYR" }));
    EXPECT_TRUE (utils::getProductShortcutFile ("Kyrrin").existsAsFile());
}

TEST_F (InstallationTest, AFailedWriteIsAFailure)
{
    // A folder with content at the plug-in's path cannot be replaced by a file, so writing Corvane
    // fails while Tamsel, later in the list, is still written.
    ASSERT_TRUE (utils::getProductPluginFile ("Corvane").getChildFile ("in the way").create());
    EXPECT_FALSE (mgr.installHostPlugins ({ "CVN", "TML" }));
    EXPECT_TRUE (utils::getProductPluginFile ("Tamsel").existsAsFile());
    // The obstacle is still there, so the complete installation has to report the failure too.
    EXPECT_FALSE (mgr.installHostSide());
}

TEST_F (InstallationTest, OnlyTheDesktopApplicationMakesShortcuts)
{
    mgr.setShellKind (KitShellKind::audioPlugin);
    // Another shell kind counts as success with nothing to do, and the programs folder is not even
    // created.
    EXPECT_TRUE (mgr.createShortcuts ({ "KYR" }));
    EXPECT_FALSE (platform::getStartMenuProgramsFolder().exists());
}

TEST_F (InstallationTest, ALiveProductIsDescribedWithoutASecondOne)
{
    auto* kyrrin = mgr.getOrCreateProduct ("KYR");
    ASSERT_NE (kyrrin, nullptr);
    ASSERT_TRUE (mgr.installHostSide());
    // The same pointer shows that installing neither replaced nor removed the live product.
    EXPECT_EQ (mgr.findProduct ("KYR"), kyrrin);
}
