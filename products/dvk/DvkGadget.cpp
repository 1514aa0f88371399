/*
 * Builds the transfer panel and keeps it in step with the shared state. The Export and Import
 * buttons only write the mode; the listener then runs syncModeUi, which updates the buttons,
 * chips, watcher, main button and light together. Fetching, pasting and importing are left to the
 * callbacks the owner sets. Since a mode change redraws from stored content, code that brings new
 * content sets the mode first and the chip and light afterwards.
 */
#include "products/dvk/DvkGadget.h"

#include "products/dvk/ChipPainting.h"
#include "products/dvk/DvkColours.h"
#include "products/dvk/VarToInt.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace dvk
{
namespace
{
constexpr juce::uint32 dvkFrameColour = 0xfff5e6b8;

/** The product's name as vector letters, for the body's title. */
juce::Path dravikWordMark()
{
    juce::GlyphArrangement glyphs;
    // The size of 20 does not fix the title's size on screen, because paintBody scales the outline
    // to its area.
    glyphs.addLineOfText (juce::Font (juce::Font::getDefaultSansSerifFontName(), 20.0f, juce::Font::bold), "DRAVIK", 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

void styleGadgetButton (GadgetButton& button, const juce::String& text, float cornerSize)
{
    button.text = text;
    button.cornerSize = cornerSize;
    button.colour = juce::Colour (panelButtonColour);
}
} // namespace

DvkGadget::DvkGadget (State s) : Gadget2 (GadgetState (s.getTree())), state (std::move (s))
{
    setBodyWidth (200);
    setBodyHeight (226);
    setHeadVisible (true);
    setColours (juce::Colour (panelButtonColour), juce::Colour (0xff6144a6));
    setFrameColour (juce::Colour (dvkFrameColour));
    setDrawer (&optionsDrawer, optionsSide, drawerWidth);

    mainButtonGradient = getGradient();
    mainButton.setGradient (mainButtonGradient);
    // The callback is looked up at each press, since the owner assigns it after this constructor
    // has run.
    mainButton.onPress = [this]
    {
        if (onMainButton)
            onMainButton();
    };
    addAndMakeVisible (mainButton);
    setUpButtons();
    led.customColour = juce::Colour (0xff00dd37);
    led.setBlinking (false);
    setLed (0);
    addAndMakeVisible (led);

    chips.onFilesDropped = [this] (const juce::Array<juce::File>& files)
    {
        if (onFilesDropped)
            onFilesDropped (files);
    };
    chips.clear();
    addAndMakeVisible (chips);
    // The listener hears later changes only, so the mode that was loaded has to be applied once by
    // hand.
    syncModeUi();
    syncImportFileWatcher();
    listenedTree.addListener (this);
    wordMark = dravikWordMark();
    layoutContent();
}

DvkGadget::~DvkGadget()
{
    // The listener goes before the members do, so no mode change can reach a half-destroyed panel.
    listenedTree.removeListener (this);
    fileWatcher.stop();
}

void DvkGadget::setUpButtons()
{
    styleGadgetButton (exportButton, "Export", 8.0f);
    exportButton.latching = 1;
    // Export and Import round opposite corners and are laid out edge to edge, so the pair looks
    // like one switch.
    exportButton.setCornersRounded (true, false, false, true);
    exportButton.onColour = juce::Colour (0xffb298e3);
    exportButton.onClick = [this] { state.setTransferMode (TransferMode::Export); };

    styleGadgetButton (importButton, "Import", 8.0f);
    importButton.latching = 1;
    importButton.setCornersRounded (false, true, true, false);
    importButton.onColour = juce::Colour (0xff32cc32);
    importButton.onClick = [this] { state.setTransferMode (TransferMode::Import); };

    styleGadgetButton (fullScoreButton, "Full Score", 8.0f);
    fullScoreButton.onClick = [this]
    {
        if (onFullScore)
            onFullScore();
    };

    styleGadgetButton (optionsButton, "Options", 8.0f);
    optionsButton.onClick = [this] { toggleOptionsDrawer(); };
    optionsButton.onPaint = [this] (juce::Graphics& g)
    {
        const float h = (float) optionsButton.getHeight();
        // Centres the arrow in the height: a button of 80 by 20 gives (20 - 5) / 2 = 7.5 from the
        // top and 80 - 5 - 7.5 = 67.5 from the left.
        gfx::fillArrowRight (g, (float) optionsButton.getWidth() - 5.0f - (h - 5.0f) / 2.0f, (h - 5.0f) / 2.0f, 5.0f, 5.0f, juce::Colours::white);
    };

    styleGadgetButton (clipLibraryButton, "+", 7.5f);
    clipLibraryButton.onClick = [this] { toggleClipLibraryDrawer(); };

    for (auto* button : { &exportButton, &importButton, &fullScoreButton, &optionsButton, &clipLibraryButton })
        addAndMakeVisible (*button);
}

void DvkGadget::showExportContent (const juce::var& content)
{
    // Export content comes from the score, so a file being watched must no longer replace it.
    fileWatcher.stop();
    chips.setExportContent (content);
    setLed (1);
}

void DvkGadget::showImportContent (const juce::var& content)
{
    chips.setImportContent (content);
    setLed (1);
}

void DvkGadget::clearChips()
{
    // Both modes lose their stored content, not just the one on show, while the mode itself stays
    // as it is.
    state.setExportChipContent ({});
    state.setImportChipContent ({});
    chips.clear();
    setLed (0);
    fileWatcher.stop();
}

void DvkGadget::setLed (int ledState)
{
    led.setState (ledState);
    led.repaint();
}

void DvkGadget::watchFile (const juce::File& file)
{
    // This may stop the watcher as well as start it, depending on the path and mode in the state
    // rather than on the file passed in; the state must therefore be set before this call.
    syncImportFileWatcher();
    fileWatcher.setBaseline (file);
}

void DvkGadget::syncImportFileWatcher()
{
    const auto path = state.getImportFileToWatch();
    // The path test comes before the File is made, because JUCE expects an absolute path there. An
    // empty path fails it too.
    const bool watchable = state.getTransferMode() == TransferMode::Import && juce::File::isAbsolutePath (path)
                           && juce::File (path).existsAsFile();
    if (! watchable)
    {
        fileWatcher.stop();
        return;
    }
    // The path is fetched through a copy of the state handle, so the watcher asks for the current
    // path instead of keeping the one from the start.
    fileWatcher.start ([s = state] { return s.getImportFileToWatch(); },
                       [this]
                       {
                           if (onWatchedFileChanged)
                               onWatchedFileChanged();
                       });
    fileWatcher.setBaseline (juce::File (path));
}

void DvkGadget::syncModeUi()
{
    const bool exportMode = state.getTransferMode() == TransferMode::Export;
    exportButton.setOn (exportMode);
    importButton.setOn (! exportMode);
    chips.refreshFromState();
    syncImportFileWatcher();
    // Import uses one colour at both ends, which gives a flat fill.
    mainButtonGradient = exportMode ? getGradient()
                                    : juce::ColourGradient::vertical (juce::Colour (importChipColour), 0.0f,
                                                                      juce::Colour (importChipColour), 1.0f);
    mainButton.setGradient (mainButtonGradient);
    // A full-score fetch produces export content, so its button is usable only in that mode.
    fullScoreButton.active = exportMode;
    fullScoreButton.setEnabled (exportMode);
    fullScoreButton.repaint();
    mainButton.repaint();
    // Only the presence of text is tested, without parsing it. The light therefore follows the
    // stored content of the mode just chosen.
    const auto chipText = state.getTree()[exportMode ? State::exportChipContent.get() : State::importChipContent.get()].toString();
    setLed (chipText.isNotEmpty() ? 1 : 0);
}

void DvkGadget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Content changes are ignored here, so whoever stores new content also has to update the chip
    // and the light.
    if (tree == listenedTree && property == State::transferMode)
        syncModeUi();
}

void DvkGadget::toggleOptionsDrawer()
{
    toggleDrawerHolding (optionsDrawer, optionsSide);
}

void DvkGadget::toggleClipLibraryDrawer()
{
    toggleDrawerHolding (clipLibraryDrawer, clipLibrarySide);
}

void DvkGadget::toggleDrawerHolding (juce::Component& drawer, int side)
{
    // There are three cases: with no drawer open this one opens, with this one open it closes, and
    // with the other one open that closes first and this one follows.
    if (! isDrawerOpen())
    {
        setDrawer (&drawer, side, drawerWidth);
        toggleDrawer();
        return;
    }
    if (getDrawerContent() == &drawer)
    {
        concealDrawer ({});
        return;
    }
    // The follow-up runs inside the closing drawer's own callback: it is replaced only afterwards.
    concealDrawer ([safe = SafePointer<DvkGadget> (this), &drawer, side]
    {
        // The drawers are members of this panel, so the captured reference is valid as long as the
        // safe pointer is. The pointer is tested first because the panel may have been deleted
        // before the message runs.
        juce::MessageManager::callAsync ([safe, &drawer, side]
        {
            if (safe == nullptr)
                return;
            safe->setDrawer (&drawer, side, drawerWidth);
            safe->toggleDrawer();
        });
    });
}

void DvkGadget::loadClip (const juce::var& content, TransferMode mode)
{
    if (! isJsonObject (content))
        return;
    // A change of mode redraws the chips and sets the light from the content stored so far, so the
    // clip's content has to follow it.
    state.setTransferMode (mode);
    state.setCurrentChipContent (content);
    if (mode == TransferMode::Export)
    {
        fileWatcher.stop();
        chips.setExportContent (content);
    }
    else
    {
        chips.setImportContent (content);
    }
    setLed (1);
}

void DvkGadget::paintBody (juce::Graphics& g)
{
    // The body paints in its own coordinates.
    const auto inner = getBodyInnerArea() - getBodyBounds().getPosition().toFloat();
    // The title gets a strip 12 high, starting 7 below the inner top and 1 in from each side; a
    // very narrow body gives width zero, not a negative one.
    const juce::Rectangle<float> area (inner.getX() + 1.0f, inner.getY() + 7.0f, std::max (inner.getWidth() - 2.0f, 0.0f), 12.0f);
    g.setColour (juce::Colour (dvkFrameColour));
    // The flag keeps the letters' proportions within the strip.
    g.fillPath (wordMark, wordMark.getTransformToScaleToFit (area, true));
}

void DvkGadget::layoutContent()
{
    const auto body = getBodyBounds();
    const auto inner = getBodyInnerArea().toNearestInt();
    mainButton.setBounds (body.getX() + 40, body.getY() + 65, body.getWidth(), body.getHeight());
    // The two 80-wide buttons are centred as one 160-wide block: an inner width of 190 would leave
    // 15 on either side.
    exportButton.setBounds (inner.getX() + (inner.getWidth() - 160) / 2, inner.getY() + 26, 80, 20);
    importButton.setBounds (exportButton.getRight(), exportButton.getY(), 80, 20);
    fullScoreButton.setBounds (inner.getX(), inner.getBottom() - 20, 80, 20);
    optionsButton.setBounds (inner.getRight() - 80, inner.getBottom() - 20, 80, 20);
    const auto content = getContentArea();
    chips.setBounds (juce::roundToInt (content.getCentreX() - 60.0f), juce::roundToInt (content.getCentreY() - 30.0f), 120, 60);
    // The light is placed from the chips and the "+" button from the light, so the chips' bounds
    // must be set first.
    led.setBounds ((chips.getX() - 20) / 2 + 9, chips.getY() + 20, 20, 20);
    clipLibraryButton.setBounds (led.getX() + 2, led.getBottom() + 2, 15, 15);
    // The main button's bounds are as large as the body but shifted right and down, so they can
    // reach under these controls. Raising them keeps them visible and clickable, and false leaves
    // the keyboard focus alone.
    for (auto* front : std::initializer_list<juce::Component*> { &fullScoreButton, &optionsButton, &chips, &clipLibraryButton })
        front->toFront (false);
}
} // namespace dvk
