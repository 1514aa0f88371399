/*
 * Shows the chip of the current transfer mode and moves MIDI files in and out by drag and drop.
 * New content picks the mode, then visibility, bounds and thumbnail follow in that order, since
 * each step relies on the one before; a timer slides the chip into place. For an outgoing drag the
 * state's export content is encoded and written to a private folder, and the path is remembered.
 * Incoming files are filtered and passed to the callback, which leaves the import itself to the
 * owner.
 */
#include "products/dvk/ChipContainerWidget.h"

#include "core/KitFolders.h"
#include "core/ShownText.h"
#include "platform/FileWriting.h"
#include "products/dvk/ChipPainting.h"
#include "products/dvk/ChipPreview.h"
#include "products/dvk/MidiExport.h"
#include "products/dvk/MidiImport.h"
#include "products/dvk/VarToInt.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

#include <sys/stat.h>

namespace dvk
{
namespace
{
constexpr juce::uint32 chipWellImportColour = 0xff00dd37;

bool isDroppableMidiFile (const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();
    return (extension == ".mid" || extension == ".midi") && isRegularFile (file);
}

/** A dropped path as a file; relative paths name nothing. */
juce::File droppedChipFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

/** Makes the folder this user's alone: created when missing, refused when it is a link or
    someone else's, mode 0700. */
bool makePrivateDragFolder (const juce::File& folder)
{
    if (! folder.createDirectory())
        return false;
    struct stat info {};
    const auto path = folder.getFullPathName().toStdString();
    // lstat describes a link itself and not its target, so a link to a folder fails the S_ISDIR
    // test. The mode is changed last, only once type and owner have passed.
    return ::lstat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode) && info.st_uid == ::getuid()
           && ::chmod (path.c_str(), 0700) == 0;
}
} // namespace

ChipContainerWidget::ChipContainerWidget (State s) : state (std::move (s))
{
    // addChildComponent leaves the chips hidden until updateVisibility finds content to show.
    addChildComponent (exportChip);
    addChildComponent (importChip);
}

ChipContainerWidget::~ChipContainerWidget()
{
    // A tick moves a chip, so the timer stops before the chips are destroyed.
    stopTimer();
}

juce::File ChipContainerWidget::dragFileFolder()
{
    return utils::getKitTempFolder().getChildFile ("Dravik");
}

void ChipContainerWidget::setExportContent (const juce::var& newContent)
{
    setContent (TransferMode::Export, newContent);
}

void ChipContainerWidget::setImportContent (const juce::var& newContent)
{
    setContent (TransferMode::Import, newContent);
}

void ChipContainerWidget::setContent (TransferMode mode, const juce::var& newContent)
{
    // The mode comes first because activeChip and updateVisibility choose the chip by it.
    state.setTransferMode (mode);
    // A file written for earlier content must not be taken for the new content's.
    dragFile = juce::File();
    content = newContent;
    updateVisibility();
    if (isJsonObject (content))
    {
        progress = 0.0f;
        activeChip().setTransform ({});
        startTimerHz (60);
    }
    resized();
    renderPreview();
    repaint();
}

void ChipContainerWidget::clear()
{
    stopTimer();
    // The timer may have been stopped halfway through the slide, so both chips are put back to
    // their resting place.
    exportChip.setTransform ({});
    importChip.setTransform ({});
    progress = 0.0f;
    dragFile = juce::File();
    content = juce::var();
    preview = {};
    previewValid = false;
    updateVisibility();
    repaint();
}

void ChipContainerWidget::refreshFromState()
{
    content = state.getCurrentChipContent();
    dragFile = juce::File();
    updateVisibility();
    resized();
    repaint();
}

juce::Component& ChipContainerWidget::activeChip()
{
    // The cast gives both branches one common type; the two chip classes alone have none the
    // conditional could pick.
    return isExportMode() ? static_cast<juce::Component&> (exportChip) : importChip;
}

void ChipContainerWidget::updateVisibility()
{
    const bool shown = isJsonObject (content);
    exportChip.setVisible (shown && isExportMode());
    importChip.setVisible (shown && ! isExportMode());
}

void ChipContainerWidget::resized()
{
    auto& chip = activeChip();
    // The chip keeps a margin of 14 on each side, so a well of 120 x 60 gives a chip of 92 x 32.
    // The lower limit of 0 covers a well smaller than its margins.
    if (chip.isVisible())
        chip.setBounds (14, 14, std::max (getWidth() - 28, 0), std::max (getHeight() - 28, 0));
    renderPreview();
}

void ChipContainerWidget::renderPreview()
{
    auto& chip = activeChip();
    const bool shown = isJsonObject (content) && chip.isVisible();
    // The thumbnail takes the chip's present size and is drawn on the mode's colour, so it has to
    // be made again after a change of content, size or mode.
    preview = shown ? renderChipPreview (content, chip.getWidth(), chip.getHeight(),
                                         isExportMode() ? juce::Colours::white : juce::Colour (importChipColour))
                    : juce::Image();
    previewValid = preview.isValid();
}

void ChipContainerWidget::timerCallback()
{
    // At 60 ticks a second, steps of 0.05 finish the slide in about a third of a second.
    progress += 0.05f;
    if (progress >= 1.0f)
    {
        stopTimer();
        progress = 1.0f;
        activeChip().setTransform ({});
        return;
    }
    // The curve runs from 0 to 1 and overshoots on the way. The chip starts 20 pixels right and
    // down; at progress 0.6 p is -0.4 and eased about 1.1, so it is 2 pixels past its place to the
    // left and up, then settles back.
    const float p = progress - 1.0f;
    const float eased = 1.0f + 2.70158f * p * p * p + 1.70158f * p * p;
    const float d = (1.0f - eased) * 20.0f;
    activeChip().setTransform (juce::AffineTransform::translation (d, d));
}

juce::Result ChipContainerWidget::prepareDragFile()
{
    // The export content is read from the state and not from the content shown, so the file does
    // not depend on which chip is visible.
    const auto exportContent = state.getExportChipContent();
    if (! isJsonObject (exportContent))
        return juce::Result::fail ("No fetched notes to export.");
    juce::MemoryBlock bytes;
    if (const auto encoded = encodeMidiFile (exportContent, bytes); encoded.failed())
        return encoded;
    const auto folder = dragFileFolder();
    const auto file = folder.getChildFile (dragFileName);
    // The folder is checked before anything is written into it, and a refused folder gives the
    // same message as a failed write.
    if (! makePrivateDragFolder (folder) || ! platform::replaceFileContent (file, bytes.getData(), bytes.getSize(), true))
        return juce::Result::fail ("Could not write MIDI file to disk: " + utils::shownPath (file.getFullPathName()));
    // Set only after the write has succeeded, so a failure never records a new file.
    dragFile = file;
    return juce::Result::ok();
}

bool ChipContainerWidget::isOwnDragFile (const juce::File& file) const
{
    // This lets the export chip be dragged over its own well without being taken as an import. In
    // import mode the same file counts as any other.
    return isExportMode() && dragFile.existsAsFile() && file == dragFile;
}

bool ChipContainerWidget::isInterestedInFileDrag (const juce::StringArray& files)
{
    // The first MIDI file in the list decides and later ones are not looked at; other kinds of
    // file before it are skipped.
    for (const auto& path : files)
        if (const auto file = droppedChipFile (path); isDroppableMidiFile (file))
            return ! isOwnDragFile (file);
    return false;
}

void ChipContainerWidget::filesDropped (const juce::StringArray& files, int, int)
{
    juce::Array<juce::File> accepted;
    for (const auto& path : files)
    {
        const auto file = droppedChipFile (path);
        if (! isDroppableMidiFile (file))
            continue;
        // The kit's own file anywhere in the list cancels the whole drop, including files accepted
        // before it.
        if (isOwnDragFile (file))
            return;
        accepted.add (file);
    }
    if (! accepted.isEmpty() && onFilesDropped)
        onFilesDropped (accepted);
}

void ChipContainerWidget::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (isExportMode() ? 0xff07030f : chipWellImportColour));
    gfx::fillRoundedRect (g, bounds.reduced (10.0f), 5.0f, true, true, true, true);
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    gfx::fillRoundedRect (g, bounds.reduced (14.0f), 3.0f, true, true, true, true);
    // Only the import well carries the prompt to drop files.
    if (isExportMode())
        return;
    g.setColour (juce::Colour (chipWellImportColour));
    gfx::setFont (g, 26);
    g.drawFittedText ("DROP MIDI\n HERE", getLocalBounds().reduced (10), juce::Justification::centred, 2, 1.0f);
}
} // namespace dvk
