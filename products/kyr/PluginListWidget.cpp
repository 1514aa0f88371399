/*
 * Shows a list of plug-ins with tick boxes, badges and a Reveal button, and keeps track of which
 * rows are ticked. The owner hands in the rows through setRows, which drops the selection; later
 * clicks, clearSelection and selectAll change it and report through onSelectionChanged. The
 * selection is a set of row indices kept here and not in the list box, so it is valid only for the
 * current rows, and each change must repaint the list box explicitly. Row contents are painted
 * directly, while the button is a child component that the list box reuses between rows.
 */
#include "products/kyr/PluginListWidget.h"

#include "platform/UrlLauncher.h"
#include "ui/Fonts.h"

namespace kyr
{
namespace
{
const juce::Colour background { 0xff1a0a12 }, selectedRow { 0xff5a2040 }, cream { 0xfffff9d1 };

struct Badge
{
    juce::String text;
    juce::Colour fill, label;
};

// The kind comes first, so it is the badge that survives longest in a narrow row. An entry without
// a load state gets no second badge, which keeps "not known" apart from "FAILED".
std::vector<Badge> badgesOf (const CatalogEntry& entry)
{
    std::vector<Badge> badges;
    if (entry.kind == CatalogEntry::au)
        badges.push_back ({ "AU", juce::Colour (0xff8dbcdb), juce::Colour (0xff102030) });
    else
        badges.push_back ({ "VST", juce::Colour (0xff7a1f2b), cream });
    if (entry.hasLoadState)
        badges.push_back (entry.loaded ? Badge { "LOADED", juce::Colour (0xff3f7a52), cream }
                                       : Badge { "FAILED", juce::Colour (0xffb8642a), cream });
    return badges;
}

juce::Font defaultFont (float height, bool bold)
{
    return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

PluginListWidget::RevealRowComponent::RevealRowComponent()
{
    // The component lies over the whole row. It lets clicks through except on its button, so that
    // a click elsewhere still reaches listBoxItemClicked and toggles the row.
    setInterceptsMouseClicks (false, true);
    button.text = "Reveal";
    button.onClick = [this]
    {
        // Checked again at the click, because the file may have gone since setPath set the
        // button's state.
        if (platform::UrlLauncher::isExistingAbsolutePath (path))
            platform::UrlLauncher::revealFile (path);
    };
    addAndMakeVisible (button);
}

void PluginListWidget::RevealRowComponent::setPath (const juce::String& newPath)
{
    path = newPath;
    button.active = platform::UrlLauncher::isExistingAbsolutePath (path);
    button.repaint();
}

void PluginListWidget::RevealRowComponent::resized()
{
    // Puts the button 8 pixels from the right edge. In a 44-pixel row it sits at y = 11. The
    // painting code keeps the last 66 pixels free for it: these 58 and a gap of 8.
    button.setBounds (getWidth() - 58, (getHeight() - 22) / 2, 50, 22);
}

PluginListWidget::PluginListWidget()
{
    listBox.setModel (this);
    listBox.setRowHeight (rowHeight);
    listBox.setColour (juce::ListBox::backgroundColourId, background);
    listBox.setColour (juce::ListBox::outlineColourId, juce::Colour (0x00000000));
    addAndMakeVisible (listBox);
}

PluginListWidget::~PluginListWidget()
{
    // Detaches this object before its members go, since selectedRows is destroyed before listBox
    // and the model must not be called in between.
    listBox.setModel (nullptr);
}

void PluginListWidget::setListKind (int kind)
{
    listKind = kind;
    repaint();
}

// The new rows must be in place before updateContent, which asks this model for the row count and
// row components. The selection is cleared because its indices refer to the old rows.
void PluginListWidget::setRows (std::vector<CatalogEntry> newRows, std::set<juce::String> newMarkedIds)
{
    rows = std::move (newRows);
    markedIds = std::move (newMarkedIds);
    selectedRows.clear();
    listBox.updateContent();
    listBox.repaint();
    // Needed besides the list box's repaint, as the text for an empty list is drawn by this
    // component.
    repaint();
    if (onSelectionChanged)
        onSelectionChanged();
}

// The ids come in row order, whatever the order of the clicks, because the set is sorted by index.
juce::StringArray PluginListWidget::getSelectedIds() const
{
    juce::StringArray ids;
    for (const auto row : selectedRows)
        if (row < (int) rows.size())
            ids.add (rows[(size_t) row].id);
    return ids;
}

void PluginListWidget::selectionChanged()
{
    listBox.repaint();
    repaint();
    if (onSelectionChanged)
        onSelectionChanged();
}

void PluginListWidget::clearSelection()
{
    selectedRows.clear();
    selectionChanged();
}

void PluginListWidget::selectAll (bool shouldSelect)
{
    selectedRows.clear();
    // With shouldSelect false the loop does not start, which leaves the selection empty.
    for (int row = 0; shouldSelect && row < (int) rows.size(); ++row)
        selectedRows.insert (row);
    selectionChanged();
}

ui::CheckBox::State PluginListWidget::getSelectAllState() const
{
    // Without this test an empty list would compare 0 with 0 and show a ticked box. Otherwise, two
    // of three rows selected give Mixed.
    if (rows.empty() || selectedRows.empty())
        return ui::CheckBox::Unticked;
    return selectedRows.size() == rows.size() ? ui::CheckBox::Ticked : ui::CheckBox::Mixed;
}

int PluginListWidget::badgeWidth (const juce::String& text)
{
    return (int) std::ceil (gfx::getFont (26).getStringWidthFloat (text)) + 12;
}

int PluginListWidget::getNumRows()
{
    return (int) rows.size();
}

void PluginListWidget::paintListBoxItem (int row, juce::Graphics& g, int w, int h, bool)
{
    // A list box may ask for rows past the end, so the index is checked before use. The selected
    // flag it passes is ignored in favour of selectedRows.
    if (row < 0 || row >= (int) rows.size())
        return;
    const auto& entry = rows[(size_t) row];
    const bool selected = selectedRows.count (row) > 0;
    g.fillAll (selected ? selectedRow : background);
    g.setColour (juce::Colour (0x33fff9d1));
    g.drawLine (0.0f, (float) h - 1.0f, (float) w, (float) h - 1.0f);

    // Centres the 12-pixel box on a whole pixel: a height of 44 gives 16, and 45 gives 16 as well.
    const auto boxY = std::floor ((float) h * 0.5f - 6.0f);
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (8.0f, boxY, 12.0f, 12.0f, 3.0f);
    g.setColour (juce::Colour (0xff111111));
    g.drawRoundedRectangle (8.0f, boxY, 12.0f, 12.0f, 3.0f, 1.0f);
    if (selected)
    {
        juce::Path tick;
        tick.startNewSubPath (11.0f, boxY + 6.0f);
        tick.lineTo (13.4f, boxY + 8.4f);
        tick.lineTo (17.0f, boxY + 3.6f);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
    }

    // A pending mark takes the name's place at 30 and moves the name to 42. Its width shrinks by
    // the same 12, so the right edge stays at w - 66.
    int nameX = 30;
    if (markedIds.count (entry.id) > 0)
    {
        g.setColour (juce::Colour (0xffe8c468));
        g.fillEllipse (30.0f, 10.0f, 6.0f, 6.0f);
        nameX = 42;
    }
    g.setColour (cream);
    g.setFont (defaultFont (14.0f, true));
    g.drawText (entry.name, nameX, 4, w - 66 - nameX, 18, juce::Justification::centredLeft, true);

    const int right = w - 66;
    int x = 30;
    for (const auto& badge : badgesOf (entry))
    {
        const auto bw = badgeWidth (badge.text);
        // A badge is drawn whole or not at all. With w = 200 the limit is 134: badges 33 and 60
        // wide end at 63 and 127, x becomes 131 and then 135, and the vendor is left out.
        if (x + bw > right)
            break;
        g.setColour (badge.fill);
        g.fillRoundedRectangle ((float) x, 23.0f, (float) bw, 14.0f, 7.0f);
        g.setColour (badge.label);
        gfx::setFont (g, 26);
        g.drawText (badge.text, x, 23, bw, 14, juce::Justification::centred, false);
        x += bw + 4;
    }
    x += 4;
    if (x < right)
    {
        g.setColour (juce::Colour (0xccfff9d1));
        g.setFont (defaultFont (11.0f, false));
        g.drawText (entry.vendor, x, 22, right - x, 16, juce::Justification::centredLeft, true);
    }
}

// Ownership of the existing component comes in with the call, so it is either returned or deleted.
// A reused one may have served another row, hence setPath on each call.
juce::Component* PluginListWidget::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    if (row < 0 || row >= (int) rows.size())
    {
        delete existing;
        return nullptr;
    }
    auto* reveal = dynamic_cast<RevealRowComponent*> (existing);
    if (reveal == nullptr)
    {
        delete existing;
        reveal = new RevealRowComponent();
    }
    reveal->setPath (rows[(size_t) row].path);
    return reveal;
}

void PluginListWidget::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row < 0 || row >= (int) rows.size())
        return;
    // erase returns how many it removed, so 0 means that the row was not selected and has to be
    // added.
    if (! selectedRows.erase (row))
        selectedRows.insert (row);
    selectionChanged();
}

void PluginListWidget::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

// Drawn over the children because the list box would hide the text. The frame uses the one-pixel
// margin that resized() leaves around the list box.
void PluginListWidget::paintOverChildren (juce::Graphics& g)
{
    g.setColour (juce::Colour (0x66fff9d1));
    g.drawRect (getLocalBounds(), 1);
    if (rows.empty())
    {
        g.setColour (cream.withAlpha (0.45f));
        g.setFont (defaultFont (14.0f, false));
        g.drawText (listKind == 1 ? "No blacklisted plugins" : "No available plugins", getLocalBounds(),
                    juce::Justification::centred, false);
    }
}

void PluginListWidget::resized()
{
    listBox.setBounds (getLocalBounds().reduced (1));
}
} // namespace kyr
