#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tml
{
/** Typed reads and writes of the flute tool's "PREFERENCES" tree: which preset the user chose
    and the path of the user's preset file. */
class TmlPreferences
{
public:
    static constexpr int factoryMode = 0, userMode = 1;

    explicit TmlPreferences (juce::ValueTree preferencesTree) : tree (std::move (preferencesTree)) {}

    /** True only for exactly "User"; absent or any other text is the factory preset. */
    bool isUserMode() const;
    /** 0 "Factory", 1 "User", anything else an empty text. */
    void setPresetMode (int mode);
    juce::String getUserPresetFile() const;
    void setUserPresetFile (const juce::String& fullPath);

    juce::ValueTree tree;
};
} // namespace tml
