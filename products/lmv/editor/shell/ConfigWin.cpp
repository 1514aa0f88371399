#include "products/lmv/editor/shell/ConfigWin.h"

#include "core/AppInfo.h"
#include "ui/Dialogs.h"

namespace lmv
{
namespace
{
constexpr int rowPitch = 40;
constexpr int rowsHeight = au::pref::AuPref::rowCount * rowPitch;
} // namespace

ConfigWin::Content::Content (Listener& listenerToUse, ILumivar& product) : group (product), listener (listenerToUse)
{
    group.loadRows();
    addAndMakeVisible (group);
    infoButton.onClick = [this] { listener.onConfigWinEvent (infoEvent); };
    saveButton.onClick = [this] { save(); };
    cancelButton.onClick = [this] { listener.onConfigWinEvent (closeEvent); };
    for (auto* button : { &infoButton, &saveButton, &cancelButton })
        addAndMakeVisible (button);
    layout["buttons"] = { 20, rowsHeight + 130, 560, 30 };
}

void ConfigWin::Content::save()
{
    if (const auto saved = group.saveRows(); saved.failed())
    {
        // Nothing was saved: the window stays open with the rows as typed.
        gfx::showWarning ("Preferences", saved.getErrorMessage());
        return;
    }
    listener.onConfigWinEvent (savedEvent);
    // The listener deletes the window, this content with it; nothing is touched after.
    listener.onConfigWinEvent (closeEvent);
}

void ConfigWin::Content::resized()
{
    const auto b = layout["buttons"];
    group.setBounds (0, 0, getWidth(), getHeight() - 50);
    infoButton.setBounds (b.getX(), b.getY(), 80, b.getHeight());
    cancelButton.setBounds (360, b.getY(), 60, b.getHeight());
    saveButton.setBounds (430, b.getY(), 150, b.getHeight());
}

ConfigWin::ConfigWin (Listener& listenerToUse, ILumivar& product)
    : juce::DocumentWindow (appinfo::getAppNameAndVersion() + " - Preferences", juce::Colour (0xfff0f0f0),
                            juce::DocumentWindow::closeButton, true),
      content (listenerToUse, product),
      listener (listenerToUse)
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&content, false);
    content.addListener (this);
}

int ConfigWin::contentHeight() { return rowsHeight + 180; }

void ConfigWin::resized()
{
    juce::DocumentWindow::resized();
    // The content is taller than the window; what lies under the buttons is never seen.
    content.setBounds (0, 0, getWidth(), rowsHeight + 360);
}

void ConfigWin::closeButtonPressed() { listener.onConfigWinEvent (closeEvent); }
} // namespace lmv
