/*
 * Applies one validated interval to notes, key signatures and chord symbols, leaving the interval
 * arithmetic to Spelling. An instance comes from make(), so the move methods can rely on a checked
 * degree and code. Ids that a method cannot use are passed over.
 */
#include "hostsim/score/Transposition.h"

#include "hostsim/score/ChordNames.h"
#include "hostsim/score/Spelling.h"

#include <cmath>
#include <set>

namespace hostsim
{
namespace
{
juce::String chordNoteName (SpelledPitch p)
{
    // The second modulo keeps negative steps in 0..6: -1 gives 6, which is B.
    const int step = ((p.diatonic % 7) + 7) % 7;
    const int alteration = p.alteration();
    return juce::String::charToString ("CDEFGAB"[step]) + juce::String::repeatedString (alteration < 0 ? "b" : "#", std::abs (alteration));
}
} // namespace

std::optional<Transposition> Transposition::make (std::optional<double> degree, std::optional<double> code, bool keepDoubleAccidentals)
{
    if (! degree || ! code || std::abs (*degree) > maxDegree || *code != std::floor (*code)
        || *code < Spelling::minorOrDiminished || *code > Spelling::augmented)
        return std::nullopt;
    return Transposition (std::llround (*degree), static_cast<int> (*code), keepDoubleAccidentals);
}

bool Transposition::moveNotes (SimScore& score, const std::vector<int>& ids) const
{
    // A set, so that a note listed both alone and through its chord is moved once.
    std::set<int> noteIds;
    for (auto id : ids)
    {
        // A note's id finds its chord as an object too: a single note is asked first.
        if (score.note (id) != nullptr)
            noteIds.insert (id);
        else if (auto* o = score.object (id); o != nullptr && o->isNoteRest())
            for (auto& n : o->notes)
                noteIds.insert (n.id);
    }
    const int maxAlteration = keepDouble ? Spelling::maxWrittenAlteration : 1;
    // Results are collected first and written only after every note has succeeded; writing in the
    // first loop would leave a half-moved selection on failure.
    std::vector<std::pair<SimNote*, SpelledPitch>> moves;
    for (auto id : noteIds)
    {
        auto* note = score.note (id);
        const auto moved = Spelling::transposed ({ note->diatonicPitch, note->pitch }, degree, code, maxAlteration);
        if (! moved)
            return false;
        moves.emplace_back (note, *moved);
    }
    for (auto& [note, p] : moves)
    {
        note->pitch = p.midi;
        note->diatonicPitch = p.diatonic;
    }
    return true;
}

void Transposition::moveKeys (SimScore& score, const std::vector<int>& ids) const
{
    // A key without a transposed form keeps its sharps.
    for (auto id : ids)
        if (auto* o = score.object (id); o != nullptr && o->type == "KeySignature")
            o->sharps = Spelling::transposedKey (o->sharps, degree, code).value_or (o->sharps);
}

void Transposition::moveChordSymbols (SimScore& score, const std::vector<int>& ids) const
{
    for (auto id : ids)
        if (auto* o = score.object (id); o != nullptr && o->type == "GuitarFrame")
        {
            const auto& name = o->chord.name;
            // The root is a letter with an optional accidental: "C#m7/G#" splits into "C#" and
            // "m7/G#".
            const int rootLength = name.length() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
            auto rest = name.substring (rootLength);
            // A slash ends the suffix only where the suffix is not one with a slash (6/9).
            const int slash = ChordNames::suffixes().contains (rest) ? -1 : rest.lastIndexOfChar ('/');
            const auto root = Spelling::transposed ({ o->chord.diatonicRoot, o->chord.chromaticRoot }, degree, code, 1);
            const auto bass = Spelling::transposed ({ o->chord.diatonicBass, o->chord.chromaticBass }, degree, code, 1);
            if (! root || ! bass)
                continue;
            // Only the text after the slash is replaced, so "m7/" stays in front of the new bass.
            if (slash >= 0)
                rest = rest.substring (0, slash + 1) + chordNoteName (*bass);
            // The new name is parsed again so the chord's other fields agree with it; if it does
            // not parse, the old symbol stays whole. The parsed chord knows nothing of the old
            // one's visible components, so they are carried over.
            if (auto moved = ChordNames::parse (chordNoteName (*root) + rest))
            {
                moved->visibleComponents = o->chord.visibleComponents;
                o->chord = *moved;
            }
        }
}
} // namespace hostsim
