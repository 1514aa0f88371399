#pragma once

#include "hostsim/session/HostSession.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A strict simulated host holding the companion and the MIDI transfer plug-in, both written by
    the kit's own installer into a temporary HOME, with tests/dvk/scores/quartet.json open. */
class DravikHost : public ::testing::Test
{
protected:
    DravikHost();

    /** A request as the kit sends it, through the companion's callMethod; the routine's result. */
    juce::var request (const juce::String& method, const juce::var& arg);
    /** Opens the quartet with the selection given as the score file's "selection" object (void: none). */
    void openQuartet (const juce::var& selection);

    /** A staff's notes in the score dump, as "bar@position+duration:pitches voice", "~" after a tied pitch. */
    juce::StringArray notesOf (int staff) const;

    ScopedTempHome home;
    hostsim::HostSession host;
};
} // namespace ov::test
