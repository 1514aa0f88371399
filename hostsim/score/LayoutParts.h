#pragma once

#include <vector>

namespace hostsim
{
/** Break after a bar (Bar.BreakType). The host's numbers are not documented; these are the
    stand-in's (assumed): a plug-in writing 1, 2 or 4 means middle of system, end of system and end
    of page, and Default is "no explicit break". */
namespace breaks
{
constexpr int none = 0;           // Default: the layout decides
constexpr int middleOfSystem = 1; // the next bar stays on this system
constexpr int endOfSystem = 2;    // EndOfSystem and EndOfSystemOrPage
constexpr int middleOfPage = 3;   // systems may end, the page may not
constexpr int endOfPage = 4;
constexpr int highest = endOfPage;
} // namespace breaks

/** What the system staff's bar carries for the layout. */
struct SimBarFormat
{
    int breakType = breaks::none;
    int gapBefore = 0;
    // A bar-number change: the bar prints this number and the bars after it count on (0: none).
    int numberFrom = 0;
    // The file's own layout (an engraved score): the bar starts a system or a page there.
    bool startsSystem = false, startsPage = false;

    bool operator== (const SimBarFormat&) const = default;
};

/** Staves whose barlines are joined, top to bottom (numbers from 1). */
struct SimBarlineGroup
{
    int id = 0;
    int top = 1, bottom = 1;

    bool operator== (const SimBarlineGroup& o) const { return top == o.top && bottom == o.bottom; }
};

/** Score-wide layout settings and barline groups. */
struct SimLayoutSettings
{
    int barsPerSystem = 4;
    int systemsPerPage = 3;
    bool showMultiRests = false;
    bool explicitLayout = false; // the bars' startsSystem / startsPage flags replace the two defaults
    double spacesBetweenStaves = 4.5;
    std::vector<SimBarlineGroup> barlineGroups; // ordered by top staff, never overlapping
    int nextGroupId = 1;

    bool operator== (const SimLayoutSettings& o) const
    {
        return barsPerSystem == o.barsPerSystem && systemsPerPage == o.systemsPerPage && showMultiRests == o.showMultiRests
            && explicitLayout == o.explicitLayout && spacesBetweenStaves == o.spacesBetweenStaves
            && barlineGroups == o.barlineGroups;
    }
};
} // namespace hostsim
