/*
 * Compares a one-pass JSON reader with the slower path it stands in for, a text check followed by
 * the framework's parser. For each text in a table, the test first asks whether the one-pass
 * reader took it, then parses it by both the public function and the reference path, and requires
 * the same success, error message and value. A text the one-pass reader declines is no failure,
 * since the public function must still give the reference answer. Two further tests cover the
 * nesting limit and the memory that parsed arrays occupy.
 */
#include "core/OutsideJson.h"
#include "tests/support/SameJsonValue.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <vector>

namespace
{
struct ReaderCase
{
    const char* what;
    // A std::string and not a C string, because one case holds a zero byte and needs its length
    // given explicitly.
    std::string text;
    bool readInOnePass; // false: the one-pass reader leaves it to the checked framework path
};

// A depth of 2 gives "[[]]"; the innermost array is empty and counts as a level.
std::string nestedArrays (int depth) { return std::string ((size_t) depth, '[') + std::string ((size_t) depth, ']'); }

// The flag tells which path reads the text, not whether the text is valid JSON: that answer comes
// from the reference parse in the test. Number cases sit on both sides of the int and int64 edges,
// such as 2147483647 and 2147483648, because values must agree in type as well as in size. A new
// case needs the flag that the one-pass reader really gives.
const ReaderCase readerCases[] = {
    { "every kind of value", R"({"s": "x", "i": 1, "d": 2.5, "t": true, "f": false, "n": null, "a": [], "o": {}})", true },
    { "int and int64 at the 31-bit edge", "[2147483647, 2147483648, -2147483647, -2147483648, 0, -0, 007]", true },
    { "64-bit edges", "[9223372036854775807, -9223372036854775807]", true },
    { "doubles", "[1.5, -0.0, 1e5, 1E-3, 0.1, 2.e3, 1.7976931348623157e308, 1e400, -1e-400, 3.14159265358979323846264338]", true },
    { "exponent without digits", "[1e, 1e+]", false },
    { "two points", "[1.5.3]", false },
    { "a point first", "[.5]", false },
    { "minus and blanks before a digit", "[- 4, -\t\r\n7.5]", true },
    { "minus before a form feed", "[-\f4]", false },
    { "escapes", R"(["\" \\ \/ \' \b \f \n \r \t \a \x \u00e9 \u20AC \uD83D\uDE00 \u0041"])", true },
    { "escaped zero", R"(["a\u0000b"])", false },
    { "short unicode escape", R"(["\u12"])", false },
    { "unicode escape with a letter past F", R"(["\u00G1"])", false },
    { "backslash before a multi-byte character", "[\"\\\xc3\xa9\"]", false },
    { "raw multi-byte text", "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\", \"\xed\xa0\x80\", \"\xf4\x90\x80\x80\"]", true },
    { "overlong three-byte letter", "[\"\xe0\x81\x81\"]", false },
    { "overlong zero", "[\"\xe0\x80\x80\"]", false },
    { "overlong four-byte letter", "[\"\xf0\x80\x81\x81\"]", false },
    { "raw control characters in a string", "[\"a\tb\nc\x01\"]", true },
    { "repeated property name keeps its place, last value wins", R"({"a": 1, "b": 2, "a": [3]})", true },
    { "one name in many objects, and an escaped name", R"([{"k": 1, "a\u0062": 2}, {"k": 3, "ab": 4}, {"k": 5}])", true },
    { "trailing commas", R"([1, {"a": 1,}, ])", false },
    { "text after the value", "{} x", false },
    { "a large number after the value", "{} 99999999999999999999", false },
    { "blanks after the value", "{\"a\": [1 ,2\v]}\r\n\t ", true },
    { "single quotes", R"(['a"b', 1])", false },
    { "a bare word", "[tru]", false },
    { "empty text", "", false },
    { "blank text", "  \n", false },
    { "a number alone", "5", false },
    { "no-break space after a number", "[1\xc2\xa0]", false },
    { "no-break space before a value", "[\xc2\xa0" "1]", false },
    { "unclosed array", "[1, 2", false },
    { "unclosed string", "[\"abc", false },
    { "missing colon", R"({"a" 1})", false },
    { "nesting at the limit", nestedArrays (64), true },
    { "nesting past the limit", nestedArrays (65), false },
    { "integer past 64 bits", "[9223372036854775808]", false },
    { "ten exponent digits", "[1.5e1234567890]", false },
    { "zero byte in a string", std::string ("[\"a\0b\"]", 7), false },
    { "broken UTF-8 in a string", "[\"\xc3\"]", false },
};

// Makes GoogleTest print the case's description instead of the raw bytes of the struct.
void PrintTo (const ReaderCase& c, std::ostream* os) { *os << c.what; }

class OutsideJsonReader : public ::testing::TestWithParam<ReaderCase>
{
};

/** What the kit gave before the one-pass reader: the check, then the framework. The String is made
    as fromUTF8 makes it, without its debug assertion, which refuses surrogates that the check lets by. */
juce::Result checkedFrameworkParse (const std::string& text, juce::var& result)
{
    // A problem found by the check ends the parse here with its message, and result keeps the
    // value it had.
    if (auto problem = utils::outsideJsonProblem (text); problem.isNotEmpty())
        return juce::Result::fail (problem);
    const auto* bytes = text.data();
    return juce::JSON::parse (juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + text.size())), result);
}
} // namespace

TEST_P (OutsideJsonReader, GivesWhatTheCheckedFrameworkParseGives)
{
    const auto& c = GetParam();
    // The marker value shows whether a declined read has written anything. A half-built value must
    // not leak out when the text goes on to the other path.
    juce::var oneAnswer ("untouched"), framework;
    const bool read = utils::outsidejson::OutsideJsonReader (c.text, utils::maxOutsideJsonNesting).read (oneAnswer);
    EXPECT_EQ (read, c.readInOnePass);
    if (! read)
    {
        EXPECT_EQ (oneAnswer.toString(), "untouched");
    }

    const auto expected = checkedFrameworkParse (c.text, framework);
    juce::var parsed;
    // The public entry point is held to the reference for every case, whichever path it took
    // inside.
    const auto result = utils::parseOutsideJson (c.text, parsed);
    EXPECT_EQ (result.wasOk(), expected.wasOk());
    EXPECT_EQ (result.getErrorMessage(), expected.getErrorMessage());
    // Compared after failures too, so both ways must also leave the same value behind when they
    // refuse a text.
    EXPECT_EQ (ov::test::jsonValueDifference (parsed, framework), "");
    if (read)
    {
        // When the one-pass reader took the text, its own value is checked directly, not just
        // through the public function.
        EXPECT_EQ (ov::test::jsonValueDifference (oneAnswer, framework), "");
    }
}

// Tests are named by index, as case0, case1 and so on, because the descriptions contain blanks,
// which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P (Table, OutsideJsonReader, ::testing::ValuesIn (readerCases),
                          [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (OutsideJsonReaderLimits, KeepsTheCallersNestingLimit)
{
    juce::var parsed;
    // The limit given by the caller is inclusive: with 3, three nested arrays are read and four
    // are declined. This differs from the kit's own limit used in the table, so a fixed limit
    // inside the reader would fail here.
    EXPECT_TRUE (utils::outsidejson::OutsideJsonReader (nestedArrays (3), 3).read (parsed));
    EXPECT_FALSE (utils::outsidejson::OutsideJsonReader (nestedArrays (4), 3).read (parsed));
}

TEST (OutsideJsonReaderMemory, KeepsNoSpareRoomInArrays)
{
    // The lists of a large score's notes, most of one element: spare room would be most of their memory.
    juce::var parsed;
    // The inner lists hold one, no and ten elements, and the outer one holds three, so the sizes
    // cover both sides of a reserve of eight.
    ASSERT_TRUE (utils::outsidejson::OutsideJsonReader (R"({"pots": [{"noteList": [{"pitch": 60}]}, {"noteList": []}, {"noteList": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]}]})",
                                                        utils::maxOutsideJsonNesting).read (parsed));
    const auto* pots = parsed["pots"].getArray();
    ASSERT_NE (pots, nullptr);
    // Starts with the outer array as its one entry; the loop then adds the noteList of each
    // element.
    std::vector<const juce::Array<juce::var>*> lists { pots };
    for (const auto& pot : *pots)
        lists.push_back (pot["noteList"].getArray());
    // The allocator may hand out a block up to its smallest chunk (32 bytes) larger than asked,
    // when the free block it finds is too small to split; the room for eight that the reader once
    // kept in every list lies far past that.
    constexpr size_t allocatorSlack = 32;
    for (const auto* list : lists)
    {
        ASSERT_NE (list, nullptr);
        // An empty list has no elements whose storage could be measured.
        if (! list->isEmpty())
        {
            // Asks the allocator how large the block really is. With a juce::var of 16 bytes, a
            // list of one element must stay below 16 + 32 = 48 bytes, while room for eight would
            // take 128 and fail. The cast is needed because the function takes a non-const
            // pointer; it does not change the elements.
            EXPECT_LT (malloc_usable_size (const_cast<juce::var*> (list->data())),
                       (size_t) list->size() * sizeof (juce::var) + allocatorSlack);
        }
    }
}
