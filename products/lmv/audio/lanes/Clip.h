#pragma once

#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/model/Staff.h"

namespace lmv
{
class TrackStyleSvc;

/** A block of the arrangement: one bar in which a staff has notes, spanning the whole bar in the
    staff's track colour. It follows its bar's "globalPos" and "length". */
class Clip : public LaneElem, private juce::ValueTree::Listener
{
public:
    Clip (ILane* lane, juce::ValueTree bar, TrackStyleSvc* trackStyles, Staff staff);
    ~Clip() override;

    void syncFromBar();
    juce::Rectangle<float> getBounds() override;
    void paint (juce::Graphics& g) override;
    juce::String getTypeName() const override { return "Clip"; }

    /** The bar's "id", -1 when absent. */
    int getBarId() const;
    const juce::ValueTree& getBar() const { return bar; }

    float height = 0.0f;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&) override;

    juce::ValueTree bar;
    TrackStyleSvc* styles;
    Staff staff;
};
} // namespace lmv
