#include "products/lmv/editor/shell/KeyEditorHub.h"

#include "products/lmv/model/ILumivar.h"
#include "ui/Painters.h"

namespace lmv
{
namespace
{
constexpr int openPreferencesCommand = 1;
}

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
    if (window != nullptr)
        dragger.startDraggingComponent (window.getComponent(), e);
}

void KeyEditorHub::MiniBar::mouseDrag (const juce::MouseEvent& e)
{
    if (window != nullptr)
        dragger.dragComponent (window.getComponent(), e, nullptr);
}

KeyEditorHub::KeyEditorHub (ILumivar& product, juce::DocumentWindow& window, KeyEditorContext context)
    : maximizeButton (window), lumivar (product), resizableBorder (&window, &constrainer), miniBar (window),
      undoButton (product), redoButton (product),
      keyEditor (std::make_unique<KeyEditor> (std::move (context), product.getTransport(), product))
{
    addAndMakeVisible (miniBar);
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);
    addAndMakeVisible (*keyEditor);
    addAndMakeVisible (resizableBorder);
    constrainer.setMinimumSize (minimumSize, minimumSize);
    preferencesButton.setButtonText ("CFG");
    addAndMakeVisible (preferencesButton);
    preferencesButton.onClick = [this] { openPreferences(); };
    addAndMakeVisible (closeButton);
    addAndMakeVisible (maximizeButton);
}

KeyEditorHub::~KeyEditorHub() { keyEditor.reset(); }

void KeyEditorHub::openPreferences()
{
    legacy::AppMsg message { openPreferencesCommand };
    lumivar.onAppMsg (message);
}

void KeyEditorHub::showAddAudioTrackDialog()
{
    if (addAudioTrackDialog != nullptr)
    {
        addAudioTrackDialog->toFront (true);
        return;
    }
    addAudioTrackDialog = std::make_unique<AddAudioTrackDialog>();
    auto& dialog = *addAudioTrackDialog;
    dialog.addToDesktop();
    dialog.setAlwaysOnTop (true);
    dialog.setBounds (juce::Rectangle<int> (320, 140).withCentre (getScreenBounds().getCentre()));
    // The dialog is deleted after its callback returns, and nothing happens once the hub is gone.
    const auto later = [hub = juce::WeakReference<KeyEditorHub> (this)] (std::function<void (KeyEditorHub&)> work) {
        juce::MessageManager::callAsync ([hub, work] {
            if (auto* live = hub.get())
                work (*live);
        });
    };
    dialog.onCreate = [later] (juce::String name) {
        later ([name] (KeyEditorHub& hub) {
            hub.lumivar.addAudioTrack (name);
            hub.addAudioTrackDialog.reset();
        });
    };
    dialog.onCancel = [later] { later ([] (KeyEditorHub& hub) { hub.addAudioTrackDialog.reset(); }); };
    dialog.setVisible (true);
}

void KeyEditorHub::resized()
{
    const auto w = getWidth(), h = getHeight();
    resizableBorder.setBounds (0, 10, w, h - 40);
    miniBar.setBounds (0, 10, w, miniBarHeight);
    const auto buttonY = miniBar.getY() - 2, buttonHeight = miniBar.getHeight() + 2;
    undoButton.setBounds (15, buttonY, 20, buttonHeight);
    redoButton.setBounds (38, buttonY, 20, buttonHeight);
    if (keyEditor != nullptr)
        keyEditor->setBounds (0, editorMargin, w, h - 2 * editorMargin);
    closeButton.setBounds (w - windowButtonSize, 0, windowButtonSize, windowButtonSize);
    maximizeButton.setBounds (w - 65, 2, 28, 28);
    preferencesButton.setBounds (w - bottomTabWidth, h - bottomBarHeight, bottomTabWidth, bottomBarHeight);
}
} // namespace lmv
