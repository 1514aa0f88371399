/*
 * Builds a small score as a JUCE ValueTree for the bass line tests and reads the generated notes
 * back as plain structs. The constructor lays out the numbered bars and one staff, addChord then
 * hangs chord symbols under the staff bars, and notes() or pitches() are read after a generator
 * has run on the pair. ValueTree is a shared handle, so what is written through staff is also
 * visible inside score, and a copied BassSelection refers to the same trees.
 */
#pragma once

#include "products/brd/BrdIds.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>
#include <vector>

/** A walking-bass selection tree of one staff, built the way the fetch reply decodes. */
struct BassSelection
{
    struct Note
    {
        int bar, position, pitch, duration;
        juce::String info;

        /* Leaves info out, so expected notes can be written without a spelling, and a wrong
           spelling has to be checked separately. */
        bool operator== (const Note& o) const
        {
            return bar == o.bar && position == o.position && pitch == o.pitch && duration == o.duration;
        }
    };

    juce::ValueTree score { brd::ids::SCORE };
    juce::ValueTree staff { brd::ids::STAFF };

    explicit BassSelection (const std::vector<int>& barLengths)
    {
        using namespace brd::ids;
        juce::ValueTree bars (BAR_LIST), staffBars (STAFF_BAR_LIST), staves (STAFF_LIST);
        for (size_t i = 0; i < barLengths.size(); ++i)
        {
            /* Bars and staff bars are separate lists joined by barNumber, which counts from 1;
               only the BAR carries the length in ticks. */
            bars.appendChild (juce::ValueTree (BAR, { { length, barLengths[i] }, { barNumber, (int) i + 1 } }), nullptr);
            staffBars.appendChild (juce::ValueTree (STAFF_BAR, { { barNumber, (int) i + 1 } }), nullptr);
        }
        score.appendChild (bars, nullptr);
        staff.setProperty (staffNum, 1, nullptr);
        staff.appendChild (staffBars, nullptr);
        staves.appendChild (staff, nullptr);
        score.appendChild (staves, nullptr);
    }

    /** A chord symbol; the root defaults to the bass's pitch class in octave 3. */
    juce::ValueTree addChord (int bar, int ticks, int bass, const juce::String& pitches,
                              const juce::String& suffixes = "maj", int diatonicRoot = -1, int chromaticRoot = -1)
    {
        using namespace brd::ids;
        static const int positionFromC[12] { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
        /* A negative chromaticRoot replaces both root numbers, so a diatonicRoot passed without it
           is lost. */
        if (chromaticRoot < 0)
        {
            /* The double remainder keeps negative basses in range: -5 gives pitch class 7, so the
               root is 48 + 7 = 55 and its diatonic number 28 + 4 = 32. */
            chromaticRoot = 48 + ((bass % 12) + 12) % 12;
            diatonicRoot = 28 + positionFromC[chromaticRoot - 48];
        }
        /* The bar must be one the constructor made, from 1 up to the number of lengths. */
        auto staffBar = staff.getChildWithName (STAFF_BAR_LIST).getChildWithProperty (barNumber, bar);
        auto chord = juce::ValueTree (CHORD, { { name, "chord" },
                                               { chromaticBass, bass },
                                               { diatonicBass, 0 },
                                               { brd::ids::diatonicRoot, diatonicRoot },
                                               { brd::ids::chromaticRoot, chromaticRoot },
                                               { barId, bar },
                                               { brd::ids::pos, ticks },
                                               { pitchList, pitches },
                                               { suffixList, suffixes } });
        /* Chords stay in the order of the calls, not sorted by position, which lets tests choose
           which of several chords on a beat comes last. */
        staffBar.getOrCreateChildWithName (CHORD_LIST, nullptr).appendChild (chord, nullptr);
        return chord;
    }

    /** The staff's notes, staff bars in order. */
    std::vector<Note> notes() const
    {
        using namespace brd::ids;
        std::vector<Note> result;
        /* A staff bar without a NOTE_LIST yields an invalid tree, which iterates as empty, so
           silent bars add nothing. */
        for (const auto& staffBar : staff.getChildWithName (STAFF_BAR_LIST))
            for (const auto& n : staffBar.getChildWithName (NOTE_LIST))
                result.push_back ({ n[barNumber], n[position], n[pitch], n[duration], n[info].toString() });
        return result;
    }

    std::vector<int> pitches() const
    {
        std::vector<int> result;
        for (const auto& n : notes())
            result.push_back (n.pitch);
        return result;
    }
};
