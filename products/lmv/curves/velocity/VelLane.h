#pragma once

#include "products/lmv/curves/velocity/VelTagElem.h"
#include "products/lmv/editor/lanes/ItemColumns.h"
#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/model/Staff.h"

#include <map>
#include <vector>

namespace lmv
{
class ILumivar;
}

namespace lmv::ve
{
class VelLaneTool;

/** One stalk per note of a staff at its sounding position, as tall as its velocity. */
class VelLane final : public Lane, public ToolCanvas, private juce::ValueTree::Listener
{
public:
    static constexpr int stalkWidth = 10;
    static constexpr int reach = 20;

    struct StalkCount
    {
        int notes = 0;
        int selected = 0;
    };

    VelLane (Staff staff, LaneContext context, ILumivar& lumivar);
    ~VelLane() override;

    void setTool (VelLaneTool* t);

    /** The phantom note's own place, any other note's sounding place, in global ticks. */
    int stalkTick (const juce::ValueTree& note) const;
    /** "soundVel" of a score note, "vel" of any other; 0 when absent. */
    static int shownVelocity (const juce::ValueTree& note);
    /** The velocity under a mouse y, 0..127. */
    int velocityAtY (float y) const;

    std::optional<int> stalkAt (float x) const;
    std::map<int, StalkCount> countStalks() const;
    std::map<int, std::vector<juce::ValueTree>> notesAt (float x) const;
    void showTag (const Poser& at, int velocity);
    void hideTag() { tag.setVisible (false); }
    VelTagElem& getTag() { return tag; }
    const Staff& getStaff() const { return staff; }

    void paintUnderElems (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&) override;
    bool reaches (const juce::ValueTree& note, float x) const;
    void paintStalk (juce::Graphics& g, const juce::ValueTree& note, float x, bool shared);
    /** Finds the stalks in view, once each: their ticks in list order and, sorted, in visibleTicks. */
    void gatherStalks (const juce::ValueTree& notes);
    /** Gathers a stalk that others crowd into its pixel column. */
    void addToCrowd (const juce::ValueTree& note, float x);

    Staff staff;
    VelTagElem tag;
    Tool* tool = nullptr;
    VelLaneTool* hoverTool = nullptr;
    struct Stalk
    {
        int tick, index;
    };
    // Reused across paints, so that painting allocates nothing per note once they have grown:
    // the stalks in view in list order, and their ticks sorted to find stalks that share a tick.
    std::vector<Stalk> stalks;
    std::vector<int> visibleTicks;
    ItemColumns crowd;
};
} // namespace lmv::ve
