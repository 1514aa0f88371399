#pragma once

#include "products/lmv/audio/lanes/Clip.h"
#include "products/lmv/editor/lanes/Lane.h"

#include <memory>
#include <vector>

namespace lmv
{
class TrackStyleSvc;

/** The arrangement's lane of one staff: a block for every bar in which the staff has a note, over
    the light bar, beat and snap grid. It only shows. Note and bar changes are gathered and the
    blocks rebuilt once the changes stop arriving (at the next message), so reading a whole score
    costs one rebuild per lane, not one per note. Message thread. */
class ClipLane : public Lane, private juce::ValueTree::Listener, private juce::AsyncUpdater
{
public:
    ClipLane (LaneContext context, Staff staff, TrackStyleSvc* trackStyles);
    ~ClipLane() override;

    /** Keeps the blocks whose bar still has a note of the staff and still is the score's bar of
        that id, and adds blocks for the other bars with notes; then sizes and repaints. */
    void rebuild();
    void updateClipHeights();
    void paintUnderElems (juce::Graphics& g) override;
    void resized() override { updateClipHeights(); }

    int getStaffId() const { return staff.getId(); }
    const Staff& getStaff() const { return staff; }
    const std::vector<std::unique_ptr<Clip>>& getClips() const { return clips; }

private:
    bool isOwnNote (const juce::ValueTree& note, const juce::ValueTree& noteList) const;

    void handleAsyncUpdate() override { rebuild(); }
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    Staff staff;
    TrackStyleSvc* styles;
    juce::ValueTree scoreTree;
    std::vector<std::unique_ptr<Clip>> clips;
};
} // namespace lmv
