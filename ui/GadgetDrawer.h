#pragma once

#include "ui/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The panel that slides out sideways from behind a gadget's body: a shaded content area and a
    10 px bar on its outer edge. Side 0 lies left of the body, side 1 right of it. */
class GadgetDrawer : public juce::Component
{
public:
    explicit GadgetDrawer (IGadget& gadget);

    /** Replaces the content (not owned, not deleted); null only removes. */
    void setContent (juce::Component* newContent);
    juce::Component* getContent() const { return content; }

    void setSide (int newSide) { side = newSide; }
    int getSide() const { return side; }
    /** The content panel's width (hides juce::Component::getWidth on purpose: the frames size
        the drawer's window from it). */
    void setPanelWidth (int newWidth) { panelWidth = newWidth; }
    int getPanelWidth() const { return panelWidth; }
    /** Panel width plus the bar. */
    int getTotalWidth() const { return panelWidth + margin; }

    /** Where the content goes, in the drawer's coordinates. */
    juce::Rectangle<int> getContentArea() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    virtual void paintOverlay (juce::Graphics&) {}

    static constexpr int margin = 10;

private:
    IGadget& gadget;
    juce::Component* content = nullptr;
    int side = 0;
    int panelWidth = 200;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetDrawer)
};
