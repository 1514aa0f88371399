// Outside text as a one-line status or message shows it: checked over every character of the
// Basic Multilingual Plane and a few beyond it, not a hand-picked list.
#include "OneLine.h"

#include "core/ShownText.h"

#include <gtest/gtest.h>

namespace
{
// The letters on both sides show whether the character swallowed or changed its neighbours.
juce::String around (juce::juce_wchar c)
{
    return "a" + juce::String::charToString (c) + "b";
}

// Zero would end the string, and the values from d800 to dfff are halves of surrogate pairs, which
// are no characters alone.
bool isCharacter (juce::juce_wchar c)
{
    return c != 0 && (c < 0xd800 || c > 0xdfff);
}

TEST (ShownText, EveryCharacterShowsOnOneLineAndReadsBackAsJson)
{
    // Stops after ten failures, so a fault common to many characters does not print thousands of
    // lines.
    int failures = 0;
    for (juce::juce_wchar c = 1; c < 0x10000 && failures < 10; ++c)
    {
        if (! isCharacter (c))
            continue;
        const auto given = around (c);
        const auto shown = utils::shownText (given);
        // Parsing the shown text between quotes proves that its escapes are JSON ones and lose
        // nothing: a newline shown as a backslash and n comes back as a newline.
        const auto back = juce::JSON::fromString ("\"" + shown + "\"");
        const bool ok = ov::test::firstLineBreak (shown).isEmpty() && back.toString() == given;
        EXPECT_TRUE (ok) << "U+" << juce::String::toHexString ((int) c) << " shown as " << juce::JSON::toString (shown) << ": "
                         << ov::test::firstLineBreak (shown);
        failures += ok ? 0 : 1;
    }
}

TEST (ShownText, AWholeLineKeepsItsQuotesAndAPathItsBackslashesButNeitherBreaks)
{
    int failures = 0;
    for (juce::juce_wchar c = 1; c < 0x10000 && failures < 10; ++c)
    {
        if (! isCharacter (c))
            continue;
        for (const auto& shown : { utils::shownLine (around (c)), utils::shownPath ("/home/" + around (c)) })
        {
            // A character that breaks no line must come through unchanged, quotes and backslashes
            // included; one that does may be escaped. Only the end is compared, as the path has a
            // folder in front.
            const bool ok = ov::test::firstLineBreak (shown).isEmpty() && (ov::test::breaksALine (c) || shown.endsWith (around (c)));
            EXPECT_TRUE (ok) << "U+" << juce::String::toHexString ((int) c) << " shown as " << juce::JSON::toString (shown);
            failures += ok ? 0 : 1;
        }
    }
    EXPECT_EQ (utils::shownLine ("Bring \"a\\b\nc\" forward"), "Bring \"a\\b\\nc\" forward");
    EXPECT_EQ (utils::shownPaths ({ "/a\nb", "/c d" }), "/a\\nb\n/c d") << "one path a line";
}

struct LengthCase
{
    const char* what;
    juce::String (*show) (const juce::String&);
    int longest;
};

// The first row needs a lambda because shownText also takes a length, which a pointer to a
// function of one argument cannot leave to its default.
const LengthCase lengthCases[] = {
    { "a name", [] (const juce::String& t) { return utils::shownText (t); }, utils::shownNameLength },
    { "a line", utils::shownLine, utils::shownLineLength },
    { "a path", utils::shownPath, utils::shownPathLength },
};

TEST (ShownText, LongTextIsCutWithDotsAndTextUpToTheBoundIsWhole)
{
    for (const auto& c : lengthCases)
    {
        // This letter takes two bytes in UTF-8, so the test fails if the bound counts bytes
        // instead of characters.
        const auto upTo = juce::String::repeatedString (juce::String::charToString (0xe9), c.longest);
        EXPECT_EQ (c.show (upTo), upTo) << c.what;
        const auto longer = juce::String::repeatedString ("x", c.longest + 220);
        EXPECT_EQ (c.show (longer), juce::String::repeatedString ("x", c.longest) + "...") << c.what;
        // An escape counts as the one character it stands for. With a bound of 80, the x and 79
        // newlines are kept, which makes 1 + 2 * 79 = 159 characters before the dots.
        EXPECT_EQ (c.show ("x" + juce::String::repeatedString ("\n", c.longest + 1)),
                   "x" + juce::String::repeatedString ("\\n", c.longest - 1) + "...")
            << c.what;
    }
    // The dots stand inside the closing quote and are not part of the 80.
    EXPECT_EQ (utils::quoted (juce::String::repeatedString ("y", 300)), "\"" + juce::String::repeatedString ("y", 80) + "...\"");
    const auto beyondThePlane = juce::String::charToString (0x1f3b5);
    EXPECT_EQ (utils::shownText (beyondThePlane + "\n"), beyondThePlane + "\\n");
}

// A status line passes text a site has already shown through shownLine again; the cut there never
// leaves half an escape, which would read as other characters.
TEST (ShownText, ACutOfShownTextLeavesNoEscapeHalfShown)
{
    for (const auto breaker : { (juce::juce_wchar) '\n', (juce::juce_wchar) 0x2028 })
        for (int lead = 0; lead < 6; ++lead)
        {
            const auto name = utils::shownText (juce::String::repeatedString (juce::String::charToString (breaker), 250), utils::shownLineLength);
            const auto shown = utils::shownLine (juce::String::repeatedString ("x", lead) + name + juce::String::repeatedString ("y", 400));
            auto rest = shown.fromFirstOccurrenceOf (juce::String::repeatedString ("x", lead), false, false).upToLastOccurrenceOf ("...", false, false);
            const auto escape = utils::shownText (juce::String::charToString (breaker));
            // Takes off the whole escapes from the front. Half of one, such as a backslash alone,
            // would stay in rest and fail the check for nothing but y.
            while (rest.startsWith (escape))
                rest = rest.substring (escape.length());
            EXPECT_TRUE (rest.isEmpty() || rest.containsOnly ("y")) << lead << ": ends " << shown.getLastCharacters (24);
        }
}
} // namespace
