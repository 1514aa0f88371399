/*
 * Checks how version text is split into three numbers and turned back into display text, for the
 * program's own version and for incomplete or odd input.
 */
#include <gtest/gtest.h>

#include "core/AppInfo.h"

TEST (AppInfo, NameAndVersion)
{
    EXPECT_EQ (appinfo::getAppNameAndVersion(), "Orvanta Tools 2026.10.15");
    int major = 0, minor = 0, patch = 0;
    appinfo::parseVersion (major, minor, patch);
    EXPECT_EQ (major, 2026);
    EXPECT_EQ (minor, 10);
    EXPECT_EQ (patch, 15);
}

TEST (AppInfo, DisplayVersionTable)
{
    // A missing or non-numeric part counts as 0, and a zero patch is dropped from the display: "
    // 3.04.x" gives 3, 4, 0 and shows "3.4".
    struct Case { const char* version; const char* display; int major, minor, patch; };
    const Case cases[] = {
        { "2026.10.15", "2026.10.15", 2026, 10, 15 },
        { "2026.10.0", "2026.10", 2026, 10, 0 },
        { "2026.10", "2026.10", 2026, 10, 0 },
        { "7", "7.0", 7, 0, 0 },
        { " 3.04.x", "3.4", 3, 4, 0 },
        { "", "0.0", 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // Starting at -1 exposes a part left unset where 0 is expected.
        int major = -1, minor = -1, patch = -1;
        appinfo::parseVersionText (c.version, major, minor, patch);
        EXPECT_EQ (major, c.major) << c.version;
        EXPECT_EQ (minor, c.minor) << c.version;
        EXPECT_EQ (patch, c.patch) << c.version;
        EXPECT_EQ (appinfo::displayVersionOf (c.version), juce::String (c.display)) << c.version;
    }
}
