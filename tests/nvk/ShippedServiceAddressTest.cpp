/*
 * Runs a separate program and checks its last two output lines: the notice that the switch is
 * ignored, then the fixed address.
 */
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

TEST (NvkShippedServiceAddress, ABuildWithoutTheSwitchSaysItIgnoresItAndKeepsItsOwnAddress)
{
    juce::ChildProcess shipped;
    ASSERT_TRUE (shipped.start (OV_SHIPPED_SERVICE_ADDRESS_PATH));
    juce::StringArray lines;
    lines.addLines (shipped.readAllProcessOutput().trim());
    // Counting from the end allows other output before them.
    ASSERT_GE (lines.size(), 2);
    EXPECT_EQ (lines[lines.size() - 2],
               "--ai-service is ignored: this build talks only to its fixed AI service address, https://ai.orvanta.example.");
    EXPECT_EQ (lines[lines.size() - 1], "https://ai.orvanta.example");
}
