/*
 * Frames the key editor with its title strip, buttons and tab bars, and turns their events into
 * calls on the editor or the product. Tab messages arrive in the two handleMessage() overloads,
 * which drive the editor's lanes, while the preferences and arrangement buttons send a numbered
 * command to the product. The add-track dialog is owned here and is deleted in a deferred
 * callback, never inside its own call. The editor is released in the destructor before the other
 * members, so the handlers and the layout test it for null.
 */
#include "products/lmv/editor/shell/KeyEditorHub.h"

#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/ILumivar.h"
#include "ui/MouseRelease.h"
#include "ui/Painters.h"
#include "ui/QuestionWindows.h"

namespace lmv
{
namespace
{
// These codes travel in AppMsg to the product's onAppMsg(), so they must agree with what it
// expects.
constexpr int openPreferencesCommand = 1, showArrangementCommand = 3;

void setUpHubButton (juce::Component& hub, juce::TextButton& button, const juce::String& text, const juce::String& tip)
{
    button.setButtonText (text);
    button.setTooltip (tip);
    hub.addAndMakeVisible (button);
}
} // namespace

KeyEditorHub::MiniBar::MiniBar (juce::Component& windowToDrag) : window (&windowToDrag) {}

void KeyEditorHub::MiniBar::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xffcccccc));
    gfx::fillRoundedRect (g, bounds, 8.0f, true, true, false, false);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, 8.0f, 1.0f, true, true, false, false);
}

void KeyEditorHub::MiniBar::mouseDown (const juce::MouseEvent& e)
{
    // The dragger records the grab position here, and dragComponent() needs it to work out how far
    // the window moves. The safe pointer turns null if the window is deleted first.
    if (window != nullptr)
        dragger.startDraggingComponent (window.getComponent(), e);
}

void KeyEditorHub::MiniBar::mouseDrag (const juce::MouseEvent& e)
{
    // No constrainer is passed, so the hub's minimum size governs the resize border and not
    // dragging.
    if (window != nullptr)
        dragger.dragComponent (window.getComponent(), e, nullptr);
}

KeyEditorHub::KeyEditorHub (ILumivar& product, juce::DocumentWindow& window, KeyEditorContext context)
    : maximizeButton (window), lumivar (product), resizableBorder (&window, &constrainer), miniBar (window),
      undoButton (product), redoButton (product),
      keyEditor (std::make_unique<KeyEditor> (std::move (context), product.getTransport(), product))
{
    // The order of adding sets the stacking: the undo and redo buttons lie over the title strip,
    // and the resize border lies over the editor but takes the mouse at its edges alone.
    addAndMakeVisible (miniBar);
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);
    addAndMakeVisible (*keyEditor);
    addAndMakeVisible (resizableBorder);
    constrainer.setMinimumSize (minimumSize, minimumSize);
    // The tabs are built before the hub listens, so building them cannot toggle any lanes.
    auToolbar.rebuildTabs (lumivar);
    addAndMakeVisible (auToolbar);
    auToolbar.addListener (this);
    velTab.addListener (this);
    addAndMakeVisible (velTab);
    setUpHubButton (*this, audioTrackButton, "AUD", "Add an audio track");
    audioTrackButton.onClick = [this] { showAddAudioTrackDialog(); };
    setUpHubButton (*this, arrangementButton, "ARR", "Show the arrangement");
    arrangementButton.onClick = [this] { showArrangement(); };
    setUpHubButton (*this, preferencesButton, "CFG", "Preferences");
    preferencesButton.onClick = [this] { openPreferences(); };
    addAndMakeVisible (closeButton);
    addAndMakeVisible (maximizeButton);
}

KeyEditorHub::~KeyEditorHub()
{
    addAudioTrackDialog.reset();
    keyEditor.reset();
}

void KeyEditorHub::reloadAutomationTabs()
{
    if (auto* tabs = lumivar.getAuTabSvc())
        tabs->reload();
    // The bar is rebuilt after the reload so that it shows the new list, and the lanes follow
    // last.
    auToolbar.rebuildTabs (lumivar);
    if (keyEditor != nullptr)
        keyEditor->followAutomationTabs();
}

void KeyEditorHub::handleMessage (const au::AuToolbarMsg& message)
{
    auto* tabs = lumivar.getAuTabSvc();
    if (message.kind != au::AuToolbarMsg::tabChosen || tabs == nullptr || keyEditor == nullptr)
        return;
    // The service's own active tab is read back and passed on, so the lanes follow the tab it
    // settled on. Choosing the same tab twice shows its lanes and then hides them.
    tabs->setActiveTab (message.tabIndex);
    keyEditor->toggleAuCon (tabs->getActiveTab());
}

void KeyEditorHub::handleMessage (const KeyEditorHubMsg& message)
{
    if (keyEditor == nullptr)
        return;
    if (message.value == KeyEditorHubMsg::showVelocityLanes)
        keyEditor->showVelocityLanes();
    else if (message.value == KeyEditorHubMsg::hideVelocityLanes)
        keyEditor->hideVelocityLanes();
    else if (message.value == 2 || message.value == 3)
        keyEditor->onVelocityTabState (message.value == 2);
}

void KeyEditorHub::showAddAudioTrackDialog()
{
    if (addAudioTrackDialog != nullptr)
    {
        addAudioTrackDialog->toFront (true);
        return;
    }
    addAudioTrackDialog = std::make_unique<AddAudioTrackDialog>();
    addAudioTrackDialog->centreAroundComponent (this, 320, 140);
    // The dialog calls these itself, so the work that deletes it runs after the call returns and the
    // button, which fires on the press, is released. Only the first answer counts: Return and a
    // click on Create can both arrive before it is deleted.
    const auto afterAnswer = [self = juce::WeakReference<KeyEditorHub> (this),
                              dialog = juce::Component::SafePointer<AddAudioTrackDialog> (addAudioTrackDialog.get())] (std::function<void (KeyEditorHub&)> act) {
        gfx::callAfterMouseRelease ([self, dialog, act] {
            // By now the hub may be gone, the dialog deleted, or another dialog open; each case
            // ends here. If Return and a click both queued an answer, the first adds the track and
            // deletes the dialog, and the second finds a null pointer.
            auto* hub = self.get();
            if (hub == nullptr || dialog == nullptr || hub->addAudioTrackDialog.get() != dialog.getComponent())
                return;
            act (*hub);
            hub->addAudioTrackDialog.reset();
        });
    };
    // The name is captured by value because the action runs after onCreate has returned.
    addAudioTrackDialog->onCreate = [afterAnswer] (juce::String name) { afterAnswer ([name] (KeyEditorHub& hub) { hub.lumivar.addAudioTrack (name); }); };
    addAudioTrackDialog->onCancel = [afterAnswer] { afterAnswer ([] (KeyEditorHub&) {}); };
    gfx::openQuestion (*addAudioTrackDialog, this);
}

void KeyEditorHub::openPreferences() { sendEditorCommand (openPreferencesCommand); }

void KeyEditorHub::showArrangement() { sendEditorCommand (showArrangementCommand); }

void KeyEditorHub::sendEditorCommand (int command)
{
    legacy::AppMsg message { command };
    lumivar.onAppMsg (message);
}

void KeyEditorHub::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The border ends at h - 30, just above the bottom bar. The title strip spans y = 10 to 30,
    // where the editor begins.
    resizableBorder.setBounds (0, 10, w, h - 40);
    miniBar.setBounds (0, 10, w, miniBarHeight);
    const auto buttonY = miniBar.getY() - 2, buttonHeight = miniBar.getHeight() + 2;
    undoButton.setBounds (15, buttonY, 20, buttonHeight);
    redoButton.setBounds (38, buttonY, 20, buttonHeight);
    const auto inset = keyEditor != nullptr ? keyEditor->getTabBarInset() : 0;
    if (keyEditor != nullptr)
        keyEditor->setBounds (0, editorMargin, w, h - 2 * editorMargin);
    // The tab bar overlaps the title strip from the inset on and stops short of the close button;
    // the maximise button, added later, lies over its right end.
    auToolbar.setBounds (inset, 0, w - windowButtonSize - inset, topBarHeight);
    velTab.setBounds (inset, h - bottomBarHeight, bottomTabWidth, bottomBarHeight);
    closeButton.setBounds (w - windowButtonSize, 0, windowButtonSize, windowButtonSize);
    maximizeButton.setBounds (w - 65, 2, 28, 28);
    preferencesButton.setBounds (w - bottomTabWidth, h - bottomBarHeight, bottomTabWidth, bottomBarHeight);
    arrangementButton.setBounds (w - 2 * bottomTabWidth, h - bottomBarHeight, bottomTabWidth, bottomBarHeight);
    // The three buttons line up from the right edge: at a width of 1000 they start at 960, 920 and
    // 880.
    audioTrackButton.setBounds (w - 3 * bottomTabWidth, h - bottomBarHeight, bottomTabWidth, bottomBarHeight);
}
} // namespace lmv
