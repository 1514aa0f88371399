#pragma once

#include "products/dvk/ExportChip.h"
#include "products/dvk/IChipContainerWidget.h"
#include "products/dvk/ImportChip.h"
#include "products/dvk/State.h"

namespace dvk
{
/** The panel's 120 x 60 head well: shows the current mode's chip with its thumbnail, takes MIDI
    files dropped on it in either mode, and writes the export chip's file when a drag starts. */
class ChipContainerWidget final : public juce::Component,
                                  public IChipContainerWidget,
                                  private juce::Timer,
                                  public juce::FileDragAndDropTarget
{
public:
    explicit ChipContainerWidget (State state);
    ~ChipContainerWidget() override;

    /** The accepted files of a drop. */
    std::function<void (const juce::Array<juce::File>&)> onFilesDropped;

    void setExportContent (const juce::var& content);
    void setImportContent (const juce::var& content);
    void clear();
    /** Shows the current mode's chip from the state, without the pop-in. */
    void refreshFromState();

    ExportChip& getExportChip() noexcept { return exportChip; }
    ImportChip& getImportChip() noexcept { return importChip; }
    bool isAnimating() const { return isTimerRunning(); }

    /** The folder of the kit's own where the drag file is written. */
    static juce::File dragFileFolder();
    static constexpr const char* dragFileName = "ZEL_Dravik_clip.mid";

    // IChipContainerWidget
    juce::File getDragFile() const override { return dragFile; }
    juce::Result prepareDragFile() override;
    bool hasPreview() const override { return previewValid; }
    juce::Image getPreviewImage() const override { return preview; }
    juce::var getContent() const override { return content; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    void timerCallback() override;
    void setContent (TransferMode mode, const juce::var& newContent);
    bool isExportMode() const { return state.getTransferMode() == TransferMode::Export; }
    juce::Component& activeChip();
    void updateVisibility();
    void renderPreview();
    bool isOwnDragFile (const juce::File& file) const;

    State state;
    ExportChip exportChip { *this };
    ImportChip importChip { *this };
    juce::File dragFile;
    juce::var content;
    juce::Image preview;
    bool previewValid = false;
    float progress = 0.0f;
};
} // namespace dvk
