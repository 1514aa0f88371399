#pragma once

#include "products/nvk/commands/InstrumentOrder.h"

#include <juce_core/juce_core.h>

namespace nvk
{
/** The normalised commands of one batch accepted so far, in the model's order, with what later
    commands of the batch ask of them kept up to date as each one joins: a command then checks
    itself against the earlier ones without replaying them, so a batch is checked in time
    proportional to its length. */
class AcceptedCommands
{
public:
    /** An empty batch for the score the context describes. */
    explicit AcceptedCommands (const juce::var& context);

    void add (const juce::var& command);
    const juce::Array<juce::var>& getCommands() const noexcept { return commands; }
    int size() const noexcept { return commands.size(); }

    /** The instruments in the order the batch's moves so far leave them (the host makes each move
        before the next command runs). */
    const InstrumentOrder& getOrderAfterMoves() const noexcept { return movedOrder; }
    /** The instruments with the batch's new instruments so far that have a position in their
        places (as an entry of top staff 0). */
    const InstrumentOrder& getOrderWithAdditions() const noexcept { return addedOrder; }
    /** False once an addition without a position, an ensemble or a removal has left the order of
        the instruments unknown. */
    bool isOrderWithAdditionsKnown() const noexcept { return additionsKnown; }
    /** Whether a command so far selects a passage or objects. */
    bool selectsFirst() const noexcept { return selects; }

private:
    juce::Array<juce::var> commands;
    InstrumentOrder movedOrder, addedOrder;
    bool additionsKnown = true, selects = false;
};
} // namespace nvk
