#pragma once

#include "products/lmv/editor/shell/EditToolbar.h"
#include "products/lmv/editor/shell/TransportBar.h"

namespace lmv
{
/** The strip at the top of the key editor: the edit toolbar on the left, the transport bar beside it. */
class MainToolbar final : public juce::Component
{
public:
    /** The state node is held by reference, as the edit toolbar holds it: the key editor's own handle. */
    MainToolbar (juce::ValueTree& keyEditorState, Transport& transport, ILumivar& product);

    /** The width that shows every element whole. */
    static constexpr int preferredWidth = EditToolbar::preferredWidth + 2 + TransportBar::preferredWidth;

    void paint (juce::Graphics& g) override;
    void resized() override;

    EditToolbar& getEditToolbar() { return editToolbar; }
    TransportBar& getTransportBar() { return transportBar; }

private:
    EditToolbar editToolbar;
    TransportBar transportBar;
};
} // namespace lmv
