/*
 * Lays out and paints the hub's title and help text, and passes clicks on its two buttons to the
 * callbacks given at construction. A size change runs resized(), which sets both text areas and
 * rebuilds helpLayout for the new width. paint() only draws these stored results.
 */
#include "app/HubContent.h"

HubContent::HubContent (std::function<void()> uninstall, std::function<void()> close)
    : onUninstall (std::move (uninstall)), onClose (std::move (close))
{
    okButton.text = "OK";
    okButton.cornerSize = 0.0f;
    okButton.firesOnPress = false;
    okButton.onClick = [this]
    {
        // An empty callback is skipped, since calling an empty std::function throws.
        if (onClose)
            onClose();
    };

    // The plain char constructor of juce::String expects ASCII, so the ellipsis bytes are marked
    // as UTF-8.
    uninstallButton.text = juce::String (juce::CharPointer_UTF8 ("Uninstall\xe2\x80\xa6"));
    uninstallButton.cornerSize = 14.0f;
    uninstallButton.firesOnPress = false;
    uninstallButton.onClick = [this]
    {
        if (onUninstall)
            onUninstall();
    };

    addAndMakeVisible (okButton);
    addAndMakeVisible (uninstallButton);
}

void HubContent::resized()
{
    auto area = getLocalBounds().reduced (16);
    area.setSize (std::max (area.getWidth(), 0), std::max (area.getHeight(), 0));
    // At 480 by 320 the area is 448 by 288: 36 go to the title, 28 to the buttons and 12 to the
    // gap, which leaves 212 for the text.
    titleBounds = area.removeFromTop (36);
    const auto buttonRow = area.removeFromBottom (28);
    area.removeFromBottom (12);
    textBounds = area;
    layOutHelp();

    const auto buttonTop = buttonRow.getCentreY() - 14;
    uninstallButton.setBounds (buttonRow.getRight() - 130, buttonTop, 130, 28);
    okButton.setBounds ((getWidth() - 90) / 2, buttonTop, 90, 28);
}

void HubContent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (22.0f, juce::Font::bold));
    g.drawText (title, titleBounds, juce::Justification::centred, true);

    helpLayout.draw (g, textBounds.toFloat());
}

void HubContent::layOutHelp()
{
    juce::AttributedString help;
    help.append (text, juce::Font (15.0f), juce::Colours::white.withAlpha ((juce::uint8) 230));
    help.setJustification (juce::Justification::topLeft);
    help.setWordWrap (juce::AttributedString::byWord);
    helpLayout.createLayout (help, (float) textBounds.getWidth());
}
