/*
 * Lets the user switch between the factory preset and a file of their own, and load, create or
 * open that file. The preferences tree is the shared state: the buttons write the mode or the path
 * into it, and a change of mode comes back through the tree listener, which calls refresh.
 * Creating runs from the name window through createPreset, which checks the name, writes the file,
 * records its path, asks the window to close and opens the file.
 */
#include "products/tml/PresetManagerWidget.h"

#include "core/ShownText.h"
#include "platform/FileWriting.h"
#include "platform/UrlLauncher.h"
#include "products/tml/TmlColours.h"
#include "products/tml/TmlIds.h"
#include "products/tml/TmlOptionButtons.h"
#include "products/tml/TmlPreferences.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/MouseRelease.h"
#include "ui/QuestionWindows.h"

namespace tml
{
PresetManagerWidget::PresetManagerWidget (IProduct& owner, juce::ValueTree preferencesTree)
    : preferences (preferencesTree), product (owner), label (preferencesTree)
{
    makeOptionPair (factoryButton, customButton, "Factory Preset", "Custom Preset", colours::optionOn, colours::optionOn);
    loadButton.text = "Load Preset";
    createButton.text = "Create New";
    editButton.text = "Edit...";
    factoryButton.onClick = [this] { TmlPreferences (preferences).setPresetMode (TmlPreferences::factoryMode); };
    customButton.onClick = [this] { TmlPreferences (preferences).setPresetMode (TmlPreferences::userMode); };
    loadButton.onClick = [this] { loadPreset(); };
    createButton.onClick = [this] { showDialogNew(); };
    editButton.onClick = [this] { openPresetFile(); };
    chooseFile = [this] (const juce::File& folder, std::function<void (const juce::File&)> onChosen)
    { launchNativeChooser (chooser, folder, std::move (onChosen)); };
    openFile = [] (const juce::File& file) { return platform::UrlLauncher::openPath (file.getFullPathName()); };
    for (auto* c : std::initializer_list<juce::Component*> { &factoryButton, &customButton, &loadButton, &label, &createButton, &editButton })
        addAndMakeVisible (c);
    // Called by hand once, since the listener reports only later changes.
    refresh();
    preferences.addListener (this);
}

PresetManagerWidget::~PresetManagerWidget()
{
    preferences.removeListener (this);
}

void PresetManagerWidget::refresh()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const bool factory = ! TmlPreferences (preferences).isUserMode();
    factoryButton.setOn (factory);
    customButton.setOn (! factory);
    for (auto* b : { &loadButton, &createButton, &editButton })
    {
        b->active = ! factory;
        b->repaint();
    }
    label.setActive (! factory);
    repaint();
}

juce::File PresetManagerWidget::getPresetsFolder() const
{
    const auto folder = product.getPreferencesFolder().getChildFile ("Presets");
    // Checked on each call, so a folder deleted meanwhile is made again. The path is returned even
    // when that fails.
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

void PresetManagerWidget::launchNativeChooser (std::unique_ptr<juce::FileChooser>& holder, const juce::File& folder,
                                               std::function<void (const juce::File&)> onChosen)
{
    // The chooser answers after this call has returned, so the caller's holder keeps it alive.
    // Assigning a new one deletes the one before.
    holder = std::make_unique<juce::FileChooser> ("Select preset file folder...", folder, "*.txt");
    // A cancelled chooser yields an empty juce::File, which loadPreset drops with its existsAsFile
    // test.
    holder->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                         [onChosen = std::move (onChosen)] (const juce::FileChooser& fc) { onChosen (fc.getResult()); });
}

void PresetManagerWidget::loadPreset()
{
    JUCE_ASSERT_MESSAGE_THREAD
    chooseFile (getPresetsFolder(), [safe = SafePointer<PresetManagerWidget> (this)] (const juce::File& chosen)
    {
        // The answer may come after this widget is gone, or name no existing file; the preference
        // then stays as it was.
        if (safe != nullptr && chosen.existsAsFile())
            TmlPreferences (safe->preferences).setUserPresetFile (chosen.getFullPathName());
    });
}

void PresetManagerWidget::showDialogNew()
{
    JUCE_ASSERT_MESSAGE_THREAD
    dialog = std::make_unique<PresetManagerDialogNew>();
    // These may hold a plain this because the window is a member and goes with the widget.
    dialog->onCancel = [this] { closeDialog(); };
    dialog->onCreate = [this] (const juce::String& name) { createPreset (name); };
    dialog->centreWithSize (400, 200);
    gfx::openQuestion (*dialog, this);
}

void PresetManagerWidget::closeDialog()
{
    if (dialog == nullptr)
        return;
    // The dialog's own button or title bar asked: it goes once that event is over and the button,
    // which fires on the press, is released; hidden under the held button it would never get the release.
    gfx::callAfterMouseRelease ([safe = SafePointer<PresetManagerWidget> (this), shown = dialog.get()]
    {
        // If the name window was opened anew before the release, the pointers differ and the new
        // window stays.
        if (safe != nullptr && safe->dialog.get() == shown)
            safe->dialog.reset();
    });
}

bool PresetManagerWidget::createPreset (const juce::String& name)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // A refusal answers the name dialog, so it opens over it.
    auto* asker = dialog != nullptr ? static_cast<juce::Component*> (dialog.get()) : this;
    // Only the test is trimmed: a name of blanks is refused, while "my tune " keeps its last space
    // in the file name.
    if (name.trim().isEmpty())
    {
        gfx::showMessageFrom (product.getDisplayName(), "Please enter a name for the preset.", asker);
        return false;
    }
    // The name becomes a file in the presets folder: no folder parts, no characters a file name cannot hold.
    const auto folder = getPresetsFolder();
    // With the product code "TML", the name "solo" gives "solo.tml-preset.txt".
    const auto file = folder.getChildFile (name + "." + product.getProductCode().toLowerCase() + "-preset.txt");
    // The name "a/b" loses its slash in createLegalFileName, so it no longer equals itself and is
    // refused. The second test turns away a path that would land outside the presets folder.
    if (juce::File::createLegalFileName (name) != name || file.getParentDirectory() != folder)
    {
        gfx::showMessageFrom (product.getDisplayName(), "A preset name cannot hold any of the characters \" # @ , ; : < > * ^ | ? \\ /", asker);
        return false;
    }
    if (file.exists())
    {
        gfx::showMessageFrom (product.getDisplayName(), "File already exists. Please choose another name.", asker);
        return false;
    }
    const auto text = factoryTextProvider ? factoryTextProvider() : juce::String();
    // The size passed on below counts UTF-8 bytes, not characters. Without a provider the new file
    // is empty.
    const auto bytes = text.toStdString();
    if (! platform::createFileWithContent (file, bytes.data(), bytes.size()))
    {
        gfx::showMessageFrom (product.getDisplayName(), "Could not create preset file.", asker);
        return false;
    }
    // Recorded only once the file is written, so a failed attempt leaves the former preset chosen.
    TmlPreferences (preferences).setUserPresetFile (file.getFullPathName());
    closeDialog();
    // The preset counts as made even when no application opens it, so the result is true either
    // way.
    openWithMessage (file);
    return true;
}

void PresetManagerWidget::openPresetFile()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto path = TmlPreferences (preferences).getUserPresetFile();
    // An empty or relative path is turned away first, because juce::File expects an absolute one.
    if (! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
    {
        gfx::showMessageFrom (product.getDisplayName(), "Could not find the file on disk. Please create a new one or load it again.", this);
        return;
    }
    openWithMessage (juce::File (path));
}

void PresetManagerWidget::openWithMessage (const juce::File& file)
{
    if (! openFile (file))
        gfx::showMessageFrom (product.getDisplayName(), "Could not open " + utils::shownPath (file.getFullPathName()) + " with the system's default application.", this);
}

void PresetManagerWidget::resized()
{
    const int x = 0, y = 0;
    const int a = std::max (0, getWidth() - 20);
    // At a width of 300, a is 280: this button spans 10 to 150 and its partner 150 to 290, so the
    // pair touches in the middle.
    factoryButton.setBounds (x + 10, y + 40, a / 2, 40);
    customButton.setBounds (x + a / 2 + 10, y + 40, a / 2, 40);
    loadButton.setBounds (x + 10, y + 100, 80, 40);
    label.setBounds (x + a - 110, y + 100, 120, 40);
    createButton.setBounds (x + 10, y + 160, 80, 40);
    editButton.setBounds (x + a - 50, y + 160, 60, 20);
}

void PresetManagerWidget::paint (juce::Graphics& g)
{
    g.setColour (colours::light);
    gfx::setFont (g, 25);
    g.drawText ("MANAGE PRESETS", juce::Rectangle<int> (10, 10, getWidth() - 20, 20), juce::Justification::centredLeft, true);
}

void PresetManagerWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Only the mode decides which buttons are lit or active.
    if (property == ids::presetMode)
        refresh();
}
} // namespace tml
