#pragma once

#include "products/cvn/CvnBeamsWidget.h"
#include "products/cvn/CvnLineTypeWidget.h"

namespace cvn
{
/** The glissando options beside the harp panel: beams, the "gliss." text, the options of a
    glissando that is not written out, the line type with the slur, and the playback. */
class CvnGadgetDrawer final : public juce::Component
{
public:
    explicit CvnGadgetDrawer (juce::ValueTree stateTree);

    CvnBeamsWidget& getBeamsWidget() noexcept { return *beamsWidget; }
    CvnLineTypeWidget& getLineTypeWidget() noexcept { return lineTypeWidget; }
    /** The toggle with this label ("Gliss.", "Add Beams", "Keep Head", "Slur", "Write Playback"). */
    GadgetButton* getToggle (const juce::String& label);

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr juce::uint32 headingColour = 0xff470f13;
    static constexpr float rowPitch = 65.0f;

private:
    juce::ValueTree state;
    std::unique_ptr<CvnBeamsWidget> beamsWidget;
    CvnLineTypeWidget lineTypeWidget { state };
    GadgetButton toggles[5];
};
} // namespace cvn
