/*
 * Checks how the system prompt is put together and how its version is derived. The prompt is the
 * intro, one guide section built from the command table, then the worked examples; the version is
 * a short hash over the prompt and the tool definitions, so a change in the prompt text shows up
 * as a new version.
 */
#include "NvkFixtures.h"

#include "products/nvk/commands/SystemPrompt.h"
#include "products/nvk/commands/ToolSchemas.h"

#include <gtest/gtest.h>

using namespace nvk;
using nvk::test::command;

TEST (SystemPrompt, GuidesFollowTheTableOnce)
{
    CommandTable table { command ("deleteBars"), command ("silent"), command ("addChordSymbols") };
    table[0].guide = "- deleteBars: remove bars.\n  Continued.";
    table[2].guide = "- addChordSymbols: chords.";
    auto prompt = buildSystemPrompt (table);
    const juce::String heading = "\nCommand guide:\n";
    ASSERT_EQ (prompt.indexOf (heading), prompt.lastIndexOf (heading));
    EXPECT_TRUE (prompt.startsWith (promptIntroText()));
    // The command without a guide leaves no line behind, not even an empty one. The others keep
    // table order, and each guide is closed by a line break.
    EXPECT_EQ (prompt.fromFirstOccurrenceOf (heading, false, false),
               "- deleteBars: remove bars.\n  Continued.\n- addChordSymbols: chords.\n" + promptExamplesText());
    EXPECT_TRUE (promptExamplesText().startsWith ("\nWorked examples"));
}

TEST (SystemPrompt, FixedTextsNameTheAssistantAndTheRules)
{
    auto intro = promptIntroText();
    EXPECT_TRUE (intro.startsWith ("You are the Nuvik inside Sibelius, the music notation program."));
    for (auto* piece : { "execute_score_commands", "never change it", "searchSibeliusHelp", "printedBarRuns",
                         "the app converts them", "Ossia above Piano, bars 2-3", "noteFeedback", "fitBars or setBreak",
                         "Validation failed", "\"cresc.\"" })
        EXPECT_TRUE (intro.contains (piece)) << piece;
    auto examples = promptExamplesText();
    // The line break before the number keeps 1 from matching inside 11. An added example means
    // raising this limit and the check for 19 below.
    for (int i = 1; i <= 18; ++i)
        EXPECT_TRUE (examples.contains ("\n" + juce::String (i) + ". ")) << i;
    EXPECT_FALSE (examples.contains ("\n19. "));
}

TEST (SystemPrompt, VersionIsEightStableHexDigits)
{
    auto tools = buildToolDefinitions (CommandTable {});
    auto version = buildPromptVersion ("prompt", tools);
    EXPECT_EQ (version.length(), 8);
    EXPECT_TRUE (version.containsOnly ("0123456789abcdef"));
    EXPECT_EQ (buildPromptVersion ("prompt", tools), version);
    EXPECT_NE (buildPromptVersion ("prompt!", tools), version);

    // "A" + "null" hashes to 0x199fd06dc: padded to sixteen digits before the first eight are kept.
    EXPECT_EQ (buildPromptVersion ("A", juce::var()), "00000001");
    // A hash that wraps past 64 bits keeps its top digits.
    EXPECT_EQ (buildPromptVersion (juce::String::repeatedString ("x", 40), juce::var()), "d17a178e");
    // Ties the cached version to the prompt and tools in use, so it cannot go stale on its own.
    EXPECT_EQ (getPromptVersion(), buildPromptVersion (getSystemPrompt(), getToolDefinitions()));
    EXPECT_EQ (getPromptVersion().length(), 8);
}
