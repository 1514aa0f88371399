#pragma once

#include "products/lmv/editor/shell/KeyEditorHub.h"
#include "ui/AppMsgSender.h"

namespace lmv
{
class ILumivar;

/** The frameless, see-through, always-on-top window of the key editor; the hub draws its frame.
    It asks the product to close it (kind 0) through its AppMsg sender; the product alone deletes
    it. It takes the editor's keys: Space, Escape, Delete, Backspace, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z,
    except while a text field has the focus. */
class KeyEditorWin final : public juce::DocumentWindow, public legacy::AppMsgSender
{
public:
    static constexpr int closeRequestKind = 0;

    KeyEditorWin (ILumivar& product, KeyEditorContext context);
    ~KeyEditorWin() override;

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress& key) override;
    int getDesktopWindowStyleFlags() const override;
    /** The hub draws the whole frame, so the window keeps no border of its own. */
    juce::BorderSize<int> getBorderThickness() override;

    /** While kept behind (the preferences are open over it) the window is not on top and the
        pointer entering it does not raise it. */
    void keepBehind (bool behind);

    KeyEditorHub& getHub() { return hub; }

private:
    /** Puts the window on top again whenever the pointer enters any part of it. */
    struct OnTopOnEnter final : juce::MouseListener
    {
        explicit OnTopOnEnter (KeyEditorWin& windowToRaise) : window (windowToRaise) {}
        void mouseEnter (const juce::MouseEvent&) override
        {
            if (! window.keptBehind)
                window.setAlwaysOnTop (true);
        }
        KeyEditorWin& window;
    };

    void handleEditorKey (const juce::KeyPress& key);

    ILumivar& lumivar;
    KeyEditorHub hub;
    OnTopOnEnter onTopOnEnter { *this };
    bool keptBehind = false;
};
} // namespace lmv
