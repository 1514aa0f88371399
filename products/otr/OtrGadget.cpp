/*
 * Builds and runs a panel over two shared value trees, one for the audio options and one for the
 * stems and the export folder. Export, add and remove only call callbacks set from outside, while
 * ticks and the chosen folder are written into the score tree. The panel listens to that tree, so
 * these changes come back through the listener methods, which recount the toggle-all box and
 * repaint. Painting and layout share their offsets, so the two have to change together.
 */
#include "products/otr/OtrGadget.h"

#include "core/ShownText.h"
#include "products/otr/OtrScoreState.h"
#include "ui/ChooserFolder.h"
#include "ui/Fonts.h"
#include "ui/ShortenPath.h"

namespace otr
{
namespace
{
// Calling an empty std::function throws, so a press with no callback set does nothing.
void runIfSet (const std::function<void()>& callback)
{
    if (callback)
        callback();
}
} // namespace

// The base is built first and copies the handle before it is moved. The list and the options panel
// take the members, which are declared ahead of them, because the parameters are moved from by
// then.
OtrGadget::OtrGadget (juce::ValueTree s, juce::ValueTree score)
    : Gadget2 (GadgetState (s)), state (std::move (s)), scoreState (std::move (score)), stemList (scoreState), optionsPanel (state)
{
    setBodyWidth (600);
    setHeadVisible (true);
    setHeadColour (juce::Colour (0xff29a9e1));
    setColours (juce::Colour (0xfffde15a), juce::Colour (0xfff69220));
    setFrameColour (juce::Colour (frameInk));
    setDrawerEnabled (true);
    setDrawer (&optionsPanel, 1, 200);

    mainButton.setGradient (getGradient());
    mainButton.onPress = [this] { runIfSet (onExport); };
    optionsButton.text = "Options >";
    optionsButton.onClick = [this] { toggleDrawer(); };
    addButton.text = "Add";
    addButton.onClick = [this] { runIfSet (onAddFromSelection); };
    selectFolderButton.text = "Select Folder";
    selectFolderButton.onClick = [this] { selectFolder(); };
    showButton.text = "Show";
    showButton.onClick = [this] { showExportFolder(); };
    stemList.onRemove = [this] (int stemId)
    {
        if (onRemoveStem)
            onRemoveStem (stemId);
    };
    toggleAll.checkColour = juce::Colour (0xff111111);
    toggleAll.onChange = [this] (ui::CheckBox::State chosen) { selectAllStems (chosen); };

    addAndMakeVisible (mainButton);
    for (auto* child : std::initializer_list<juce::Component*> { &stemList, &optionsButton, &addButton, &selectFolderButton, &showButton, &toggleAll })
        addAndMakeVisible (child);
    // The listener hears only later changes, so the box's first state is worked out by the call
    // that follows.
    scoreState.addListener (this);
    refreshToggleAll();
    layoutContent();
}

OtrGadget::~OtrGadget()
{
    scoreState.removeListener (this);
}

void OtrGadget::refreshToggleAll()
{
    int stems = 0, ticked = 0;
    for (const auto& child : scoreState.getChildWithName (OtrScoreState::STEM_LIST))
        if (child.hasType (OtrScoreState::STEM))
        {
            ++stems;
            ticked += OtrScoreState::Stem (child).isSelected() ? 1 : 0;
        }
    // Two ticked stems of three give Mixed. The test for more than zero stems keeps an empty list,
    // where 0 equals 0, from showing as Ticked.
    toggleAll.setState (stems > 0 && ticked == stems ? ui::CheckBox::Ticked
                        : ticked > 0                 ? ui::CheckBox::Mixed
                                                     : ui::CheckBox::Unticked);
    toggleAll.repaint();
}

void OtrGadget::selectAllStems (ui::CheckBox::State chosen)
{
    for (const auto& child : scoreState.getChildWithName (OtrScoreState::STEM_LIST))
        if (child.hasType (OtrScoreState::STEM))
            OtrScoreState::Stem (child).setSelected (chosen == ui::CheckBox::Ticked);
    // Ticks that change also refresh the box through the listener, which may pass through Mixed.
    // This last call settles it when nothing changed too: with an empty list, a press for Ticked
    // falls back to Unticked.
    refreshToggleAll();
}

void OtrGadget::selectFolder()
{
    const auto start = gfx::chooserStartFolder ({ OtrScoreState::exportFolderOf (scoreState) });
    // The choice can arrive after the panel is deleted; the pointer is null by then and the choice
    // is dropped.
    const SafePointer<OtrGadget> safe (this);
    const auto chosen = [safe] (const juce::File& folder)
    {
        if (safe != nullptr)
            safe->takeChosenFolder (folder);
    };
    if (folderAccess.choose)
        return folderAccess.choose (start, chosen);
    // launchAsync returns at once, so the chooser lives in a member; a local one would be
    // destroyed while its dialog is open.
    folderChooser = std::make_unique<juce::FileChooser> ("Select output folder...", start, juce::String(), true);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [chosen] (const juce::FileChooser& chooser) { chosen (chooser.getResult()); });
}

void OtrGadget::takeChosenFolder (const juce::File& chosen)
{
    // A cancelled choice arrives as an empty file. The write needs no repaint here, as the
    // listener does that.
    if (chosen != juce::File() && chosen.exists())
        scoreState.setProperty (OtrScoreState::exportFolder, chosen.getFullPathName(), nullptr);
}

void OtrGadget::showExportFolder()
{
    if (const auto folder = OtrScoreState::exportFolderOf (scoreState); folder.isDirectory() && folderAccess.open)
        folderAccess.open (folder);
}

void OtrGadget::setStatusText (const juce::String& text)
{
    // A status is one line, whatever names from the score or the host it holds.
    statusText = utils::shownLine (text);
    repaint (getStatusArea());
}

juce::Rectangle<int> OtrGadget::getStatusArea() const
{
    // The strip above the stem list, as far as the main button.
    const auto list = stemList.getBounds();
    const int top = getBodyInnerArea().toNearestInt().getY();
    // With the offsets in layoutContent, the strip is w - 260 wide, from x + 100 to x + w - 160,
    // and 20 high. The limits at zero keep a small body from giving a negative size.
    return { list.getX(), top, std::max (mainButton.getX() - list.getX(), 0), std::max (list.getY() - top, 0) };
}

void OtrGadget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A listener on the root hears changes anywhere below it, so those that alter neither the
    // folder nor a tick are passed over.
    if ((tree == scoreState && property == OtrScoreState::exportFolder) || (tree.hasType (OtrScoreState::STEM) && property == OtrScoreState::selected))
        stemsChanged();
}

void OtrGadget::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    // A stored list is appended with its stems already inside, which reports the list once and no
    // single stem, so both types count.
    if (child.hasType (OtrScoreState::STEM) || child.hasType (OtrScoreState::STEM_LIST))
        stemsChanged();
}

void OtrGadget::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (OtrScoreState::STEM) || child.hasType (OtrScoreState::STEM_LIST))
        stemsChanged();
}

void OtrGadget::stemsChanged()
{
    refreshToggleAll();
    repaint();
}

void OtrGadget::visibilityChanged()
{
    Gadget2::visibilityChanged();
    refreshToggleAll();
}

void OtrGadget::paintOverlay (juce::Graphics& g)
{
    const auto inner = getBodyInnerArea();
    const auto c = getContentArea();
    const auto list = stemList.getBounds().toFloat();
    g.setColour (getFrameColour());
    drawTitle (g, "OSTREL");
    gfx::setFont (g, 26);
    g.drawFittedText ("ADD FROM SELECTION", juce::Rectangle<float> (inner.getX() + 10.0f, inner.getY() + 15.0f, 60.0f, 40.0f).toNearestInt(),
                      juce::Justification::centred, 2);
    // The label ends 200 right of the list's left edge, and layoutContent puts the box at 280 - 76
    // = 204, which leaves a gap of 4.
    g.drawText ("TOGGLE ALL", juce::Rectangle<float> (list.getX() + 140.0f, list.getBottom() + 10.0f, 60.0f, 12.0f),
                juce::Justification::centredRight, true);
    g.drawText ("EXPORT FOLDER", juce::Rectangle<float> (c.getX() + 20.0f, c.getY() + 10.0f, 400.0f, 20.0f), juce::Justification::centredLeft, true);
    gfx::setFont (g, 0);
    g.drawText (shortenPath (scoreState[OtrScoreState::exportFolder].toString(), 80),
                juce::Rectangle<float> (c.getX() + 20.0f, c.getY() + 30.0f, 400.0f, 20.0f), juce::Justification::centredLeft, true);
    if (statusText.isNotEmpty())
    {
        g.setColour (juce::Colour (statusInk));
        gfx::setFont (g, 26);
        g.drawFittedText (statusText, getStatusArea(), juce::Justification::centredLeft, 2, 0.9f);
    }
}

void OtrGadget::layoutContent()
{
    const auto inner = getBodyInnerArea().toNearestInt();
    const auto c = getContentArea().toNearestInt();
    const int x = inner.getX(), y = inner.getY(), w = inner.getWidth(), h = inner.getHeight();
    stemList.setBounds (x + 100, y + 20, 280, std::max (h - 40, 0));
    mainButton.setBounds (x + w - 160, y + 40, 200, 200);
    addButton.setBounds (x + 10, y + 60, 60, 80);
    selectFolderButton.setBounds (c.getX() + c.getWidth() - 190, juce::roundToInt ((c.getHeight() - 30) * 0.5), 80, 30);
    // Placed from the button beside it, so it has to be set after that one.
    showButton.setBounds (selectFolderButton.getRight(), selectFolderButton.getY(), 60, 30);
    toggleAll.setBounds (stemList.getRight() - 76, stemList.getBottom() + 10, 12, 12);
    optionsButton.setBounds (x + w - 60, y + h - 20, 60, 20);
}
} // namespace otr
