#pragma once

#include "products/hvr/HvrState.h"
#include "products/hvr/StaffTarget.h"

#include <optional>
#include <vector>

/** The two payloads of applying a signature: the question ("preApply") and, from the host's
    answer, every staff's own signature and offsets ("apply"). */
namespace hvr
{
/** {"applyTarget": "AllStaves" | "SelectedStaves"}. */
juce::var buildPreApplyPayload (const State& state);

/** The staves of a "preApply" reply that show key signatures, in the host's order; nothing when
    the reply is no object or has no staff list. */
std::optional<std::vector<StaffTarget>> staffTargetsFrom (const juce::var& reply);

/** Gives each staff its signature (transposed, or the drawn one for whole octaves) and offsets. */
void layOutStaff (StaffTarget& staff, const juce::ValueTree& concertLayout);

/** The "apply" payload for a "preApply" reply; void when the reply says to stop. Each accidental a
    staff's signature cannot hold is added to notWritten, when given, as one line naming the
    staff, the letter and what it would need. */
juce::var buildApplyPayload (const State& state, const juce::var& reply, juce::StringArray* notWritten = nullptr);
} // namespace hvr
