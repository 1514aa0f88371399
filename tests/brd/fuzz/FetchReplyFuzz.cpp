// libFuzzer entry: any text as the host's "fetch" reply, through what a press does with it: the
// decoder, the checks that refuse what cannot be filled, and, when they pass, the generator.
// Whatever the reply, the line stays inside its bars with at most one note per beat, and within
// the note cap; what a chord keeps of its lists stays within what a chord can mean.
#include "core/OutsideJson.h"
#include "products/brd/BassLineGenerator.h"
#include "products/brd/BrdCodec.h"
#include "products/brd/BrdIds.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Replies reach the product through the link's checked reading of outside JSON.
    juce::var reply;
    if (utils::parseOutsideJson (std::string_view (reinterpret_cast<const char*> (data), size), reply).failed())
        return 0;
    juce::ValueTree selection (brd::ids::SCORE);
    brd::decodeFetchResult (selection, reply);
    for (const auto& staffEntry : selection.getChildWithName (brd::ids::STAFF_LIST))
        for (const auto& staffBar : staffEntry.getChildWithName (brd::ids::STAFF_BAR_LIST))
            for (const auto& chord : staffBar.getChildWithName (brd::ids::CHORD_LIST))
                if (chord[brd::ids::pitchList].toString().length() > 12 * (brd::maxChordPitches + 1)
                    || chord[brd::ids::suffixList].toString().length() > 16 * 43)
                    __builtin_trap(); // a list kept longer than its bound
    const auto staff = selection.getChildWithName (brd::ids::STAFF_LIST).getChild (0);
    if (! staff.isValid() || brd::findSelectionProblem (selection, staff).isNotEmpty())
        return 0;
    juce::ValueTree options (brd::ids::STATE);
    brd::BassLineGenerator generator (options);
    generator.setRange (28, 55);
    generator.setRandomSource ([] { return 0.5f; });
    generator.generate (selection, staff);

    std::map<int, std::pair<long long, int>> bars; // number: start, length
    long long start = 0;
    for (const auto& bar : selection.getChildWithName (brd::ids::BAR_LIST))
    {
        bars.emplace ((int) bar[brd::ids::barNumber], std::pair<long long, int> { start, (int) bar[brd::ids::length] });
        start += (int) bar[brd::ids::length];
    }
    std::vector<std::pair<long long, long long>> spans;
    for (const auto& staffBar : staff.getChildWithName (brd::ids::STAFF_BAR_LIST))
        for (const auto& note : staffBar.getChildWithName (brd::ids::NOTE_LIST))
        {
            const auto bar = bars.find ((int) note[brd::ids::barNumber]);
            const int position = note[brd::ids::position], duration = note[brd::ids::duration];
            if (bar == bars.end() || position < 0 || duration < 1 || position + duration > bar->second.second)
                __builtin_trap();
            spans.emplace_back (bar->second.first + position, bar->second.first + position + duration);
        }
    if (spans.size() > (size_t) brd::maxBeats)
        __builtin_trap(); // past the note cap
    std::sort (spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            __builtin_trap(); // two notes sound at once
    return 0;
}
