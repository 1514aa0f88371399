// The clip library: storing the current chip into a slot, loading it back in its mode, the slots
// as the state file holds them, and what a damaged entry shows.
#include "DvkPanelFixture.h"

#include "products/dvk/ClipLibrary.h"
#include "products/dvk/Dravik.h"

namespace
{
using ov::test::runUntil;

// Gives tests a slot of the open panel, the raw item list in the state, and a way to add items
// that store() would not write, such as damaged or duplicate ones. slot() needs openPanel() first.
class DvkClipLibrary : public ov::test::DvkPanelFixture
{
protected:
    dvk::ClipLibraryItemWidget& slot (int number) { return panel->getClipLibraryDrawer().getLibrary().getSlot (number); }

    // Invalid as long as the state holds no item list, which is how a test sees that nothing was
    // stored.
    juce::ValueTree itemList() { return state.getClipLibrary().getChildWithName (dvk::ClipLibrary::itemList); }

    void addItem (const juce::String& xmlAttributes)
    {
        auto item = juce::ValueTree::fromXml ("<CLIP_LIBRARY_ITEM " + xmlAttributes + "/>");
        // The list is created when missing, so items can be added before any slot was stored.
        state.getClipLibrary().getOrCreateChildWithName (dvk::ClipLibrary::itemList, nullptr).appendChild (item, nullptr);
    }

    // Two juce::var objects are equal only when they are the same object, so content that went
    // through a file is compared as text.
    static juce::String chipText (const juce::var& content) { return juce::JSON::toString (content, true); }
};
} // namespace

TEST_F (DvkClipLibrary, StoringAnEmptyChipCreatesNothing)
{
    openPanel();
    for (int number = 1; number <= 5; ++number)
        slot (number).store();
    EXPECT_FALSE (itemList().isValid());
}

TEST_F (DvkClipLibrary, AnExportClipInSlotThreeSurvivesTheStateFileAndLoadsInExportMode)
{
    const auto payload = ov::test::onePayload (65, 256);
    {
        // This scope ends the first product before the second is made, so the clip can reach the
        // second one only through the state file.
        dvk::Dravik product;
        product.getState().setExportChipContent (payload);
        product.createAndShowGadget();
        auto* gadget = product.getGadget();
        click (gadget->getClipLibraryButton());
        ASSERT_TRUE (runUntil ([&] { return gadget->isDrawerOpen() && gadget->getClipLibraryDrawer().isShowing(); }));
        auto& third = gadget->getClipLibraryDrawer().getLibrary().getSlot (3);
        // The click goes to a place on the screen, so the third slot's button must first lie
        // wholly inside the visible part of the drawer.
        ASSERT_TRUE (runUntil ([&] { return gadget->getDrawerViewPort()->getScreenBounds().contains (third.getStoreButton().getScreenBounds()); }));
        click (third.getStoreButton());
        EXPECT_TRUE (third.getChip().hasPreview());
        product.closeGadget();
    }
    dvk::Dravik product;
    // A handle on the product's own data, not a separate copy: the checks after load() read the
    // changes through it.
    auto stored = product.getState();
    // The opposite mode with content of its own, so that loading has to switch the mode, fill the
    // export chip and clear the import chip.
    stored.setTransferMode (dvk::TransferMode::Import);
    stored.setImportChipContent (ov::test::importContent ({ { 60, 0, 256 } }));
    product.createAndShowGadget();
    auto* gadget = product.getGadget();
    auto& third = gadget->getClipLibraryDrawer().getLibrary().getSlot (3);
    EXPECT_TRUE (third.getChip().hasPreview()) << "the stored clip shows in its slot";
    EXPECT_FALSE (gadget->getClipLibraryDrawer().getLibrary().getSlot (2).getChip().hasPreview());

    third.load();
    EXPECT_EQ (stored.getTransferMode(), dvk::TransferMode::Export);
    EXPECT_EQ (chipText (stored.getExportChipContent()), chipText (payload));
    EXPECT_TRUE (stored.getImportChipContent().isVoid()) << "the other mode's chip is cleared";
    EXPECT_TRUE (gadget->getChipContainer().getExportChip().isVisible());
    EXPECT_EQ (gadget->getLed().getState(), 1);
}

TEST_F (DvkClipLibrary, StoringReplacesTheSlotAndAnImportClipLoadsInImportMode)
{
    state.setTransferMode (dvk::TransferMode::Import);
    state.setImportChipContent (ov::test::importContent ({ { 60, 0, 256 } }));
    // Loading a clip must leave the watched file alone; the last line checks that.
    state.setImportFileToWatch ("/kept/while/loading.mid");
    openPanel();
    slot (1).store();
    // Another pitch, 72 instead of 60, tells replacing from keeping: the slot must hold one item,
    // and loading it must give 72.
    state.setImportChipContent (ov::test::importContent ({ { 72, 0, 512 } }));
    slot (1).store();
    ASSERT_EQ (itemList().getNumChildren(), 1) << "one item per slot";
    EXPECT_EQ (itemList().getChild (0)["transferMode"].toString(), "Import");

    // Leaves Import mode, so that load() has to bring it back from the stored item.
    click (panel->getExportButton());
    slot (1).load();
    EXPECT_EQ (state.getTransferMode(), dvk::TransferMode::Import);
    EXPECT_EQ (state.getImportChipContent()["staffList"][0]["noteList"][0]["pitch"].toString(), "72");
    EXPECT_TRUE (panel->getChipContainer().getImportChip().isVisible());
    EXPECT_EQ (state.getImportFileToWatch(), "/kept/while/loading.mid");
}

TEST_F (DvkClipLibrary, SlotsAreFoundByTheirFirstNumberedItem)
{
    // Two items share number 2, one has no number and one holds broken JSON. Slot 2 must take the
    // first of its pair, recognised by its "first" property.
    addItem (R"(number="2" transferMode="Export" chipContent="{&quot;staffList&quot;: [], &quot;first&quot;: true}")");
    addItem (R"(number="2" transferMode="Import" chipContent="{&quot;staffList&quot;: []}")");
    addItem (R"(transferMode="Import" chipContent="{&quot;staffList&quot;: []}")");
    addItem (R"(number="4" transferMode="Import" chipContent="{not json")");
    juce::var loaded;
    int loads = 0;
    dvk::ClipLibraryItemWidget second (state, 2, [&] (const juce::var& content, dvk::TransferMode)
    {
        loaded = content;
        ++loads;
    });
    second.load();
    EXPECT_TRUE ((bool) loaded["first"]) << "the first item numbered 2";
    // Slots 1, 3 and 5 have no item, and the unnumbered one must not fall to any of them. Slot 4
    // finds its item but cannot parse it, so its callback must not run either.
    for (int number : { 1, 3, 4, 5 })
    {
        dvk::ClipLibraryItemWidget other (state, number, [&] (const juce::var&, dvk::TransferMode) { ++loads; });
        other.load();
    }
    EXPECT_EQ (loads, 1) << "no number matches no slot, and unreadable content loads nothing";
}

TEST_F (DvkClipLibrary, UnreadableContentShowsABlackChip)
{
    // Added before the panel opens, like an entry that came from the state file.
    addItem (R"(number="4" transferMode="Import" chipContent="{not json")");
    openPanel();
    auto& chip = slot (4).getChip();
    // A fixed size of 45 by 25 puts the pixel read below, (22, 12), in the middle of the chip,
    // away from its edges.
    chip.setBounds (0, 0, 45, 25);
    EXPECT_FALSE (chip.hasPreview());
    const auto image = chip.createComponentSnapshot (chip.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (22, 12), juce::Colours::black);
}
