#pragma once

#include <vector>

namespace hostsim
{
struct SimScore;

/** Where a bar lies once laid out: 0-based page and system (systems counted through the score),
    and its part in a multirest. */
struct BarPlace
{
    enum Multirest { notInMultirest = 0, startsMultirest = 1, midMultirest = 2, endsMultirest = 3 };

    int page = 0;
    int system = 0;
    int multirest = notInMultirest;

    bool operator== (const BarPlace&) const = default;
};

/** The stand-in's page layout (assumed): systems and pages follow from the explicit breaks plus
    the score's defaults (bars per system, systems per page) or the score file's own layout. A
    multirest counts as one bar. A run of bars without notes becomes a multirest when multirests
    are shown; a gap, an ending break, a special barline or a system object in a bar splits it.

    Worked out lazily and kept: a change of breaks, gaps or settings redoes only the walk over the
    bars; a change of the music also looks again at which bars are empty. */
class ScoreLayout
{
public:
    const std::vector<BarPlace>& places (const SimScore& score);
    int pageCount (const SimScore& score);
    /** The first bar of each system, page by page (what the score dump shows). */
    std::vector<std::vector<int>> systemStarts (const SimScore& score);

private:
    struct BarMusic
    {
        bool quiet = true;        // no notes on any staff
        bool marked = false;      // a system object (signature, text, barline) in the bar
        bool endsSpecial = false; // a special barline ends the bar
    };

    void scanMusic (const SimScore& score);
    void walk (const SimScore& score);
    bool joinsRun (const SimScore& score, int barIndex) const;

    long long musicSeen = -1, formatSeen = -1;
    std::vector<BarMusic> music;
    std::vector<BarPlace> laidOut;
};
} // namespace hostsim
