#pragma once

#include "products/lmv/editor/lanes/SnapSettingsWidget.h"

namespace lmv
{
/** The snap part of the edit toolbar, over the key editor's SNAP_SETTINGS. */
class SnapToolbar : public juce::Component
{
public:
    explicit SnapToolbar (juce::ValueTree keyEditorState);

    void resized() override;

    SnapSettingsWidget& getWidget() { return widget; }

private:
    juce::ValueTree keyEditor;
    SnapSettingsWidget widget;
};
} // namespace lmv
