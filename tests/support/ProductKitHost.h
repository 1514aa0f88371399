#pragma once

#include "RunningProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** The real kit program and the real host stand-in program (strict, with its control messages)
    in a temporary HOME, for tests that open a product the way a user does: from its entry in
    the host's Plug-ins menu. */
class ProductKitHost : public ::testing::Test
{
protected:
    ~ProductKitHost() override;

    /** The kit needs a display: without one the test is skipped. */
    void SetUp() override;

    /** Starts the stand-in on the port, a free one by default (strict, trusting what the companion
        and the product's plug-in are listed to rely on; with the score file open, when one is
        given), then the kit (with the given command line), which installs its host plug-ins. The
        kit links to the host only on the host's fixed port. */
    void startHostAndKit (const juce::String& productCode, const juce::File& score = {}, const juce::StringArray& kitArguments = {},
                          int port = 0);
    /** Clicks the menu entry with scripts/host-menu-click.py, which first loads the plug-ins the
        kit installed; returns what the script printed (the run's outcome as JSON). */
    juce::String openFromMenu (const juce::String& entry);
    /** Pumps until the kit's output holds the text. */
    bool kitSays (const juce::String& text);

    ScopedTempHome home;
    std::unique_ptr<RunningProcess> host, kit;
    int hostPort = 0;
};
} // namespace ov::test
