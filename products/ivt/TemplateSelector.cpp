/*
 * Lets the user pick a template file and shows its name. The state tree holds the path: a click
 * opens the chooser, applyChosenFile() writes the property, and the listener call that follows
 * updates the shown name. A path set from elsewhere takes the same last step, so the field follows
 * the tree whoever writes it.
 */
#include "products/ivt/TemplateSelector.h"

#include "ui/ChooserFolder.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace ivt
{
TemplateSelector::TemplateSelector (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    selectButton.text = "Select";
    selectButton.setCornersRounded (false, true, true, false);
    selectButton.onClick = [this] { openChooser(); };
    addAndMakeVisible (selectButton);
    state.addListener (this);
    // The listener hears only later changes, so a path already in the tree has to be read here.
    refreshName();
}

TemplateSelector::~TemplateSelector()
{
    state.removeListener (this);
}

juce::File TemplateSelector::getStartFolder() const
{
    // The scoreFile callback may be unset, and calling an empty std::function throws, hence the
    // test.
    return gfx::chooserStartFolder ({ gfx::folderOfPath (state[ids::partTemplateFile].toString()),
                                      gfx::folderOfPath (scoreFile ? scoreFile() : juce::String()) });
}

void TemplateSelector::openChooser()
{
    // launchAsync() returns at once, so the chooser is kept in a member; a local one would be
    // destroyed while its dialog is still open.
    chooser = std::make_unique<juce::FileChooser> ("Select part template file...", getStartFolder(), "*.sib");
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safe = SafePointer<TemplateSelector> (this)] (const juce::FileChooser& fc)
                          {
                              // The component may be deleted while the dialog is open; SafePointer
                              // then reads as null.
                              if (safe == nullptr)
                                  return;
                              // An empty result is a cancelled chooser: nothing changes.
                              if (fc.getResults().size() == 1)
                                  safe->applyChosenFile (fc.getResult());
                          });
}

void TemplateSelector::applyChosenFile (const juce::File& file)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (file.existsAsFile())
        state.setProperty (ids::partTemplateFile, file.getFullPathName(), nullptr);
}

void TemplateSelector::refreshName()
{
    // Turning backslashes into slashes lets one search serve both path styles:
    // "C:\Scores\Part.sib" gives "Part.sib". A text without a slash is shown whole.
    const auto path = state[ids::partTemplateFile].toString().replaceCharacter ('\\', '/');
    shownName = path.fromLastOccurrenceOf ("/", false, false);
    repaint();
}

void TemplateSelector::resized()
{
    selectButton.setBounds (getWidth() - buttonWidth, 0, buttonWidth, getHeight());
}

void TemplateSelector::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> field (0.0f, 0.0f, (float) std::max (0, getWidth() - buttonWidth), (float) getHeight());
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, field, 5.0f, true, false, true, false);
    g.setColour (juce::Colours::white);
    gfx::setFont (g, 0);
    // At a width of 300 the field is 220 wide and the text runs from 5 to 215, which leaves 5
    // pixels on either side. The lower bound of 0 keeps a very narrow component from giving a
    // negative size.
    g.drawText (shownName, juce::Rectangle<int> (5, 5, std::max (0, getWidth() - 90), std::max (0, getHeight() - 10)),
                juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, field, 5.0f, 1.0f, true, false, true, false);
}

void TemplateSelector::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == state && property == ids::partTemplateFile)
        refreshName();
}
} // namespace ivt
