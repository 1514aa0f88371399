#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace hostsim
{
/** One instrument type of the stand-in's own table: the types tests and the demo create. */
struct SimInstrumentType
{
    const char* styleId;
    const char* fullName;
    const char* shortName;
    int staves;
    const char* clef;      // of the top staff
    const char* lowerClef; // of the other staves
    int diatonicTransposition, chromaticTransposition; // sounding minus written
    int category;          // 0 pitched, 1 unpitched percussion
    bool usesKeySignatures;
    int familyRank;        // traditional score order, top to bottom
};

/** The instrument-type table and the score-order rule built on it. */
class InstrumentTypes
{
public:
    /** The type an ossia shows outside its bars (and switches to). */
    static constexpr const char* hiddenStyleId = "instrument.other.none.hidden";
    static constexpr int percussionCategory = 1;

    static const std::vector<SimInstrumentType>& all();
    /** Null for a style id the table does not hold. */
    static const SimInstrumentType* find (const juce::String& styleId);
    /** Where an instrument of this style sorts in score order; a style id the table does not hold
        sorts by its family ("instrument.wind." ...), one of no known family last. */
    static int familyRank (const juce::String& styleId);
};
} // namespace hostsim
