/*
 * Sets up a resizable desktop window around its own arrangement view; the window only borrows the
 * view as its content, and the destructor detaches it before the member is destroyed.
 */
#include "products/lmv/editor/shell/ArrangementWin.h"

namespace lmv
{
ArrangementWin::ArrangementWin (ArrangementContext context)
    : juce::DocumentWindow ("Arrangement",
                            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons, true),
      arrangement (std::move (context))
{
    setUsingNativeTitleBar (true);
    setResizable (true, true);
    setContentNonOwned (&arrangement, false);
    setSize (900, 600);
}

ArrangementWin::~ArrangementWin() { clearContentComponent(); }
} // namespace lmv
