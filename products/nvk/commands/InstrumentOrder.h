#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The order of the instruments as the kit predicts it: the host can only move an instrument one
// place at a time, so the kit works out the index it must reach, replaying earlier commands of
// the batch on its own copy of the order.
namespace nvk
{
/** One instrument in the order. */
struct InstrumentOrderEntry
{
    int topStaff = 0;   // as the context gives it; 0 for an instrument an earlier command adds
    int staves = 0;     // ossias included
    int addedBelow = 0; // top staff of the instrument an earlier command adds it below, else 0
};

using InstrumentOrder = std::vector<InstrumentOrderEntry>;

/** The instruments of the context's staff list, top of the score first. */
InstrumentOrder instrumentOrder (const juce::var& context);
/** The index of the instrument holding the staff, or -1. */
int indexOfInstrument (const InstrumentOrder& order, const juce::var& context, int staffNum);
/** Takes the entry at from out and inserts it at to of the shortened list. */
void moveOrderEntry (InstrumentOrder& order, int from, int to);
/** The staff number the instrument at the index has in a score laid out in this order. */
int topStaffAt (const InstrumentOrder& order, int index);
} // namespace nvk
