#pragma once

#include "products/fnc/FncChordNameEditor.h"
#include "products/fnc/FncSpotWidget.h"
#include "products/fnc/FncStringModeComp.h"

namespace fnc
{
/** The white card on which the fingering is drawn: string marks, a dot position on every string
    at every fret line, the chord-name field and, with a bass note, its field. It keeps no
    fingering of its own: every change is written into the state's "fingering" and shown back
    from there. */
class FncDiagramBuilder final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit FncDiagramBuilder (juce::ValueTree stateTree);
    ~FncDiagramBuilder() override;

    int getPreferredWidth() const;
    int getPreferredHeight() const;

    void refreshFromState();

    FncChordNameEditor& getChordNameField() noexcept { return chordNameField; }
    FncChordNameEditor& getBassNoteField() noexcept { return bassNoteField; }
    FncSpotWidget* getSpot (int stringNumber, int fretNumber) const;
    FncStringModeComp* getStringModeComp (int stringNumber) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void buildStringModeComps();
    void buildSpots();
    float stringX (int stringNumber) const;
    float fretY (int fretNumber) const;
    void changeFingering (const std::function<void (FncFingering&)>& change);
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    const int top = 80, bottom = 30, left = 60, right = 30, numStrings = 4, numFrets = 10, stringModeSize = 25, spotSize = 30;
    const float stringSep = 40.0f, fretSep = 40.0f, fretThickness = 2.0f, stringThickness = 2.0f;
    const std::vector<int> highlightedFrets { 2, 7 };

    FncChordNameEditor chordNameField, bassNoteField;
    juce::ValueTree state;
    std::vector<std::unique_ptr<FncStringModeComp>> stringModeComps;
    std::vector<std::unique_ptr<FncSpotWidget>> spots;
};
} // namespace fnc
