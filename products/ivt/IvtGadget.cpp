/*
 * Lays out the panel, turns button presses into callbacks and keeps the buttons in step with the
 * state and score trees. The owner assigns the callbacks after construction, and a press looks
 * them up at that moment. A change in either tree leads to refreshButtons, so the procedure never
 * has to call the panel. Captions and images are painted in paintOverlay at offsets that must
 * match the bounds set in layoutContent.
 */
#include "products/ivt/IvtGadget.h"

#include "products/ivt/IvtColours.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

#include <OvResources.h>

namespace ivt
{
namespace
{
constexpr int cancelWidth = 58, cancelHeight = 22, cancelRightGap = 12 + 35, statusHeight = 60, statusGap = 8;
constexpr int pdfButtonWidth = 100, pdfButtonHeight = 35, bottomRowHeight = 30;
} // namespace

// Members are built in declaration order, so pathOpener copies the opener before the drawer takes
// it by move, and state and score are ready when the selector and the status widget are made from
// them.
IvtGadget::IvtGadget (juce::ValueTree stateTree, ScoreState scoreState, IProductActionSender& sender, PathOpener opener)
    : Gadget2 (GadgetState (stateTree)),
      state (std::move (stateTree)),
      score (std::move (scoreState)),
      scoreTree (score.getTree()),
      pathOpener (opener),
      drawer (score, sender, std::move (opener)),
      banner (juce::ImageCache::getFromMemory (OvResources::ivt_banner_png, OvResources::ivt_banner_pngSize)),
      emblem (juce::ImageCache::getFromMemory (OvResources::ivt_emblem_png, OvResources::ivt_emblem_pngSize))
{
    setBodyWidth (bodyWidth);
    setBodyHeight (bodyHeight);
    setHeadVisible (true);
    setColours (juce::Colour (colours::main), juce::Colour (colours::shade));
    setFrameColour (juce::Colour (colours::frame));
    setUpButtons();
    setDrawer (&drawer, 1, drawerWidth);
    templateSelector.scoreFile = [this] { return score.getScoreFile(); };
    addAndMakeVisible (templateSelector);
    addAndMakeVisible (statusInfo);
    state.addListener (this);
    // JUCE keeps listeners with the ValueTree object they were added to, so the panel listens on
    // its own scoreTree member and removes itself from that same object.
    scoreTree.addListener (this);
    // Changes made before the listeners were added sent no call, so the first button states are
    // set by hand.
    refreshButtons();
    layoutContent();
}

IvtGadget::~IvtGadget()
{
    scoreTree.removeListener (this);
    state.removeListener (this);
    // The drawer is a member and is destroyed before the base class, so the base must let go of it
    // first.
    setDrawer (nullptr, 1, drawerWidth);
}

// A callback that was not assigned makes the press do nothing; calling an empty std::function
// would throw.
void IvtGadget::run (const std::function<void()>& callback)
{
    if (callback)
        callback();
}

void IvtGadget::setUpButtons()
{
    createPartsButton.text = "Create Parts";
    createPartsButton.onClick = [this] { run (onCreateParts); };
    cancelButton.text = "Cancel";
    cancelButton.cornerSize = 8.0f;
    cancelButton.onClick = [this] { run (onCancel); };
    openFolderButton.text = "Open Folder";
    openFolderButton.onClick = [this]
    {
        if (const auto folder = getPartsFolder())
            PartFiles::openFolder (pathOpener, *folder);
    };
    optionsButton.text = "Options";
    optionsButton.onClick = [this] { toggleDrawer(); };
    optionsButton.onPaint = [this] (juce::Graphics& g)
    {
        // Centres a 5 px arrow in the height and keeps the same margin on the right: at 100 by 30,
        // m is 12.5 and the arrow starts at x = 82.5.
        const float h = (float) optionsButton.getHeight(), m = (h - 5.0f) / 2.0f;
        gfx::fillArrowRight (g, (float) optionsButton.getWidth() - 5.0f - m, m, 5.0f, 5.0f, juce::Colours::white);
    };
    partsPdfsButton.text = "Parts PDFs";
    partsPdfsButton.onClick = [this] { run (onPartsPdfs); };
    scorePdfButton.text = "Score PDF";
    scorePdfButton.onClick = [this] { run (onScorePdf); };
    for (auto* b : { &createPartsButton, &cancelButton, &openFolderButton, &optionsButton, &partsPdfsButton, &scorePdfButton })
        addAndMakeVisible (*b);
}

std::optional<juce::File> IvtGadget::getPartsFolder() const
{
    return PartFiles::partsFolderOf (score.getScoreFile());
}

void IvtGadget::refreshButtons()
{
    JUCE_ASSERT_MESSAGE_THREAD
    partsPdfsButton.setOn (state.getProperty (ids::createPdf, false));
    cancelButton.active = score.getStatus() == ExportStatus::InProgress;
    // The disk is read at each refresh and not watched, so a folder created during a run is
    // noticed with the next tree change.
    const auto folder = getPartsFolder();
    openFolderButton.active = folder.has_value() && folder->isDirectory();
    for (auto* b : { &cancelButton, &openFolderButton })
        b->repaint();
}

void IvtGadget::layoutContent()
{
    const auto inner = getBodyInnerArea().toNearestInt();
    const int x = inner.getX(), y = inner.getY(), w = inner.getWidth(), h = inner.getHeight();
    templateSelector.setBounds (x + 10, y + 100, w - 20, 30);
    createPartsButton.setBounds (x + 10, y + 170, 110, 100);
    partsPdfsButton.setBounds (x + w - 110, y + 170, pdfButtonWidth, pdfButtonHeight);
    // Starts 10 px below the first PDF button: 170 + 35 + 10 = 215, so it ends at y + 250.
    scorePdfButton.setBounds (x + w - 110, y + 170 + pdfButtonHeight + 10, pdfButtonWidth, pdfButtonHeight);
    openFolderButton.setBounds (x + 10, y + h - bottomRowHeight, 110, bottomRowHeight);
    optionsButton.setBounds (x + w - 110, y + h - bottomRowHeight, 100, bottomRowHeight);

    const auto content = getContentArea().toNearestInt();
    const int cancelX = getBodyBounds().getRight() - cancelWidth - cancelRightGap;
    cancelButton.setBounds (cancelX, content.getCentreY() - cancelHeight / 2, cancelWidth, cancelHeight);
    const int statusX = content.getX() + 20;
    // The status text ends 8 px before Cancel; the lower bound of 0 avoids a negative width when
    // the head is narrow.
    statusInfo.setBounds (statusX, content.getCentreY() - statusHeight / 2, std::max (0, cancelX - statusGap - statusX), statusHeight);
}

void IvtGadget::paintOverlay (juce::Graphics& g)
{
    const auto inner = getBodyInnerArea();
    const float x = inner.getX(), y = inner.getY(), w = inner.getWidth();
    g.setColour (getFrameColour());
    g.drawImageAt (banner, juce::roundToInt (x + 10.0f), juce::roundToInt (y + 10.0f));
    // Centres the emblem on the banner's height: a banner of 40 px and an emblem of 30 px would
    // move it down by 5.
    const float emblemY = y + 10.0f + (float) (banner.getHeight() - emblem.getHeight()) / 2.0f;
    g.setOpacity (0.5f);
    g.drawImageAt (emblem, juce::roundToInt (x + w - 45.0f), juce::roundToInt (emblemY));
    g.setOpacity (1.0f);
    g.setColour (getFrameColour());
    gfx::setFont (g, 25);
    g.drawText ("SELECT A TEMPLATE", juce::Rectangle<float> (x + 10.0f, y + 70.0f, w - 20.0f, 30.0f), juce::Justification::centredLeft, false);
    // The captions fill the 30 px above their controls: this row runs from 140 to 170, where
    // layoutContent starts the export buttons.
    const juce::Rectangle<float> exportRow (x + 10.0f, y + 140.0f, w - 20.0f, 30.0f);
    g.drawText ("EXPORT", exportRow, juce::Justification::centredLeft, false);
    g.drawText ("PDF", exportRow, juce::Justification::centredRight, false);
}
} // namespace ivt
