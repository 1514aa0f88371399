#pragma once

#include "products/nvk/commands/CommandSpec.h"

#include <utility>
#include <vector>

// Special barlines and the staves the barlines run through.
namespace nvk
{
using StaffPair = std::pair<int, int>;

/** The 13 barline kinds, in their fixed order. */
const juce::StringArray& barlineKinds();

/** The context's barline groups as (top, bottom) pairs, sorted; entries without valid staves dropped. */
std::vector<StaffPair> barlineGroupPairs (const juce::var& context);
/** The pairs that span more than one staff. */
std::vector<StaffPair> joinedGroupPairs (const std::vector<StaffPair>& pairs);
/** The complete grouping after joining or separating staves from..to: every staff in one group. */
std::vector<StaffPair> rebuildBarlineGroups (const std::vector<StaffPair>& current, int staffCount, int from, int to, bool joined);

CommandSpec addSpecialBarline();
CommandSpec setBarlineGroup();
} // namespace nvk
