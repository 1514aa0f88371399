#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lmv
{
/** A tool button of the edit toolbar: an icon on a rounded body, pressed in while its tool is
    active. Reports presses on mouse down. */
class EditToolbarButton : public juce::Component
{
public:
    std::function<void()> onClick;

    void setTool (int editTool) { tool = editTool; }
    int getTool() const { return tool; }
    void setImage (juce::Image icon) { image = std::move (icon); }
    void setActiveColour (juce::Colour colour) { activeColour = colour; }
    void setSelected (bool isSelected) { selected = isSelected; }
    bool isSelected() const { return selected; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    bool selected = false;
    int tool = 0;
    juce::Image image;
    juce::Colour activeColour { 0xff666666 };
    juce::Colour idleColour { 0xff575756 };
    juce::Colour outlineColour { 0xff1d1d1b };
    float cornerRadius = 3.0f;
};
} // namespace lmv
