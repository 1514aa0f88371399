/*
 * Shows the catalog's plug-ins in two lists and records moves between them as pending ids, leaving
 * the engine's files to the product. Each change of search text, selection move or settled Apply
 * ends in refreshLists, which works out every entry's side from its stored flag and the two
 * pending sets. The catalog is held as a bare pointer, so it must outlive the window or be
 * replaced through setCatalog.
 */
#include "products/kyr/KyrGadget.h"

#include "core/ShownText.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

#include <OvResources.h>

namespace kyr
{
namespace
{
const juce::Colour creamColour { 0xfffff9d1 };

// The set hands its ids over sorted and without duplicates, so the array has both properties.
juce::StringArray toArray (const std::set<juce::String>& ids)
{
    juce::StringArray result;
    for (const auto& id : ids)
        result.add (id);
    return result;
}

void drawArrow (GadgetButton& button, bool right)
{
    button.text = {};
    button.onPaint = [&button, right] (juce::Graphics& g)
    {
        // Centres a 12 pixel arrow: in a 40 pixel button it starts at (40 - 12) / 2 = 14. The size
        // is read at paint time, so the arrow follows a later layout.
        const auto x = (float) (button.getWidth() - 12) / 2.0f, y = (float) (button.getHeight() - 12) / 2.0f;
        if (right)
            gfx::fillArrowRight (g, x, y, 12.0f, 12.0f, creamColour);
        else
            gfx::fillArrowLeft (g, x, y, 12.0f, 12.0f, creamColour);
    };
}
} // namespace

// The base class is initialised before the members, so it reads the tree from stateToUse before
// that is moved into state.
KyrGadget::KyrGadget (State stateToUse, PloguePluginCatalogMgr& catalogToUse)
    : Gadget2 (GadgetState (stateToUse.getTree())), state (std::move (stateToUse)), catalog (&catalogToUse)
{
    setBodyWidth (775);
    setBodyHeight (560);
    setHeadVisible (false);
    setColours (juce::Colour (0xff3d0513), juce::Colour (0xff040201));
    setFrameColour (creamColour);
    titleArt = juce::Drawable::createFromImageData (OvResources::kyrrin_title_svg, (size_t) OvResources::kyrrin_title_svgSize);

    // The box is light: its placeholder is its own text colour, lighter, not the frame's cream.
    searchBox.setTextToShowWhenEmpty ("Search...", searchBox.findColour (juce::TextEditor::textColourId).withAlpha (0.75f));
    searchBox.addListener (this);
    folderButton.text = "PlogueEngine Folder";
    folderButton.colour = juce::Colour (0xff5a2040);
    folderButton.textColour = juce::Colours::white;
    folderButton.cornerSize = 11.0f;
    exitButton.text = "Cancel and Exit";
    applyButton.text = "Apply Changes";
    // The callbacks are looked up at the click, so the owner may set them after construction; an
    // unset one does nothing.
    folderButton.onClick = [this] { if (onOpenFolder) onOpenFolder(); };
    exitButton.onClick = [this] { if (onExit) onExit(); };
    applyButton.onClick = [this] { if (onApply) onApply(); };

    for (auto* box : { &availableSelectAll, &blacklistedSelectAll })
    {
        box->checkColour = juce::Colour (0xff111111);
        box->setState (ui::CheckBox::Unticked);
    }
    availableList.setListKind (0);
    blacklistedList.setListKind (1);
    bindSelectAll (availableSelectAll, availableList);
    bindSelectAll (blacklistedSelectAll, blacklistedList);

    drawArrow (toBlacklistButton, true);
    drawArrow (toAvailableButton, false);
    toBlacklistButton.onClick = [this] { moveToBlacklist(); };
    toAvailableButton.onClick = [this] { moveToAvailable(); };

    for (auto* child : std::initializer_list<juce::Component*> { &searchBox, &folderButton, &exitButton, &applyButton,
                                                                 &availableSelectAll, &blacklistedSelectAll, &availableList,
                                                                 &blacklistedList, &toBlacklistButton, &toAvailableButton })
        addAndMakeVisible (child);

    // Must come before refresh, which ends by writing the box's text back into state: an empty box
    // would wipe the stored search. No notification is sent, because refresh fills the lists
    // anyway.
    if (state.hasSearch())
        searchBox.setText (state.getSearch(), juce::dontSendNotification);
    refresh();
    layoutContent();
}

KyrGadget::~KyrGadget()
{
    // The box is a member and outlives this body, so it is detached before it could call a
    // listener that is partly destroyed.
    searchBox.removeListener (this);
}

void KyrGadget::refresh()
{
    if (catalog == nullptr)
        return;
    pendingBlacklist.clear();
    pendingRestore.clear();
    refreshLists();
}

void KyrGadget::setCatalog (PloguePluginCatalogMgr& newCatalog)
{
    // The pending ids were chosen against the former catalog, so refresh drops them instead of
    // carrying them over.
    catalog = &newCatalog;
    refresh();
}

// A false flag keeps that set, so the moves of a refused pass stay marked and go out with the next
// Apply.
void KyrGadget::settlePending (bool restoresDone, bool blacklistsDone)
{
    if (restoresDone)
        pendingRestore.clear();
    if (blacklistsDone)
        pendingBlacklist.clear();
    refreshLists();
}

void KyrGadget::refreshLists()
{
    if (catalog == nullptr)
        return;
    std::vector<CatalogEntry> left, right;
    std::set<juce::String> leftMarked, rightMarked;
    for (auto& entry : catalog->filterEntries (searchBox.getText()))
    {
        // A pending restore overrides both the stored flag and a pending blacklist. A stored
        // blacklisted plug-in with its id in pendingRestore gives (true) && false, so it goes
        // left.
        const bool onRight = (entry.blacklisted || pendingBlacklist.count (entry.id) > 0) && pendingRestore.count (entry.id) == 0;
        // An entry away from its stored side is marked as a pending move. Its id is copied here,
        // before the entry is moved from on the next line.
        if (onRight != entry.blacklisted)
            (onRight ? rightMarked : leftMarked).insert (entry.id);
        (onRight ? right : left).push_back (std::move (entry));
    }
    availableList.setRows (std::move (left), std::move (leftMarked));
    blacklistedList.setRows (std::move (right), std::move (rightMarked));
    repaint();
    state.setSearch (searchBox.getText());
}

juce::StringArray KyrGadget::getPendingBlacklist() const { return toArray (pendingBlacklist); }
juce::StringArray KyrGadget::getPendingRestore() const { return toArray (pendingRestore); }

// Searches all of the catalog's entries, not the filtered ones, so the search text has no
// influence. An unknown id counts as available.
bool KyrGadget::isStoredAsBlacklisted (const juce::String& id) const
{
    if (catalog != nullptr)
        for (const auto& entry : catalog->getEntries())
            if (entry.id == id)
                return entry.blacklisted;
    return false;
}

void KyrGadget::moveSelected (PluginListWidget& from, bool toBlacklist)
{
    auto& into = toBlacklist ? pendingBlacklist : pendingRestore;
    auto& outOf = toBlacklist ? pendingRestore : pendingBlacklist;
    for (const auto& id : from.getSelectedIds())
    {
        // Erasing first keeps an id out of both sets at once. A stored available plug-in sent
        // right enters pendingBlacklist; sent back, it is erased there and, since false equals
        // false, is not added to pendingRestore.
        outOf.erase (id);
        if (isStoredAsBlacklisted (id) != toBlacklist)
            into.insert (id);
    }
    from.clearSelection();
    refreshLists();
    // Only the message about nothing pending is cleared; the outcome of an earlier Apply stays on
    // show.
    if (statusSaysNothingPending && hasPendingChanges())
        showStatus ({});
}

void KyrGadget::moveToBlacklist() { moveSelected (availableList, true); }
void KyrGadget::moveToAvailable() { moveSelected (blacklistedList, false); }

// Ties box and list both ways, replacing whatever callbacks they had. Both are captured by
// reference, so they must live equally long, as the members bound in the constructor do.
void KyrGadget::bindSelectAll (ui::CheckBox& box, PluginListWidget& list)
{
    box.onChange = [&list] (ui::CheckBox::State asked) { list.selectAll (asked == ui::CheckBox::Ticked); };
    list.onSelectionChanged = [&box, &list]
    {
        box.setState (list.getSelectAllState());
        box.repaint();
    };
}

void KyrGadget::showStatus (const juce::String& text)
{
    // A status is one line, whatever names of plug-ins or folders it holds.
    status = utils::shownLine (text);
    statusSaysNothingPending = false;
    repaint();
}

void KyrGadget::showNothingPending()
{
    showStatus ("No pending changes.");
    // Set after showStatus, which clears the flag for every text it shows.
    statusSaysNothingPending = true;
}

void KyrGadget::textEditorTextChanged (juce::TextEditor&)
{
    // Typing changes only what is shown: a pending move hidden by the search stays pending and is
    // still applied.
    refreshLists();
}

void KyrGadget::layoutContent()
{
    const auto inner = getBodyInnerArea().toNearestInt();
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    // The 80 pixels are two outer margins of 10 and a middle gap of 60 for the arrows. With X = 0
    // and W = 760, L is 340: the lists span 10 to 350 and 410 to 750, the arrows 360 to 400.
    const int L = (W - 80) / 2;

    searchLabelArea = juce::Rectangle<int> (X + 10, Y + 36, 200, 18).toFloat();
    searchBox.setBounds (juce::Rectangle<int> { X + 10, Y + 56, 200, 28 });
    availableHeaderArea = juce::Rectangle<int> (X + 41, Y + 94, L - 31, 20).toFloat();
    availableSelectAll.setBounds (juce::Rectangle<int> { X + 19, Y + 98, 12, 12 });
    // The list starts at 119 and is H - 167 high, so it ends at H - 48, ten pixels above the exit
    // and apply buttons.
    availableList.setBounds (juce::Rectangle<int> { X + 10, Y + 119, L, H - 167 });
    // Centres the arrow pair beside the lists. The pair is 40 + 8 + 40 = 88 high, and 167 + 88
    // gives the 255; an H of 555 puts it 150 below the list top.
    const int arrowY = Y + 119 + (H - 255) / 2;
    toBlacklistButton.setBounds (juce::Rectangle<int> { X + L + 20, arrowY, 40, 40 });
    toAvailableButton.setBounds (juce::Rectangle<int> { X + L + 20, arrowY + 48, 40, 40 });
    blacklistedHeaderArea = juce::Rectangle<int> (X + L + 101, Y + 94, L - 31, 20).toFloat();
    blacklistedSelectAll.setBounds (juce::Rectangle<int> { X + L + 79, Y + 98, 12, 12 });
    blacklistedList.setBounds (juce::Rectangle<int> { X + L + 70, Y + 119, L, H - 167 });
    folderButton.setBounds (juce::Rectangle<int> { X + 10, Y + H - 35, 150, 22 });
    const int applyX = X + W - 140;
    exitButton.setBounds (juce::Rectangle<int> { applyX - 148, Y + H - 38, 140, 28 });
    applyButton.setBounds (juce::Rectangle<int> { applyX, Y + H - 38, 130, 28 });
}

void KyrGadget::paintOverlay (juce::Graphics& g)
{
    g.setColour (getFrameColour());
    const auto inner = getBodyInnerArea();
    // The art is null when its data could not be parsed as an image; the window is then drawn
    // without a title.
    if (titleArt != nullptr)
    {
        const auto art = titleArt->getDrawableBounds();
        titleArt->drawAt (g, inner.getRight() - 10.0f - art.getWidth(), inner.getY() + 10.0f, 1.0f);
    }
    gfx::setFont (g, 25);
    const auto drawLeft = [&g] (const juce::String& text, juce::Rectangle<float> area)
    {
        g.drawText (text, area, juce::Justification::centredLeft, true);
    };
    drawLeft ("Search:", searchLabelArea);
    // Counts the rows in the list, so the number follows the search text and the pending moves,
    // not the catalog's totals.
    drawLeft ("AVAILABLE (" + juce::String (availableList.getRows().size()) + ")", availableHeaderArea);
    drawLeft ("BLACKLISTED / DON'T SCAN (" + juce::String (blacklistedList.getRows().size()) + ")", blacklistedHeaderArea);

    // The last status, between the folder button and the exit button.
    const auto left = folderButton.getRight() + 12, right = exitButton.getX() - 12;
    g.setColour (getFrameColour().withAlpha (0.8f));
    gfx::setFont (g, 26);
    // With W = 760 the text gets 172 to 460, 288 pixels. A window too narrow for both buttons
    // gives a width of 0 rather than a negative one.
    g.drawFittedText (status, left, exitButton.getY(), std::max (right - left, 0), 28,
                      juce::Justification::centredLeft, 2, 0.8f);
}
} // namespace kyr
