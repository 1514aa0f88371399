/*
 * Keeps the tool buttons, the toolbar's tint and the activeTool property in step. A click only
 * writes the property; the tree's change callback then reselects the buttons and repaints, so a
 * change made elsewhere takes the same path. The constructor selects the first button itself,
 * because the stored tool may need no change and then no callback comes.
 */
#include "products/lmv/editor/shell/EditToolbar.h"

#include "products/lmv/editor/roll/ScissorsImage.h"
#include "products/lmv/state/EditorValueTexts.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
// Indexed by edit tool, like the buttons and the icons in setupToolButtons, so the order must
// match in all three.
constexpr juce::uint32 toolColours[] = { 0xff666666, 0xff009640, 0xffb5651d };
const juce::Colour iconInk (0xff1d1d1b);
constexpr int buttonWidth = 34;

/** A light shape outlined in the icon ink on a transparent image. */
juce::Image outlinedIcon (int width, int height, const juce::Path& shape, juce::Colour fill)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (fill);
    g.fillPath (shape);
    g.setColour (iconInk);
    g.strokePath (shape, juce::PathStrokeType (1.2f));
    return image;
}

juce::Image pointerIcon()
{
    juce::Path arrow;
    arrow.startNewSubPath (10, 5);
    for (const auto& [x, y] : { std::pair { 10.0f, 24.0f }, { 14.5f, 19.5f }, { 17.5f, 26.0f }, { 20.5f, 24.5f },
                                { 17.5f, 18.5f }, { 23.0f, 18.0f } })
        arrow.lineTo (x, y);
    arrow.closeSubPath();
    return outlinedIcon (30, 31, arrow, juce::Colours::white);
}

juce::Image phantomIcon()
{
    juce::Path ghost;
    ghost.startNewSubPath (7, 25);
    ghost.lineTo (7, 14);
    // The curve only approaches its control points: the head peaks halfway at y = (14 + 9 + 9 +
    // 14) / 8 = 5.75, inside the image.
    ghost.cubicTo (7, 3, 23, 3, 23, 14);
    for (const auto& [x, y] : { std::pair { 23.0f, 25.0f }, { 20.0f, 22.0f }, { 17.5f, 25.0f }, { 15.0f, 22.0f },
                                { 12.5f, 25.0f }, { 10.0f, 22.0f } })
        ghost.lineTo (x, y);
    ghost.closeSubPath();
    auto image = outlinedIcon (30, 30, ghost, juce::Colours::white.withAlpha (0.9f));
    juce::Graphics g (image);
    g.setColour (iconInk);
    g.fillEllipse (11, 11, 3, 4);
    g.fillEllipse (16, 11, 3, 4);
    return image;
}
} // namespace

void setActiveToolProperty (juce::ValueTree& keyEditorState, int editTool)
{
    keyEditorState.setProperty (sid::activeTool, editToolToString (editTool), nullptr);
}

EditToolbar::EditToolbar (juce::ValueTree& keyEditorState) : state (keyEditorState), snapToolbar (keyEditorState)
{
    setupToolButtons();
    for (auto& button : buttons)
        addChildComponent (button);
    addAndMakeVisible (snapToolbar);
    state.addListener (this);
    buttons[editToolPointer].setVisible (true);
    buttons[editToolPhantom].setVisible (true);
    // The Scissors button stays hidden, so a stored Scissors tool would leave no visible button
    // selected; Pointer replaces it.
    if (activeTool() == editToolScissors)
        setActiveToolProperty (state, editToolPointer);
    resized();
    selectToolButton (activeTool());
}

// JUCE keeps listeners per ValueTree handle, so the handle passed in must outlive the toolbar for
// this removal to reach it.
EditToolbar::~EditToolbar() { state.removeListener (this); }

void EditToolbar::setupToolButtons()
{
    const juce::Image icons[] = { pointerIcon(), phantomIcon(), drawScissorsImage (30, juce::Colours::white, iconInk) };
    for (int tool = 0; tool < (int) buttons.size(); ++tool)
    {
        auto& button = buttons[(std::size_t) tool];
        button.setTool (tool);
        button.setImage (icons[tool]);
        button.setActiveColour (juce::Colour (toolColours[tool]));
        button.onClick = [this, tool] { setActiveToolProperty (state, tool); };
    }
}

int EditToolbar::activeTool() const { return editToolFromString (state[sid::activeTool].toString()); }

void EditToolbar::selectToolButton (int editTool)
{
    for (auto& button : buttons)
    {
        // setSelected only stores the flag, so each button needs its own repaint to show it.
        button.setSelected (button.getTool() == editTool);
        button.repaint();
    }
    repaint();
}

void EditToolbar::resized()
{
    const int h = getHeight() - 4;
    auto& pointer = buttons[editToolPointer];
    auto& phantom = buttons[editToolPhantom];
    pointer.setBounds (2, 2, buttonWidth, h);
    phantom.setBounds (pointer.getRight() + 2, 2, buttonWidth, h);
    // At the preferred width of 204 the pointer spans 2 to 36 and the phantom 38 to 72, so the
    // snap toolbar starts at 76 and gets 128 px.
    const int snapX = phantom.getRight() + 4;
    snapToolbar.setBounds (snapX, 0, std::max (0, getWidth() - snapX), getHeight());
}

void EditToolbar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (toolColours[activeTool()]).darker (0.6f));
}

void EditToolbar::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // The listener also hears changes in child nodes, hence the check that the state node itself
    // changed.
    if (changed == state && property == sid::activeTool)
        selectToolButton (activeTool());
}
} // namespace lmv
