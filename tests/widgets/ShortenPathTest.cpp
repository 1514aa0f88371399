/*
 * Checks how a path is cut down to a length limit for display, with one table row for each
 * expected result.
 */
#include "ui/ShortenPath.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
struct PathCase
{
    const char* path;
    int maxLength;
    const char* expected;

    friend std::ostream& operator<< (std::ostream& os, const PathCase& c)
    {
        return os << c.path << " / " << c.maxLength;
    }
};

class ShortenPath : public ::testing::TestWithParam<PathCase> {};

TEST_P (ShortenPath, ShortensForDisplay)
{
    EXPECT_EQ (shortenPath (GetParam().path, GetParam().maxLength), juce::String (GetParam().expected));
}

// Three forms are tried in turn: the whole path with forward slashes, then the first and last
// parts around dots, then a plain cut. The sample path has 26 characters and its middle form 15,
// so a limit of 14 leaves 11 characters plus three dots. The dots are never shortened, so a limit
// of 2 still returns three characters.
INSTANTIATE_TEST_SUITE_P (Cases, ShortenPath, ::testing::Values (
    PathCase { "", 10, "" },
    PathCase { "C:\\Users\\me\\Music\\song.wav", 40, "C:/Users/me/Music/song.wav" },   // fits: slashes only
    PathCase { "C:\\Users\\me\\Music\\song.wav", 26, "C:/Users/me/Music/song.wav" },   // exactly the limit
    PathCase { "C:\\Users\\me\\Music\\song.wav", 20, "C:/.../song.wav" },              // first and last parts
    PathCase { "C:\\Users\\me\\Music\\song.wav", 15, "C:/.../song.wav" },
    PathCase { "C:\\Users\\me\\Music\\song.wav", 14, "C:/Users/me..." },               // even that is too long
    PathCase { "C:\\Users\\me\\Music\\song.wav", 10, "C:/User..." },
    PathCase { "/home/me/a-very-long-file-name.wav", 20, "/home/me/a-very-l..." },     // empty first part kept
    PathCase { "/home/me/x.wav", 10, "/.../x.wav" },
    PathCase { "dir/sub/", 6, "dir..." },                                               // empty last part
    PathCase { "averyveryverylongname.wav", 12, "averyvery..." },                       // one part
    PathCase { "abcdef", 2, "..." }));                                                  // limit below the dots
} // namespace
