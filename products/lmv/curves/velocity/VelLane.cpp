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
    const int pos = note.isPhantom() ? (int) tree.getProperty (sid::pos, 0) : note.getSoundPos();
    return toGlobalTicks (tree.getProperty (sid::barId, 0), pos);
}

int VelLane::shownVelocity (const juce::ValueTree& note)
{
    return note.getProperty (Note (note).isScoreNote() ? sid::soundVel.get() : sid::vel.get(), 0);
}

int VelLane::velocityAtY (float y) const
{
    const int h = getHeight();
    if (h <= 0)
        return 0;
    return juce::jlimit (0, 127, 127 - roundEven ((double) roundEven (y) / h * 127.0));
}

bool VelLane::reaches (const juce::ValueTree& note, float x) const
{
    const float left = tickToX (stalkTick (note));
    return left <= x && x <= left + (float) reach;
}

std::optional<int> VelLane::stalkAt (float x) const
{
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

void VelLane::paintUnderElems (juce::Graphics& g)
{
    paintHints (g);
    g.fillAll (juce::Colour (0x99000000));
    paintBarGrid (g);
    const float w = (float) getWidth();
    const auto visible = [w] (float x) { return x + (float) stalkWidth >= -2.0f && x <= w + 12.0f; };
    const auto notes = staff.findNoteList();

    // Only stalks in view are drawn, so only their ticks need counting.
    visibleTicks.clear();
    for (const auto& note : notes)
        if (const int tick = stalkTick (note); visible (tickToX (tick)))
            visibleTicks.push_back (tick);
    std::sort (visibleTicks.begin(), visibleTicks.end());

    for (const auto& note : notes)
    {
        const int tick = stalkTick (note);
        const float x = tickToX (tick);
        if (! visible (x))
            continue;
        const auto same = std::equal_range (visibleTicks.begin(), visibleTicks.end(), tick);
        paintStalk (g, note, x, same.second - same.first > 1);
    }
    g.setColour (juce::Colours::black);
    g.fillRect (0.0f, 0.0f, w, 1.0f);
}

void VelLane::paintStalk (juce::Graphics& g, const juce::ValueTree& note, float x, bool shared)
{
    const float h = (float) getHeight();
    const Note n (note);
    if (n.isScoreNote() && ! (bool) note.getProperty (sid::useSoundVel, false))
    {
        // No velocity of its own: a hint at a middling one. Dashes of a vertical line are plain
        // rectangles, so painting many notes allocates nothing.
        g.setColour (juce::Colour (0xffcccccc));
        for (float y = h - h * (float) dashedVelocity / 127.0f; y < h; y += 2.0f * dashLength)
            g.fillRect (x + 4.5f, y, 1.0f, std::min (dashLength, h - y));
        return;
    }
    // Whole pixels: the renderer fills integer rectangles without building an edge table, which
    // matters when a whole score's notes are in view.
    const int height = roundEven (h * (float) shownVelocity (note) / 127.0f);
    const juce::Rectangle<int> stalk (roundEven (x), getHeight() - height, stalkWidth, height);
    g.setColour (juce::Colour (0x33000000));
    g.fillRect (stalk.translated (1, 1));
    juce::Colour body (n.isPhantom() ? 0xff39d939 : 0xffff007f);
    if (shared)
        body = juce::Colour (0xffff007f).withAlpha (0.5f);
    g.setColour (body);
    g.fillRect (stalk);
    g.setColour (n.isSelected() ? juce::Colour (0xff3fa9f5) : juce::Colours::black);
    g.drawRect (stalk, 1);
}
} // namespace lmv::ve
