/*
 * Works out which page, system and multirest each bar of a score falls in, and caches the answer.
 * A request first compares the score's version counters with those last seen. If the music moved,
 * the bars are scanned for what matters to multirests; if the music or the format moved, the bars
 * are then walked in order to place them. Page count and system starts are both read off those
 * placed bars.
 */
#include "hostsim/score/ScoreLayout.h"

#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/SimScore.h"

namespace hostsim
{
const std::vector<BarPlace>& ScoreLayout::places (const SimScore& score)
{
    // The size test also catches a bar count that differs from the last scan, since the walk
    // indexes the scan by bar.
    const bool musicMoved = musicSeen != score.musicVersion() || music.size() != static_cast<size_t> (score.barCount());
    if (musicMoved)
        scanMusic (score);
    // New music forces a walk even when the format stands still, because multirests change how
    // many bars fit.
    if (musicMoved || formatSeen != score.formatVersion())
        walk (score);
    return laidOut;
}

int ScoreLayout::pageCount (const SimScore& score)
{
    auto& bars = places (score);
    // Pages count from 0, and a score without bars still has one page.
    return bars.empty() ? 1 : bars.back().page + 1;
}

std::vector<std::vector<int>> ScoreLayout::systemStarts (const SimScore& score)
{
    std::vector<std::vector<int>> pages;
    auto& bars = places (score);
    for (size_t i = 0; i < bars.size(); ++i)
    {
        if (i == 0 || bars[i].page != bars[i - 1].page)
            pages.emplace_back();
        // Systems number on through the whole score, and a page only turns where a system ends, so
        // each page's list gets at least one start. The starts are 1-based bar numbers.
        if (i == 0 || bars[i].system != bars[i - 1].system)
            pages.back().push_back (static_cast<int> (i) + 1);
    }
    return pages;
}

void ScoreLayout::scanMusic (const SimScore& score)
{
    music.assign (static_cast<size_t> (score.barCount()), BarMusic {});
    for (size_t b = 0; b < music.size(); ++b)
    {
        for (auto& o : score.systemStaff.bars[b].objects)
        {
            music[b].marked = music[b].marked || ! ScoreFile::isLineType (o.type);
            music[b].endsSpecial = music[b].endsSpecial || (o.type == "SpecialBarline" && o.position > 0);
        }
        // Rests leave a bar quiet; one object with notes in any staff ends that.
        for (auto& staff : score.staves)
            for (auto& o : staff.bars[b].objects)
                music[b].quiet = music[b].quiet && o.notes.empty();
    }
    musicSeen = score.musicVersion();
}

bool ScoreLayout::joinsRun (const SimScore& score, int i) const
{
    // Bar i (0-based) continues the multirest of bar i - 1.
    if (i == 0 || ! score.layoutSettings.showMultiRests)
        return false;
    auto& before = music[static_cast<size_t> (i - 1)];
    auto& bar = music[static_cast<size_t> (i)];
    // Formats go by 1-based number, so i + 1 is this bar and i the one before.
    const auto& format = score.barFormat (i + 1);
    const int previousBreak = score.barFormat (i).breakType;
    return before.quiet && bar.quiet && ! bar.marked && ! before.endsSpecial && format.gapBefore == 0
        && previousBreak != breaks::endOfSystem && previousBreak != breaks::endOfPage
        && ! (score.layoutSettings.explicitLayout && (format.startsSystem || format.startsPage));
}

void ScoreLayout::walk (const SimScore& score)
{
    const auto& settings = score.layoutSettings;
    const int count = score.barCount();
    laidOut.assign (static_cast<size_t> (count), BarPlace {});
    int page = 0, system = 0, units = 0, systemsOnPage = 0;
    bool joinsNext = false;
    for (int i = 0; i < count; ++i)
    {
        const bool joinsPrevious = joinsNext;
        joinsNext = i + 1 < count && joinsRun (score, i + 1);
        const int multirest = joinsPrevious ? (joinsNext ? BarPlace::midMultirest : BarPlace::endsMultirest)
                                            : (joinsNext ? BarPlace::startsMultirest : BarPlace::notInMultirest);
        laidOut[static_cast<size_t> (i)] = { page, system, multirest };
        units += joinsPrevious ? 0 : 1; // a multirest takes the room of one bar
        // Breaks are weighed only at the end of a run, and the last bar opens no empty system or
        // page after it.
        if (joinsNext || i + 1 == count)
            continue;
        const int breakType = score.barFormat (i + 1).breakType;
        const auto& next = score.barFormat (i + 2);
        // With 4 bars per system, bar 1, a multirest over 2 to 5, then 6 and 7 make 4 units, so
        // the system ends after bar 7.
        const bool naturalSystemEnd = settings.explicitLayout ? next.startsSystem || next.startsPage : units >= settings.barsPerSystem;
        const bool naturalPageEnd = settings.explicitLayout ? next.startsPage : systemsOnPage + 1 >= settings.systemsPerPage;
        const bool endsSystem = breakType == breaks::endOfSystem || breakType == breaks::endOfPage
                             || (breakType != breaks::middleOfSystem && naturalSystemEnd);
        if (! endsSystem)
            continue;
        // A page held open by middleOfPage ends at the next system end that allows it, as the
        // count keeps growing: with 2 per page, 3 >= 2.
        const bool endsPage = breakType == breaks::endOfPage || (breakType != breaks::middleOfPage && naturalPageEnd);
        ++system;
        units = 0;
        ++systemsOnPage;
        if (endsPage)
        {
            ++page;
            systemsOnPage = 0;
        }
    }
    formatSeen = score.formatVersion();
}
} // namespace hostsim
