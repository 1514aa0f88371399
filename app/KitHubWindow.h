#pragma once

#include "app/HubContent.h"

/** The hub: shown when the kit starts without the host. Tells the user where the tools are and
    offers the uninstallation. Its close button and "OK" both call onClose. */
class KitHubWindow : public juce::DocumentWindow
{
public:
    KitHubWindow (std::function<void()> onUninstall, std::function<void()> onClose);

    void closeButtonPressed() override;

    HubContent& getContent() { return *content; }

    std::function<void()> onClose;

    static constexpr int contentWidth = 480, contentHeight = 320;

private:
    HubContent* content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KitHubWindow)
};
