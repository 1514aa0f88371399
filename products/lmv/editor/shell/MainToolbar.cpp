/*
 * Gives the edit toolbar its fixed width and the transport bar the rest, over a plain grey fill.
 */
#include "products/lmv/editor/shell/MainToolbar.h"

namespace lmv
{
MainToolbar::MainToolbar (juce::ValueTree& keyEditorState, Transport& transport, ILumivar& product)
    : editToolbar (keyEditorState), transportBar (transport, product)
{
    addAndMakeVisible (editToolbar);
    addAndMakeVisible (transportBar);
}

void MainToolbar::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff444444)); }

void MainToolbar::resized()
{
    const auto editWidth = EditToolbar::preferredWidth;
    editToolbar.setBounds (0, 0, editWidth, getHeight());
    // preferredWidth counts the same 2 px gap, so the two must change together.
    transportBar.setBounds (editWidth + 2, 0, getWidth() - editWidth - 2, getHeight());
}
} // namespace lmv
