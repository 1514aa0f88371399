#pragma once

#include "ui/GadgetButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvn
{
/** A row of joined buttons choosing one text of a state property: a press writes the text of
    its segment, and exactly the segment the property names is lit. */
class CvnSegmentedChoice : public juce::Component, private juce::ValueTree::Listener
{
public:
    using ToText = std::function<juce::String (int)>;
    using FromText = std::function<int (const juce::String&)>;

    CvnSegmentedChoice (juce::ValueTree stateTree, juce::Identifier property, int segmentCount, ToText toText, FromText fromText);
    ~CvnSegmentedChoice() override;

    GadgetButton& getSegment (int index) { return *segments[(size_t) index]; }
    int getNumSegments() const { return (int) segments.size(); }

    void resized() override;

protected:
    /** Draws a segment's picture over its button. */
    virtual void paintSegment (juce::Graphics& g, int index, juce::Rectangle<int> area) = 0;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override;
    void refresh();

    juce::ValueTree state;
    juce::Identifier property;
    ToText toText;
    FromText fromText;
    std::vector<std::unique_ptr<GadgetButton>> segments;
};
} // namespace cvn
