#pragma once

#include "ui/GadgetButton.h"

#include <functional>

/** The hub window's content: a title, where to find the tools, "OK" and "Uninstall…". */
class HubContent : public juce::Component
{
public:
    HubContent (std::function<void()> onUninstall, std::function<void()> onClose);

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void()> onUninstall;
    std::function<void()> onClose;
    const juce::String title { "Orvanta" };
    const juce::String text { "Open your tools from Sibelius: Home > Plug-ins > Orvanta.\n\n"
                              "Tools that also run without Sibelius (for example Kyrrin) are in Start Menu > Orvanta." };
    juce::Rectangle<int> titleBounds, textBounds;
    /** The help text laid out for textBounds; built when the size changes, not on every paint. */
    juce::TextLayout helpLayout;
    GadgetButton okButton, uninstallButton;

    static constexpr juce::uint32 backgroundColour = 0xff3f4040;

private:
    void layOutHelp();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HubContent)
};
