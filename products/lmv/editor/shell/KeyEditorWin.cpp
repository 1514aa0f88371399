/*
 * Hosts the hub as the content of a frameless desktop window and turns its input into requests. A
 * click on the hub's close button ends as an AppMsg, while key presses become transport, undo or
 * redo calls on the product, or edits on the hub's key editor. The mouse listener on the hub and
 * the keptBehind flag together decide when the window is on top.
 */
#include "products/lmv/editor/shell/KeyEditorWin.h"

#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/transport/Transport.h"

namespace lmv
{
namespace
{
bool isTextFieldFocused()
{
    return dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr;
}
} // namespace

KeyEditorWin::KeyEditorWin (ILumivar& product, KeyEditorContext context)
    : juce::DocumentWindow ("LMV", juce::Colour (0x00000000), juce::DocumentWindow::allButtons, false),
      lumivar (product), hub (product, *this, std::move (context))
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);
    setOpaque (false);
    setDropShadowEnabled (false);
    setAlwaysOnTop (true);
    setContentNonOwned (&hub, false);
    setBroughtToFrontOnMouseClick (true);
    hub.getCloseButton().onClick = [this] { closeButtonPressed(); };
    // The true also covers the hub's nested children, so entering any of them counts.
    hub.addMouseListener (&onTopOnEnter, true);
    addToDesktop();
}

KeyEditorWin::~KeyEditorWin()
{
    // onTopOnEnter is declared after hub and so destroyed before it; the hub must not keep a
    // pointer to it.
    hub.removeMouseListener (&onTopOnEnter);
    // Detaches the hub while it still exists, as members are destroyed before the base window.
    clearContentComponent();
}

int KeyEditorWin::getDesktopWindowStyleFlags() const
{
    return juce::DocumentWindow::getDesktopWindowStyleFlags() & ~juce::ComponentPeer::windowAppearsOnTaskbar;
}

juce::BorderSize<int> KeyEditorWin::getBorderThickness() { return {}; }

void KeyEditorWin::keepBehind (bool behind)
{
    // Without this flag the next pointer entry would put the window back on top.
    keptBehind = behind;
    setAlwaysOnTop (! behind);
}

void KeyEditorWin::closeButtonPressed()
{
    legacy::AppMsg message { closeRequestKind };
    send (message);
}

bool KeyEditorWin::keyPressed (const juce::KeyPress& key)
{
    if (! isTextFieldFocused())
        handleEditorKey (key);
    // Reports every key as used, handled or not, so none is passed on from here.
    return true;
}

void KeyEditorWin::handleEditorKey (const juce::KeyPress& key)
{
    // With no editor, Escape and Delete do nothing, while Space, undo and redo still work.
    auto* editor = hub.getKeyEditor();
    const auto mods = key.getModifiers();
    const bool plain = ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown());
    const auto code = key.getKeyCode();
    if (plain && code == juce::KeyPress::spaceKey)
        lumivar.sendTransportAction (lumivar.getTransport().isPlaying() ? actions::Transport::stop : actions::Transport::play);
    else if (plain && code == juce::KeyPress::escapeKey && editor != nullptr)
        editor->clearSelection();
    else if (plain && (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey) && editor != nullptr)
        editor->deleteSelectedClips();
    else if (mods.isCtrlDown())
    {
        const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code);
        // Ctrl+Shift+Z fails this test and falls to the next one, so it redoes.
        if (letter == 'Z' && ! mods.isShiftDown())
            lumivar.sendUndo();
        else if (letter == 'Y' || letter == 'Z')
            lumivar.sendRedo();
    }
}
} // namespace lmv
