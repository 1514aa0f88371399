/*
 * Draws the flute with its clickable holes and edits the fingering in the state tree. A click goes
 * through setHole into the tree, and the listener then brings the holes up to date, so changes
 * made elsewhere show in the same way. A change of flute type replaces the holes altogether.
 */
#include "products/tml/TmlDiagramBuilder.h"

#include "products/tml/TmlIds.h"
#include "products/tml/TmlState.h"

namespace tml
{
namespace
{
constexpr const char* fluteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 195"><defs><style>.a{fill:#fff;stroke:#000;stroke-miterlimit:10;stroke-width:3.39px;}</style></defs>)"
    R"(<path class="a" d="M34.33,14c-.79-1-1.59-2-2.38-2.87a9.85,9.85,0,0,1-13.9,0c-.79.91-1.59,1.86-2.38,2.87A85,85,0,0,0,7.5,26.49V185h35V26.49A85,85,0,0,0,34.33,14Z"/></svg>)";

std::unique_ptr<juce::Drawable> makeDrawing()
{
    if (const auto xml = juce::parseXML (fluteSvg))
        return juce::Drawable::createFromSVG (*xml);
    return nullptr;
}
} // namespace

TmlDiagramBuilder::TmlDiagramBuilder (juce::ValueTree stateTree) : drawing (makeDrawing()), state (std::move (stateTree))
{
    // Added before the holes, so they lie over the drawing and get the clicks.
    if (drawing != nullptr)
        addAndMakeVisible (*drawing);
    buildHoles();
    refreshHoles();
    state.addListener (this);
}

TmlDiagramBuilder::~TmlDiagramBuilder()
{
    state.removeListener (this);
}

void TmlDiagramBuilder::buildHoles()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const int count = TmlState (state).getFluteType() == FluteType::FiveHole ? 5 : 6;
    // Deletes the old holes. The new ones do not yet show the stored fingering, so refreshHoles
    // has to follow.
    holes.clear();
    for (int i = 0; i < count; ++i)
    {
        auto* hole = holes.add (std::make_unique<TmlDiagramHole>());
        hole->onClick = [this, i] (TmlHolePosition position) { setHole (i, position); };
        addAndMakeVisible (hole);
    }
    // No resize need follow a rebuild, so the new holes are placed here.
    layoutHoles();
}

void TmlDiagramBuilder::layoutHoles()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const int x = (int) ((float) (getWidth() - TmlDiagramHole::size) * 0.5f);
    const bool six = holes.size() == 6;
    // Six holes stand in two groups of three, five in a group of two over a group of three.
    const int groupBreak = six ? 2 : 1;
    const int groupGap = six ? 10 : 13;
    auto y = six ? topMargin : topMargin + 10.0f;
    for (int i = 0; i < holes.size(); ++i)
    {
        holes[i]->setTopLeftPosition (x, (int) y);
        // Cut to whole pixels at each step, which keeps the holes evenly spaced. The extra gap
        // follows index 2 of six holes or index 1 of five.
        y = (float) (int) (y + (float) TmlDiagramHole::size + holeGap);
        if (i == groupBreak)
            y += (float) groupGap;
    }
}

void TmlDiagramBuilder::refreshHoles()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto fingering = TmlState (state).getFingering();
    // With five holes shown, the last stored value is simply not displayed.
    for (int i = 0; i < Fingering::holeCount && i < holes.size(); ++i)
        holes[i]->setPosition (fingering.getHole (i));
}

void TmlDiagramBuilder::setHole (int index, TmlHolePosition position)
{
    JUCE_ASSERT_MESSAGE_THREAD
    TmlState s (state);
    // The whole fingering is read, changed in one place and written back, so the other holes keep
    // their values.
    auto fingering = s.getFingering();
    fingering.setHole (index, position);
    s.setFingering (fingering);
}

void TmlDiagramBuilder::resized()
{
    // The drawing keeps its own size rather than stretching with the component.
    if (drawing != nullptr)
        drawing->setBounds (drawing->getDrawableBounds().getSmallestIntegerContainer());
    layoutHoles();
}

void TmlDiagramBuilder::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Rebuilding comes first, so that the refresh below fills the new holes.
    if (property == ids::fluteType)
        buildHoles();
    if (property == ids::fingering || property == ids::fluteType)
        refreshHoles();
}
} // namespace tml
