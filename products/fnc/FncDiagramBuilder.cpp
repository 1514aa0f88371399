/*
 * Lets the user edit a fingering on a drawn fretboard. Child widgets report edits through
 * callbacks, which parse the stored fingering, change it and write it back as JSON. The tree then
 * notifies this component, and a refresh loads the stored fingering into the widgets again, so
 * changes made elsewhere in the state take the same path to the screen. The widgets are built once
 * in the constructor, before the first refresh, which relies on their number and order.
 */
#include "products/fnc/FncDiagramBuilder.h"

#include "products/fnc/FncIds.h"
#include "ui/Fonts.h"

namespace fnc
{
FncDiagramBuilder::FncDiagramBuilder (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    buildStringModeComps();
    buildSpots();
    addAndMakeVisible (chordNameField);
    // Set before the first refresh puts text in the field, since a TextEditor uses its font for
    // text added later.
    chordNameField.setFont (gfx::getFont (25).withHeight (40.0f));
    chordNameField.onTextChange = [this]
    {
        changeFingering ([this] (FncFingering& f) { f.setChordName (chordNameField.getText()); });
    };
    addChildComponent (bassNoteField);
    bassNoteField.setJustification (juce::Justification::centredRight);
    bassNoteField.onTextChange = [this]
    {
        // Without a bass note there is nothing to rename, and the change below reads the old
        // note's fret number, which it keeps.
        const auto f = FncFingering::fromJson (state[ids::fingering].toString());
        if (! f.getBassNote())
            return;
        changeFingering ([this] (FncFingering& g) { g.setBassNote ({ bassNoteField.getText(), g.getBassNote()->fretNumber }); });
    };
    // The first fill is done by hand because the listener only hears later changes. The string
    // marks and spots must exist by now, as the refresh uses them unchecked.
    refreshFromState();
    state.addListener (this);
}

FncDiagramBuilder::~FncDiagramBuilder()
{
    state.removeListener (this);
}

// Three gaps of 40 plus the margins 60 and 30 make 210; the height below is 10 * 40 + 80 + 30 =
// 510.
int FncDiagramBuilder::getPreferredWidth() const { return (int) (((float) (numStrings - 1) * stringSep + (float) left) + (float) right); }

int FncDiagramBuilder::getPreferredHeight() const { return (int) (((float) numFrets * fretSep + (float) top) + (float) bottom); }

float FncDiagramBuilder::stringX (int stringNumber) const { return (float) stringColumn (stringNumber) * stringSep + (float) left; }

// Fret 0 is the top edge of the grid, at y = 80; fret 2 lies at 160.
float FncDiagramBuilder::fretY (int fretNumber) const { return (float) fretNumber * fretSep + (float) top; }

void FncDiagramBuilder::buildStringModeComps()
{
    stringModeComps.clear();
    for (int s = 1; s <= numStrings; ++s)
    {
        auto comp = std::make_unique<FncStringModeComp> (s);
        comp->onModeChange = [this] (int stringNumber, FncFingering::StringMode mode)
        {
            changeFingering ([&] (FncFingering& f) { f.setStringMode (stringNumber, mode); });
        };
        // Centres the mark on its string, half a fret above the grid. In column 0 that gives x =
        // 60 - 12 = 48 and y = 80 - 12 - 20 = 48.
        const auto x = (float) (stringColumn (s) * (int) stringSep + left - stringModeSize / 2);
        const auto y = (float) (top - stringModeSize / 2) - fretSep * 0.5f;
        comp->setBounds (juce::roundToInt (x), juce::roundToInt (y), stringModeSize, stringModeSize);
        addAndMakeVisible (*comp);
        stringModeComps.push_back (std::move (comp));
    }
}

void FncDiagramBuilder::buildSpots()
{
    spots.clear();
    // Strings outside, frets inside: getSpot computes its index from this order.
    for (int s = 1; s <= numStrings; ++s)
        for (int f = 1; f <= numFrets; ++f)
        {
            auto spot = std::make_unique<FncSpotWidget> (s, f);
            spot->onSpotChange = [this] (bool active, int stringNumber, int fretNumber, std::optional<int> finger)
            {
                changeFingering ([&] (FncFingering& g)
                {
                    if (active)
                        g.setSpot (stringNumber, fretNumber, finger);
                    else
                        g.removeSpot (stringNumber, fretNumber);
                });
            };
            spot->setBounds (juce::roundToInt (stringX (s)) - spotSize / 2, juce::roundToInt (fretY (f)) - spotSize / 2, spotSize, spotSize);
            addAndMakeVisible (*spot);
            spots.push_back (std::move (spot));
        }
}

FncSpotWidget* FncDiagramBuilder::getSpot (int stringNumber, int fretNumber) const
{
    if (stringNumber < 1 || stringNumber > numStrings || fretNumber < 1 || fretNumber > numFrets)
        return nullptr;
    // String 2, fret 3 is at 1 * 10 + 3 - 1 = 12.
    return spots[(size_t) ((stringNumber - 1) * numFrets + fretNumber - 1)].get();
}

FncStringModeComp* FncDiagramBuilder::getStringModeComp (int stringNumber) const
{
    return stringNumber >= 1 && stringNumber <= numStrings ? stringModeComps[(size_t) stringNumber - 1].get() : nullptr;
}

// Reads, changes and writes the whole fingering, so parts the change does not touch are carried
// over. Setting the property calls the listener before this returns, so the widgets are already
// refreshed by then; an unchanged text causes no call.
void FncDiagramBuilder::changeFingering (const std::function<void (FncFingering&)>& change)
{
    auto f = FncFingering::fromJson (state[ids::fingering].toString());
    change (f);
    state.setProperty (ids::fingering, f.toJsonString(), nullptr);
}

// Updates the existing widgets instead of rebuilding them. This often runs inside a widget's own
// callback, where destroying that widget would pull it away beneath its caller.
void FncDiagramBuilder::refreshFromState()
{
    const auto f = FncFingering::fromJson (state[ids::fingering].toString());
    for (int s = 1; s <= numStrings; ++s)
        stringModeComps[(size_t) s - 1]->setMode (f.getStringMode (s));
    for (int s = 1; s <= numStrings; ++s)
        for (int fret = 1; fret <= numFrets; ++fret)
        {
            auto* spot = getSpot (s, fret);
            if (const auto found = f.findSpot (s, fret))
                spot->setSpot (true, found->fingerNumber);
            else
                spot->setInactive();
        }
    // Sent silently, as a notification would run onTextChange and write the fingering again from
    // within its own refresh.
    chordNameField.setText (f.getChordName(), juce::dontSendNotification);
    if (const auto& bass = f.getBassNote())
    {
        bassNoteField.setText (bass->text, juce::dontSendNotification);
        // A 40 by 40 field left of the grid, its centre 5 above the fret line: for fret 7, at y =
        // 360, the top is 335.
        bassNoteField.setBounds (left - 40 - 15, juce::roundToInt (fretY (bass->fretNumber)) - 20 - 5, 40, 40);
        bassNoteField.setVisible (true);
    }
    else
    {
        bassNoteField.setVisible (false);
    }
    repaint();
}

void FncDiagramBuilder::resized()
{
    const int a = getWidth() - 40;
    // Centred over the strings, not the card: at width 210 the field is 170 wide and starts at
    // (120 - 170) / 2 + 60 = 35, so its middle is x = 120, like the grid's.
    chordNameField.setBounds ((int) (((float) (numStrings - 1) * stringSep - (float) a) * 0.5f + (float) left), 10, a, 40);
}

void FncDiagramBuilder::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xffffffff));
    g.fillRoundedRectangle (bounds, 5.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (bounds, 5.0f, 1.0f);
    g.setColour (juce::Colour (0xff666666));
    const float gridWidth = (float) (numStrings - 1) * stringSep;
    for (int i = 0; i < numStrings; ++i)
        g.fillRect ((float) i * stringSep + (float) left - stringThickness * 0.5f, (float) top, stringThickness, (float) numFrets * fretSep);
    // The bar at the top of the grid is 8 high and reaches 5 past the outer strings on both sides.
    // It spans y = 73 to 81, so its lower edge is where that of a normal fret line at y = 80 would
    // be.
    const float h = fretThickness + 6.0f, w = gridWidth + 10.0f;
    g.fillRect ((gridWidth - w) * 0.5f + (float) left, (float) top - h * 0.5f + (fretThickness - h) * 0.5f, w, h);
    g.setColour (juce::Colour (0xff000000));
    for (int f = 1; f <= numFrets; ++f)
    {
        // Highlighted frets are drawn 4 thick instead of 2, still centred on their line.
        const float t = fretThickness + (std::find (highlightedFrets.begin(), highlightedFrets.end(), f) != highlightedFrets.end() ? 2.0f : 0.0f);
        g.fillRect ((float) left, fretY (f) - t * 0.5f, gridWidth, t);
    }
}

void FncDiagramBuilder::mouseDown (const juce::MouseEvent& e)
{
    // A click on the card beside the name field ends typing there; passing true also counts focus
    // held by a child of the field.
    if (! chordNameField.getBounds().contains (e.getPosition()) && chordNameField.hasKeyboardFocus (true))
        chordNameField.giveAwayKeyboardFocus();
}

void FncDiagramBuilder::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == ids::fingering)
        refreshFromState();
}
} // namespace fnc
