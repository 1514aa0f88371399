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
    // Every getter of what was parsed, and the two combined: the numbers derived from a parsed
    // value must stay within their type whatever the text held.
    const auto pitch = Pitch::fromString (text);
    sink += (size_t) pitch.toString().length() + (size_t) pitch.getName().length() + (size_t) pitch.getLetter().length();
    sink += (size_t) pitch.getMidiNumber() + (size_t) pitch.getDiatonicNumber() + (size_t) pitch.getAccidentalString().length();
    sink += (size_t) pitch.getStep() + (size_t) pitch.getOctave() + (size_t) pitch.getAlteration();

    const auto interval = Interval::fromString (text);
    sink += (size_t) interval.toString().length() + (size_t) interval.getHostQualityCode().length();
    sink += (size_t) interval.getNumber() + (size_t) interval.getQuality() + (size_t) interval.getSemitones() + (size_t) interval.getSteps();
    sink += (size_t) interval.normalized().getSemitones();
    const auto moved = pitch.transposed (interval);
    sink += (size_t) moved.getMidiNumber() + (size_t) Interval::between (pitch, moved).getSemitones();
    sink += (size_t) Interval::betweenWithinOctave (pitch, moved, text.length() % 2 == 0).getSemitones();

    const auto key = Key::fromString (text.toStdString());
    sink += key.toString().size() + (size_t) key.getSignatureAccidentals().value_or (0);
    sink += (size_t) key.getLetterAlteration (text.substring (0, 1)).value_or (0);
    if (const auto relative = key.getRelative())
        sink += relative->toString().size();
    if (const auto hostKey = Key::fromHostText (text, text.length() % 3))
        sink += hostKey->toString().size();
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
