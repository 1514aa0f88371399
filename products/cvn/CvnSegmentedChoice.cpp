/*
 * Links a row of buttons to one text property in both directions. A press writes the segment's
 * text to the tree, and the listener then lights the segment whose index the text decodes to. The
 * two converters passed in must agree with each other, or a press would light another segment than
 * the one pressed.
 */
#include "products/cvn/CvnSegmentedChoice.h"

namespace cvn
{
CvnSegmentedChoice::CvnSegmentedChoice (juce::ValueTree stateTree, juce::Identifier prop, int segmentCount, ToText to, FromText from)
    : state (std::move (stateTree)), property (std::move (prop)), toText (std::move (to)), fromText (std::move (from))
{
    for (int i = 0; i < segmentCount; ++i)
    {
        auto button = std::make_unique<GadgetButton>();
        button->text = {};
        button->latching = 1;
        const bool first = i == 0, last = i == segmentCount - 1;
        // Only the outer segments ask for rounded corners, so the row looks like one piece; a
        // single segment gets all four.
        button->setCornersRounded (first, last, last, first);
        button->onMouseDown = [this, i] { state.setProperty (property, toText (i), nullptr); };
        // The button is looked up by index at paint time, since the local pointer is moved into
        // the list below.
        button->onPaint = [this, i] (juce::Graphics& g) { paintSegment (g, i, segments[(size_t) i]->getLocalBounds()); };
        addAndMakeVisible (*button);
        segments.push_back (std::move (button));
    }
    state.addListener (this);
    refresh();
}

CvnSegmentedChoice::~CvnSegmentedChoice()
{
    state.removeListener (this);
}

void CvnSegmentedChoice::resized()
{
    // Whole-number division needs at least one segment and leaves any remainder free at the right:
    // 100 wide with three segments gives 33 each and 1 over.
    const int width = getWidth() / getNumSegments();
    for (int i = 0; i < getNumSegments(); ++i)
        segments[(size_t) i]->setBounds (i * width, 0, width, getHeight());
}

void CvnSegmentedChoice::refresh()
{
    // An absent property reads as an empty text, so the converter's fallback decides what is lit
    // then.
    const int chosen = fromText (state[property].toString());
    for (int i = 0; i < getNumSegments(); ++i)
        segments[(size_t) i]->setOn (i == chosen);
}

void CvnSegmentedChoice::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed)
{
    if (changed == property)
        refresh();
}
} // namespace cvn
