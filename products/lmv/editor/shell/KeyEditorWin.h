#pragma once

#include "products/lmv/model/KeyEditorContext.h"
#include "ui/AppMsgSender.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
class ILumivar;

/** The key-editor window: for now it shows which score the product fetched. It asks the product to
    close it (kind 0) through its AppMsg sender; the product alone deletes it. */
class KeyEditorWin final : public juce::DocumentWindow, public legacy::AppMsgSender
{
public:
    static constexpr int closeRequestKind = 0;

    KeyEditorWin (ILumivar& product, KeyEditorContext context);

    void closeButtonPressed() override;
    /** Re-reads the score into the window's text. */
    void refresh();

private:
    ILumivar& lumivar;
    KeyEditorContext context;
    juce::Label summary;
};
} // namespace lmv
