#include "MusicTextReaders.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
/** Texts built mostly from the readers' own alphabet, so that the paths past the first
    character are reached, with arbitrary code points mixed in. */
juce::String randomText (std::mt19937& rng)
{
    static const juce::String alphabet = "ABCDEFGHabcmj#b-+_,0123456789 MinorMajPerDimAugUnd/sdx\t";
    std::uniform_int_distribution<int> length (0, 24), choice (0, 9), index (0, alphabet.length() - 1),
        codePoint (1, 0x10ffff);
    juce::String text;
    for (int i = length (rng); i > 0; --i)
    {
        auto c = (juce::juce_wchar) (choice (rng) == 0 ? codePoint (rng) : alphabet[index (rng)]);
        if (c >= 0xd800 && c <= 0xdfff)
            c = '?';
        text += juce::String::charToString (c);
    }
    return text;
}

TEST (MusicTextReaders, RandomInputNeverFails)
{
    std::mt19937 rng (30);
    size_t sink = 0;
    for (int i = 0; i < 20000; ++i)
        sink += exerciseMusicTextReaders (randomText (rng));
    for (const auto* edge : { "", "-", "_", ",", "#########", "bbbbbbbbbb", "C-2147483648", "C99999999999999",
                              "Per-99999999999", "Maj2147483647", "-Aug99999999999", "Cbbb-99999999999", "_Minor", "\xc3\xa9_Minor", ",,,,", "G#_Major", "Db_Minor" })
        sink += exerciseMusicTextReaders (juce::String::fromUTF8 (edge));
    EXPECT_GT (sink, 0u);
}
} // namespace
