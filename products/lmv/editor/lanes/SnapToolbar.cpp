/*
 * Fills a toolbar with the snap widget; keyEditor must stay declared before widget, whose
 * construction reads it.
 */
#include "products/lmv/editor/lanes/SnapToolbar.h"

#include "products/lmv/state/KeyEditorState.h"

namespace lmv
{
SnapToolbar::SnapToolbar (juce::ValueTree keyEditorState)
    : keyEditor (std::move (keyEditorState)), widget (SnapSettings (KeyEditorState (keyEditor).getSnapSettings()))
{
    addAndMakeVisible (widget);
}

void SnapToolbar::resized() { widget.setBounds (getLocalBounds().reduced (2)); }
} // namespace lmv
