#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace ov::test
{
/** While it lives, programs started from this process see one font folder only, Open Sans's:
    fontconfig through FONTCONFIG_FILE and the framework through JUCE_FONT_PATH (it reads the font
    folders once, at its first font). Music fonts and every face that could stand in for them are
    then missing. Made in a child that already inherited the setting, it changes nothing, so the
    parent alone makes and removes the folder. See expectInChildWithOnlyOpenSans. */
class ScopedOnlyOpenSans
{
public:
    ScopedOnlyOpenSans()
    {
        if (std::getenv ("JUCE_FONT_PATH") != nullptr)
            return;
        juce::ChildProcess match;
        if (! match.start (juce::StringArray { "fc-match", "-f", "%{file}", "Open Sans:style=Regular" }))
            return;
        const juce::File face (match.readAllProcessOutput().trim());
        if (! face.getFileName().startsWith ("OpenSans"))
            return;
        folder = makeUniqueTempFolder ("only-open-sans");
        const auto fonts = face.getParentDirectory().getFullPathName();
        const auto conf = folder.getChildFile ("fonts.conf");
        conf.replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><dir>" + fonts
                              + "</dir><cachedir>" + folder.getChildFile ("cache").getFullPathName() + "</cachedir></fontconfig>\n");
        if (const auto* earlier = std::getenv ("FONTCONFIG_FILE"))
            earlierConfig = earlier;
        setenv ("FONTCONFIG_FILE", conf.getFullPathName().toRawUTF8(), 1);
        setenv ("JUCE_FONT_PATH", fonts.toRawUTF8(), 1);
    }

    ~ScopedOnlyOpenSans()
    {
        if (folder == juce::File())
            return;
        if (earlierConfig)
            setenv ("FONTCONFIG_FILE", earlierConfig->toRawUTF8(), 1);
        else
            unsetenv ("FONTCONFIG_FILE");
        unsetenv ("JUCE_FONT_PATH");
        folder.deleteRecursively();
    }

    ScopedOnlyOpenSans (const ScopedOnlyOpenSans&) = delete;
    ScopedOnlyOpenSans& operator= (const ScopedOnlyOpenSans&) = delete;

    /** Whether the setting is in force (here or inherited); false when Open Sans is not installed. */
    bool active() const { return std::getenv ("JUCE_FONT_PATH") != nullptr; }

private:
    juce::File folder;
    std::optional<juce::String> earlierConfig;
};

/** Runs the check in a child of this test program that sees only Open Sans (a death test in
    "threadsafe" style, whose child starts the program afresh, so the framework reads the fonts
    anew), and fails unless the check returns nothing. The check returns what went wrong. The
    test is skipped when Open Sans is not installed. */
inline void expectInChildWithOnlyOpenSans (const std::function<juce::String()>& check)
{
    const ScopedOnlyOpenSans onlyOpenSans;
    if (! onlyOpenSans.active())
        GTEST_SKIP() << "Open Sans is not installed";
    const auto runCheck = [&check]
    {
        const auto failure = check();
        std::fprintf (stderr, "%s\n", failure.isEmpty() ? "the check passed" : failure.toRawUTF8());
        // The framework's objects outlive the check: their static clean-up would run against a
        // framework that was never shut down.
        std::_Exit (failure.isEmpty() ? 0 : 1);
    };
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (runCheck(), ::testing::ExitedWithCode (0), "the check passed");
}
} // namespace ov::test
