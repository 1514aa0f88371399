#pragma once

#include "core/IProduct.h"
#include "products/tml/PresetManagerCurrentLabel.h"
#include "products/tml/PresetManagerDialogNew.h"
#include "ui/GadgetButton.h"

namespace tml
{
/** The preset drawer: factory or custom preset, and in custom mode loading, creating and
    opening the user's preset file. The file chooser and the opener of files are replaceable, so
    tests record them instead of showing and launching. */
class PresetManagerWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    /** Shows a chooser starting in the folder and calls back with the chosen file (none when cancelled). */
    using FileChooserFn = std::function<void (const juce::File& startFolder, std::function<void (const juce::File&)> onChosen)>;
    /** Opens a file with the system's default application for it; false when that failed. */
    using FileOpenerFn = std::function<bool (const juce::File&)>;

    PresetManagerWidget (IProduct& product, juce::ValueTree preferencesTree);
    ~PresetManagerWidget() override;

    std::function<juce::String()> factoryTextProvider;
    FileChooserFn chooseFile;
    FileOpenerFn openFile;

    void refresh();
    void loadPreset();
    void showDialogNew();
    /** Writes a new preset file named after the text; refuses names that are empty or not a
        plain file name. Returns whether the file was made. */
    bool createPreset (const juce::String& name);
    void openPresetFile();
    /** The product's preferences folder's "Presets", created when missing. */
    juce::File getPresetsFolder() const;

    GadgetButton& getFactoryButton() noexcept { return factoryButton; }
    GadgetButton& getCustomButton() noexcept { return customButton; }
    GadgetButton& getLoadButton() noexcept { return loadButton; }
    GadgetButton& getCreateButton() noexcept { return createButton; }
    GadgetButton& getEditButton() noexcept { return editButton; }
    PresetManagerCurrentLabel& getLabel() noexcept { return label; }
    PresetManagerDialogNew* getDialog() const noexcept { return dialog.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void closeDialog();
    void openWithMessage (const juce::File& file);
    static void launchNativeChooser (std::unique_ptr<juce::FileChooser>& holder, const juce::File& folder,
                                     std::function<void (const juce::File&)> onChosen);

    GadgetButton factoryButton, customButton, loadButton, createButton, editButton;
    juce::ValueTree preferences;
    std::unique_ptr<PresetManagerDialogNew> dialog;
    IProduct& product;
    PresetManagerCurrentLabel label;
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace tml
