#pragma once

#include "products/brd/BrdIds.h"
#include "products/brd/ChordSuffixes.h"
#include "products/music/Interval.h"
#include "products/music/Key.h"
#include "products/music/Pitch.h"

/** Runs one text through every music text reader and what prints their results back. Shared by
    the fuzz target and the bounded random-input test; both only need it to return. */
inline size_t exerciseMusicTextReaders (const juce::String& text)
{
    size_t sink = 0;
    const auto pitch = Pitch::fromString (text);
    sink += (size_t) pitch.toString().length() + (size_t) pitch.getName().length();

    const auto interval = Interval::fromString (text);
    sink += (size_t) interval.toString().length() + (size_t) interval.getHostQualityCode().length();

    const auto key = Key::fromString (text.toStdString());
    sink += key.toString().size() + (size_t) key.getSignatureAccidentals().value_or (0);
    sink += (size_t) key.getLetterAlteration (text.substring (0, 1)).value_or (0);
    if (const auto relative = key.getRelative())
        sink += relative->toString().size();
    const auto tonic = Key::fromTonicName (text.toStdString(), text.length() % 3);
    if (const auto neighbour = tonic.sharpwardNeighbour())
        sink += neighbour->toString().size();

    sink += brd::suffixCodesFromText (text).size() + (size_t) brd::suffixCode (text);
    sink += (size_t) brd::suffixTextFromCodes (brd::suffixCodesFromText (text)).length();
    sink += brd::pitchListFromText (text).size();

    juce::ValueTree chord (brd::ids::CHORD);
    chord.setProperty (brd::ids::suffixList, text, nullptr);
    sink += brd::chordIntervalsFromSuffixes (chord).size();
    return sink;
}
