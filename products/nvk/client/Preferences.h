#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nvk
{
/** The assistant's preferences, the "NVK_PREFERENCES" tree: the device's sign-in, the low-credit
    warning marker and the two switches of the settings dialog. A value wrapper: every copy
    shares the one tree. Message thread only. */
class Preferences
{
public:
    Preferences();
    /** Wraps a tree; anything but an "NVK_PREFERENCES" tree is replaced by a new empty one. */
    explicit Preferences (juce::ValueTree tree);

    /** The file written with the tree; it holds the device token, so only its owner reads it. */
    static constexpr const char* fileName = "nvk-preferences.xml";

    juce::String getDeviceToken() const;
    void setDeviceToken (const juce::String& token);
    juce::String getAccountEmail() const;
    void setAccountEmail (const juce::String& email);
    juce::String getWarnedPeriodEnd() const;
    void setWarnedPeriodEnd (const juce::String& key);

    /** Both switches read as on while their property is absent. */
    bool getConfirmBeforeExecute() const;
    void setConfirmBeforeExecute (bool confirm);
    bool getLogUsage() const;
    void setLogUsage (bool log);

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace nvk
