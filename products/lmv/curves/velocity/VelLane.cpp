/*
 * Draws the notes of a staff as velocity stalks and hands mouse events to the attached tool.
 * Painting gathers the stalks in or near view, counts them by pixel, then draws the sparse ones
 * singly and the dense ones through the crowd. Hit tests and painting both place a note by
 * stalkTick, so a press is measured from the left edge of the stalk as drawn. A property change on
 * a note repaints the lane.
 */
#include "products/lmv/curves/velocity/VelLane.h"

#include "products/lmv/curves/velocity/VelLaneTool.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>

namespace lmv::ve
{
namespace
{
constexpr int dashedVelocity = 50;
constexpr float dashLength = 4.0f;
// Stalks this far right of the lane still show their shadow and outline.
constexpr float stalkMargin = 12.0f;
constexpr juce::uint32 ownColour = 0xffff007f, phantomColour = 0xff39d939, hintColour = 0xffcccccc, selectedColour = 0xff3fa9f5;
} // namespace

VelLane::VelLane (Staff staffToShow, LaneContext context, ILumivar&) : Lane (std::move (context)), staff (std::move (staffToShow)), tag (*this)
{
    addElem (&tag);
    staff.getTree().addListener (this);
}

VelLane::~VelLane() { staff.getTree().removeListener (this); }

void VelLane::setTool (VelLaneTool* t)
{
    tool = t;
    hoverTool = t;
}

int VelLane::stalkTick (const juce::ValueTree& tree) const
{
    const Note note (tree);
    // Phantoms stand at their stored pos, other notes at their sounding position.
    const int pos = note.isPhantom() ? (int) tree.getProperty (sid::pos, 0) : note.getSoundPos();
    return toGlobalTicks (tree.getProperty (sid::barId, 0), pos);
}

int VelLane::shownVelocity (const juce::ValueTree& note)
{
    // Score notes and phantoms keep their velocity under different properties; a missing one reads
    // 0.
    return note.getProperty (Note (note).isScoreNote() ? sid::soundVel.get() : sid::vel.get(), 0);
}

int VelLane::velocityAtY (float y) const
{
    const int h = getHeight();
    // Without a height the division below would have no valid result.
    if (h <= 0)
        return 0;
    // y grows downwards, so the top is 127 and the bottom 0. In a lane 100 high, y 25 gives 31.75,
    // rounded to 32, and so 95. The clamp holds drags beyond the lane within 0 to 127.
    return juce::jlimit (0, 127, 127 - roundEven ((double) roundEven (y) / h * 127.0));
}

bool VelLane::reaches (const juce::ValueTree& note, float x) const
{
    const float left = tickToX (stalkTick (note));
    return left <= x && x <= left + (float) reach;
}

std::optional<int> VelLane::stalkAt (float x) const
{
    // The first match in list order wins where reaches overlap, whereas notesAt returns every
    // match.
    for (const auto& note : staff.findNoteList())
        if (reaches (note, x))
            return stalkTick (note);
    return std::nullopt;
}

std::map<int, VelLane::StalkCount> VelLane::countStalks() const
{
    std::map<int, StalkCount> counts;
    for (const auto& note : staff.findNoteList())
    {
        // The notes of a chord share one entry: three notes on a tick with one selected give 3 and
        // 1.
        auto& count = counts[stalkTick (note)];
        ++count.notes;
        count.selected += Note (note).isSelected() ? 1 : 0;
    }
    return counts;
}

std::map<int, std::vector<juce::ValueTree>> VelLane::notesAt (float x) const
{
    std::map<int, std::vector<juce::ValueTree>> groups;
    for (const auto& note : staff.findNoteList())
        if (reaches (note, x))
            groups[stalkTick (note)].push_back (note);
    return groups;
}

void VelLane::showTag (const Poser& at, int velocity)
{
    tag.setValue (at, (float) getHeight(), velocity);
    tag.setVisible (true);
}

void VelLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // The listener hears of changes in the whole staff tree, so the type check drops those that
    // are not on notes.
    if (tree.hasType (sid::NOTE))
        repaint();
}

void VelLane::mouseMove (const juce::MouseEvent& e)
{
    if (hoverTool != nullptr)
        hoverTool->hover (e);
}

void VelLane::mouseDown (const juce::MouseEvent& e)
{
    if (tool == nullptr)
        return;
    // The tool always gets a non-null pointer, and an empty optional means no stalk was hit. It
    // points to a local, so the tool must not keep it after the call.
    auto hit = stalkAt ((float) e.getPosition().x);
    tool->mouseDown (e, &hit);
}

void VelLane::mouseDrag (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->mouseDrag (e);
}

void VelLane::mouseUp (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->mouseUp (e);
}

void VelLane::gatherStalks (const juce::ValueTree& notes)
{
    const float w = (float) getWidth();
    stalks.clear();
    visibleTicks.clear();
    for (int i = 0; i < notes.getNumChildren(); ++i)
    {
        const int tick = stalkTick (notes.getChild (i));
        // A stalk is kept if its right end lies at most 2 pixels left of the lane, or its left
        // edge at most stalkMargin right of it, so partly visible stalks are drawn too.
        if (const float x = tickToX (tick); x + (float) stalkWidth >= -2.0f && x <= w + stalkMargin)
        {
            stalks.push_back ({ tick, i });
            visibleTicks.push_back (tick);
        }
    }
    // equal_range in paintUnderElems needs sorted ticks. stalks itself stays in note order, which
    // is also the drawing order.
    std::sort (visibleTicks.begin(), visibleTicks.end());
}

void VelLane::paintUnderElems (juce::Graphics& g)
{
    // The hints go beneath the translucent fill and so show dimmed.
    paintHints (g);
    g.fillAll (juce::Colour (0x99000000));
    paintBarGrid (g);
    const auto notes = staff.findNoteList();
    gatherStalks (notes);

    // Stalks of other ticks whose pixels a stalk shares crowd it; a chord's stalks are drawn together.
    crowd.begin (-(int) stalkMargin, getWidth() + 2 * (int) stalkMargin, 1);
    // Counting needs a full pass before any drawing, since a stalk can be crowded by one that
    // comes later in the list.
    for (const auto& stalk : stalks)
        crowd.count (tickToX (stalk.tick), 0);
    for (const auto& stalk : stalks)
    {
        const float x = tickToX (stalk.tick);
        const auto note = notes.getChild (stalk.index);
        if (crowd.isCrowded (x, 0, stalkWidth - 1))
        {
            addToCrowd (note, x);
            continue;
        }
        // With visible ticks 0, 480, 480 and 960, the range for 480 holds two entries, so both
        // notes are drawn as shared.
        const auto same = std::equal_range (visibleTicks.begin(), visibleTicks.end(), stalk.tick);
        paintStalk (g, note, x, same.second - same.first > 1);
    }
    // Crowded stalks were only collected in the loop, so they are drawn here, over the single
    // ones.
    crowd.paint (g);
    g.setColour (juce::Colours::black);
    g.fillRect (0.0f, 0.0f, (float) getWidth(), 1.0f);
}

void VelLane::addToCrowd (const juce::ValueTree& note, float x)
{
    const Note n (note);
    // A score note that does not use its own velocity stands at the fixed dashedVelocity, as in
    // paintStalk, whatever soundVel holds.
    const bool hint = n.isScoreNote() && ! (bool) note.getProperty (sid::useSoundVel, false);
    const int velocity = hint ? dashedVelocity : shownVelocity (note);
    const float h = (float) getHeight();
    // In a lane 100 high, velocity 64 gives 50.39, rounded to 50, so the stalk runs from 50 down
    // to 100.
    const float top = h - (float) roundEven (h * (float) velocity / 127.0f);
    const float left = (float) roundEven (x);
    // Selected over a note's own velocity over a phantom's over the hint of none.
    if (n.isSelected())
        crowd.add (x, 0, top, h, left + stalkWidth, 3, juce::Colour (selectedColour));
    else if (hint)
        crowd.add (x, 0, top, h, left + stalkWidth, 0, juce::Colour (hintColour));
    else
        crowd.add (x, 0, top, h, left + stalkWidth, n.isPhantom() ? 1 : 2, juce::Colour (n.isPhantom() ? phantomColour : ownColour));
}

void VelLane::paintStalk (juce::Graphics& g, const juce::ValueTree& note, float x, bool shared)
{
    const float h = (float) getHeight();
    const Note n (note);
    if (n.isScoreNote() && ! (bool) note.getProperty (sid::useSoundVel, false))
    {
        // No velocity of its own: a hint at a middling one. Dashes of a vertical line are plain
        // rectangles, so painting many notes allocates nothing.
        g.setColour (juce::Colour (hintColour));
        // In a lane 127 high the dashes start at y 77 and repeat every 8 pixels. The last starts
        // at 125, where min cuts it to 2 pixels so that it ends at the lane's edge.
        for (float y = h - h * (float) dashedVelocity / 127.0f; y < h; y += 2.0f * dashLength)
            g.fillRect (x + 4.5f, y, 1.0f, std::min (dashLength, h - y));
        return;
    }
    // Whole pixels: the renderer fills integer rectangles without building an edge table, which
    // matters when a whole score's notes are in view.
    const int height = roundEven (h * (float) shownVelocity (note) / 127.0f);
    // The stalk stands on the lane's bottom edge and grows upwards; velocity 0 gives it no height.
    const juce::Rectangle<int> stalk (roundEven (x), getHeight() - height, stalkWidth, height);
    g.setColour (juce::Colour (0x33000000));
    g.fillRect (stalk.translated (1, 1));
    juce::Colour body (n.isPhantom() ? phantomColour : ownColour);
    // Stalks of a chord start at the same x, so half transparency lets the ones beneath show
    // through.
    if (shared)
        body = juce::Colour (ownColour).withAlpha (0.5f);
    g.setColour (body);
    g.fillRect (stalk);
    // Selection changes only the outline here, so the body keeps its colour; in a crowd it colours
    // the whole stalk.
    g.setColour (n.isSelected() ? juce::Colour (selectedColour) : juce::Colours::black);
    g.drawRect (stalk, 1);
}
} // namespace lmv::ve
