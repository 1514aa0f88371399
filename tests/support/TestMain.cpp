// One main for every test binary: the test thread becomes JUCE's message thread,
// and every jassert turns into a test failure.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "PrivateDisplay.h"
#include "RunningProcess.h"

#include <X11/Xlib.h>

#include <iostream>
#include <optional>

namespace
{
struct AssertionsFail : juce::Logger
{
    void logMessage (const juce::String& m) override
    {
        if (m.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << m;
    }
};

// A bare Xvfb has no window manager, so JUCE's EWMH atom look-ups fail with BadAtom;
// the real application installs the same kind of handler through JUCE itself.
int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

struct JuceEnvironment : ::testing::Environment
{
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    AssertionsFail logger;

    void SetUp() override
    {
        XSetErrorHandler (ignoreXErrors);
        juce::Logger::setCurrentLogger (&logger);
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        juce::Logger::setCurrentLogger (nullptr);
    }
};
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    std::optional<ov::test::PrivateDisplay> display;
    if (! ::testing::GTEST_FLAG (list_tests))
        display.emplace();
    if (display && display->failure().isNotEmpty())
        std::cerr << "tests: " << display->failure() << "; they share the display they were given" << std::endl;
    ov::test::usePrivateHostProcessName();
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment);
    return RUN_ALL_TESTS();
}
