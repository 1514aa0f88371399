/*
 * Runs small method texts through the loader and the interpreter twice, without and with strict
 * mode, and compares each outcome with a table. A row passes through outcomeOf, which turns a
 * value or a failure at any stage into one string, and then expectOutcome, which matches values
 * exactly and errors by pieces. Every run has a host of its own, so no row or mode affects
 * another. A last test loads the kit's own plug-ins in strict mode.
 */
#include "SnippetHost.h"

#include "AssumedMemberLists.h"

#include <gtest/gtest.h>

namespace
{
/** A method text with what a run gives without and with strict mode: the value as JSON, or
    "error: " and a piece of the message (load or run). */
struct PointCase
{
    // Also becomes the end of the test's name, so it must be unique in the table and consist of
    // letters, digits and underscores.
    const char* name;
    const char* method;
    const char* tolerant;
    const char* strict;
};

// JSON shows a decimal with a whole value without its point (1.5 * 2 gives 3), so the division
// rows are what tell the number kinds apart. 6 / 4 is refused in strict mode, while (1.0 * 7) / 2
// gives 3.5 there: the 7 stays a decimal although its value is whole. In the brace rows, text
// between two closing braces and text after the last one give different errors.
const PointCase pointCases[] = {
    // a point after digits is a decimal point, with or without digits after it
    { "TrailingPointInASum", "() { e = 3; return (0. + e) / 2; }", "1.5", "1.5" },
    { "TrailingPointAlone", "() { return 0.; }", "0", "0" },
    { "TrailingPointInAFraction", "() { d = CreateDictionary('m', 1, 'n', 4); return (0. + d.m) / d.n; }", "0.25", "0.25" },
    { "DecimalNumber", "() { return 1.5 * 2; }", "3", "3" },
    { "PointAfterADigitlessNumberAndDigits", "() { return .5 + 1; }", "1.5", "1.5" },
    // a point after a name, a call or a closing bracket reads a member
    { "MemberOfAName", "() { x = CreateDictionary('y', 4); return x.y; }", "4", "4" },
    { "MemberOfAMember", "() { a = CreateDictionary('b', CreateDictionary('c', 5)); return a.b.c; }", "5", "5" },
    { "MemberAfterACall", "() { return CreateDictionary('k', 6).k; }", "6", "6" },
    { "MemberAfterAnIndex", "() { a = CreateSparseArray(CreateDictionary('k', 7)); return a[0].k; }", "7", "7" },
    { "PointAfterABracketWithoutAName", "() { return (1).; }", "error: expected a member name after '.'",
      "error: expected a member name after '.'" },
    { "SecondPointOfANumber", "() { x = 1.5.y; return x; }", "error: a number has no members",
      "error: a number has no members" },
    // division: exact without strict mode; strict refuses what truncation would change
    { "WholeNumbersWithAFraction", "() { return 6 / 4; }", "1.5", "error: 6 / 4 divides two whole numbers and is not whole [whole-division]" },
    { "NegativeWholeNumbersWithAFraction", "() { return -7 / 2; }", "-3.5", "error: -7 / 2 divides two whole numbers [whole-division]" },
    { "WholeNumbersWithAWholeResult", "() { return 8 / 4; }", "2", "2" },
    { "DecimalWithAWholeValue", "() { return (1.0 * 7) / 2; }", "3.5", "3.5" },
    { "DecimalFromATrailingPoint", "() { n = 0. + 7; return n / 2; }", "3.5", "3.5" },
    { "FractionByAWholeNumber", "() { x = 3 / 1; return (1.5 * x) / 3; }", "1.5", "1.5" },
    // closing braces and blanks before the closing quote
    { "OneTrailingBrace", "() { return 1; }}", "1", "error: a '}' after the method's closing '}' [trailing-brace]" },
    { "TrailingBracesAndBlanks", "() { return 2; } }\n  } \n", "2", "error: [trailing-brace]" },
    { "BlanksOnly", "() { return 3; }  \n\t", "3", "3" },
    { "OtherTextBetweenBraces", "() { return 4; } x }", "error: text after the method's closing '}'",
      "error: text after the method's closing '}'" },
    { "OtherTextAtTheEnd", "() { return 4; } x", "error: the text of method 'Run' ends before its closing '}'",
      "error: the text of method 'Run' ends before its closing '}'" },
    { "ABraceInsideAString", "() { return '}'; }", "\"}\"", "\"}\"" },
};

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// raw bytes of the row.
void PrintTo (const PointCase& c, std::ostream* os) { *os << c.name; }

class PointsAndBraces : public ::testing::TestWithParam<PointCase>
{
};

juce::String outcomeOf (bool strict, const juce::String& method)
{
    hostsim::HostSession host (ov::test::SnippetHost::config (strict));
    // A second method shows the file loads whole, not just the method under test.
    const auto text = "{\n\tRun \"" + method + "\"\n\tOther \"() { return 'other'; }\"\n}\n";
    auto loadError = host.loadPluginText ("P", text);
    if (loadError.isNotEmpty())
        return "error: " + loadError;
    // No row expects this message, so a method text that spoils the rest of the file fails its
    // test even if Run itself would work.
    if (! host.callMethod ("P", "Other", {}).ok())
        return "error: the file's other method does not run";
    auto result = host.callMethod ("P", "Run", {});
    return result.ok() ? ov::test::asJson (result.value) : "error: " + result.message;
}

void expectOutcome (const juce::String& actual, const juce::String& expected)
{
    // Without the prefix the row expects a value, which has to match in full.
    if (! expected.startsWith ("error: "))
    {
        EXPECT_EQ (actual, expected);
        return;
    }
    EXPECT_TRUE (actual.startsWith ("error: ")) << actual;
    // The expected text is cut at '[', and each piece must occur somewhere in the message. "6 / 4
    // divides two whole numbers and is not whole [whole-division]" gives the sentence and
    // "whole-division]", so other words may stand between them. The empty quote set keeps
    // quotation marks in a message from hiding a '['.
    for (auto& piece : juce::StringArray::fromTokens (expected.fromFirstOccurrenceOf ("error: ", false, false), "[", ""))
        EXPECT_TRUE (actual.contains (piece.trim())) << actual << "\nlacks: " << piece;
}
} // namespace

TEST_P (PointsAndBraces, ReadsAsTheHostDoes)
{
    auto& c = GetParam();
    SCOPED_TRACE (c.method);
    expectOutcome (outcomeOf (false, c.method), c.tolerant);
    expectOutcome (outcomeOf (true, c.method), c.strict);
}

INSTANTIATE_TEST_SUITE_P (Table, PointsAndBraces, ::testing::ValuesIn (pointCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (KitPlugins, EveryKitPluginLoadsCleanInStrictMode)
{
    hostsim::HostSession host (ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin());
    auto files = juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins").findChildFiles (juce::File::findFiles, false, "*.plg");
    // A wrong folder would give an empty list, and the loop below would then pass without loading
    // anything.
    ASSERT_FALSE (files.isEmpty());
    for (auto& file : files)
        EXPECT_EQ (host.loadPluginFile (file), "") << file.getFileName();
}
