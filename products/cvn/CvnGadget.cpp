/*
 * Puts the harp body and the options drawer into the common panel frame and passes button presses
 * and undo keys to callbacks that the owner sets.
 */
#include "products/cvn/CvnGadget.h"

namespace cvn
{
namespace
{
// The result tells keyPressed whether the key was used; with no callback set it returns false.
bool cvnRun (const std::function<void()>& callback)
{
    if (! callback)
        return false;
    callback();
    return true;
}
} // namespace

CvnGadget::CvnGadget (juce::ValueTree stateTree)
    : Gadget2 (GadgetState (stateTree)), cvnBody (*this, stateTree), drawer (stateTree)
{
    // The lambda looks up onApply at the press, so the owner can set it after construction.
    cvnBody.onApply = [this] { cvnRun (onApply); };
    cvnBody.onInsertDiagram = [this] { cvnRun (onInsertDiagram); };
    setBodyWidth (250);
    setBodyHeight (306);
    setColours (juce::Colour (0xffea573f), juce::Colour (0xffce483a));
    setHeadVisible (false);
    // The harp body takes the frame's body place; the plain one stays only as its placeholder.
    body.setVisible (false);
    addAndMakeVisible (cvnBody);
    // With false, events of the body's child components are not reported to the panel, only those
    // of the body itself.
    cvnBody.addMouseListener (this, false);
    setDrawerEnabled (true);
    setDrawer (&drawer, 0, 200);
    setWantsKeyboardFocus (true);
    layoutContent();
}

CvnGadget::~CvnGadget()
{
    cvnBody.removeMouseListener (this);
}

void CvnGadget::layoutContent()
{
    cvnBody.setBounds (getBodyBounds());
}

bool CvnGadget::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0))
        return cvnRun (onUndo);
    if (key == juce::KeyPress ('y', juce::ModifierKeys::ctrlModifier, 0))
        return cvnRun (onRedo);
    return Gadget2::keyPressed (key);
}
} // namespace cvn
