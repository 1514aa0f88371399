#include <juce_gui_basics/juce_gui_basics.h>

#include "core/AppInfo.h"

class KitApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return appinfo::getAppName(); }
    const juce::String getApplicationVersion() override { return appinfo::getAppVersion(); }
    void initialise (const juce::String&) override { quit(); }
    void shutdown() override {}
};

START_JUCE_APPLICATION (KitApplication)
