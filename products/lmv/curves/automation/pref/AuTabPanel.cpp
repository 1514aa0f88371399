/*
 * Shows one tab's settings as a row of controls and reads them back as a tab configuration.
 * Controller codes are shifted by one to serve as combo box ids, because JUCE uses id 0 for no
 * selection. setTab and getTab must therefore apply opposite shifts, and the row number serves
 * only for display.
 */
#include "products/lmv/curves/automation/pref/AuTabPanel.h"

#include "ui/MidiNames.h"

#include <cmath>

namespace lmv::au::pref
{
namespace
{
constexpr int rowHeight = 20;
constexpr int showX = 54;
constexpr int controlX = 106;
constexpr int colourX = 293;
constexpr int labelX = 460;
constexpr int captionOffset = 50;
const juce::Colour labelTextColour (0xff333333);

// The code is read as signed before the shift: 7 gives id 8, 254 gives -1, and 255 gives 0, which
// selects nothing.
int controllerItemId (std::uint8_t code) { return static_cast<std::int8_t> (code) + 1; }
} // namespace

AuTabPanel::AuTabPanel (int rowNumber, ILumivar& product) : row (rowNumber), lumivar (product)
{
    for (const auto& [code, name] : ui::controllerNameTable ())
        controllerCombo.addItem (name, code + 1);
    for (const auto& [id, preset] : getColourPresets())
        colourCombo.addItem (preset.name, id);
    // A label holds at most three characters.
    labelEditor.setInputRestrictions (3);
    // The group is light, so the controls that sit on it directly get dark marks.
    labelEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    labelEditor.setColour (juce::TextEditor::textColourId, labelTextColour);
    labelEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xffdcdcdc));
    showToggle.setColour (juce::ToggleButton::tickColourId, juce::Colours::black);
    showToggle.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colours::grey);
    for (juce::Component* c : { (juce::Component*) &showToggle, (juce::Component*) &controllerCombo,
                                (juce::Component*) &colourCombo, (juce::Component*) &labelEditor })
        addAndMakeVisible (c);
}

// Notifications are held back for the toggle and combo boxes, so filling a row does not look like
// a user's change.
void AuTabPanel::setTab (const AuTabConfig& tab)
{
    showToggle.setToggleState (tab.show, juce::dontSendNotification);
    controllerCombo.setSelectedId (controllerItemId (tab.controlId), juce::dontSendNotification);
    if (const int id = colourPresetId (tab.colorPreset); id > 0)
        colourCombo.setSelectedId (id, juce::dontSendNotification);
    labelEditor.setText (tab.tabLabel, false);
    labelEditor.applyColourToAllText (labelTextColour);
}

void AuTabPanel::clearTab()
{
    showToggle.setToggleState (false, juce::dontSendNotification);
    controllerCombo.setSelectedId (0, juce::dontSendNotification);
    colourCombo.setSelectedId (0, juce::dontSendNotification);
    labelEditor.clear();
}

AuTabConfig AuTabPanel::getTab() const
{
    // With no controller selected, id 0 becomes -1 and is stored as 255, which setTab turns back
    // into an empty selection. Likewise id -1 becomes 254. The colour travels as the preset's
    // name, and the 0 index is replaced by the caller when saving.
    return makeAuTabConfig (0, static_cast<std::uint8_t> (controllerCombo.getSelectedId() - 1), labelEditor.getText(),
                            colourCombo.getText(), showToggle.getToggleState());
}

// Centres the controls vertically: a panel 30 high puts them at 5, one 20 high at 0.
int AuTabPanel::rowTop() const { return juce::roundToInt ((getHeight() - rowHeight) / 2.0); }

void AuTabPanel::resized()
{
    const int a = rowTop();
    // The toggle ends at 54, exactly where the row number's text begins.
    showToggle.setBounds (showX - 20, a, 20, rowHeight);
    controllerCombo.setBounds (controlX, a, 125, rowHeight);
    colourCombo.setBounds (colourX, a, 112, rowHeight);
    labelEditor.setBounds (labelX, a, 40, rowHeight);
}

void AuTabPanel::paint (juce::Graphics& g)
{
    const int a = rowTop();
    g.setColour (juce::Colours::black);
    g.drawText (juce::String (row + 1), showX, a, 40, rowHeight, juce::Justification::centredLeft);
    const std::pair<int, const char*> captions[] = { { controlX, "CC#" }, { colourX, "Color" }, { labelX, "Label" } };
    // Each caption box is 40 wide and starts 50 before its control, leaving a gap of 10: "CC#"
    // spans 56 to 96 and its combo box starts at 106. That box nearly coincides with the row
    // number's, so the number is aligned left and the caption right.
    for (const auto& [x, text] : captions)
        g.drawText (text, x - captionOffset, a, 40, rowHeight, juce::Justification::centredRight);
}
} // namespace lmv::au::pref
