#include "hostsim/score/Spelling.h"

#include <algorithm>
#include <cstdlib>

namespace hostsim
{
namespace
{
constexpr int spellingNaturals[7] = { 0, 2, 4, 5, 7, 9, 11 }; // C D E F G A B
constexpr int spellingFifths[7] = { 0, 2, 4, -1, 1, 3, 5 };   // places on the circle of fifths from C

long long spellingFloorDiv (long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int spellingFloorMod7 (long long a) { return static_cast<int> (a - 7 * spellingFloorDiv (a, 7)); }

/** Semitones of the major or perfect interval of this number (sign kept). */
long long spellingReferenceSemitones (long long number)
{
    const long long size = std::llabs (number) - 1;
    const long long span = 12 * (size / 7) + spellingNaturals[size % 7];
    return number < 0 ? -span : span;
}

/** The code of an interval of this number whose size differs from its reference by `diff`: only
    one that moves a note by that size, so a diminished second, third, sixth or seventh has none
    (code 4 on a second moves a minor second). */
std::optional<int> spellingCodeFor (long long diff)
{
    if (diff == -1)
        return Spelling::minorOrDiminished;
    if (diff == 0)
        return Spelling::majorOrPerfect;
    if (diff == 1)
        return Spelling::augmented;
    return std::nullopt;
}

SpelledPitch spellingAtOctaveZero (const Spelling::NameStart& n) { return { n.step, Spelling::naturalMidi (n.step) + n.alteration }; }
} // namespace

int SpelledPitch::alteration() const { return midi - Spelling::naturalMidi (diatonic); }

int Spelling::naturalMidi (int diatonic)
{
    return static_cast<int> (12 * spellingFloorDiv (diatonic, 7)) + spellingNaturals[spellingFloorMod7 (diatonic)];
}

std::optional<long long> Spelling::semitones (long long degree, int code)
{
    if (code < minorOrDiminished || code > augmented)
        return std::nullopt;
    const long long number = degree >= 0 ? degree + 1 : degree - 1;
    // Minor and diminished-perfect both lie one semitone below the reference; augmented one above.
    const long long quality = code - majorOrPerfect;
    return number > 0 ? spellingReferenceSemitones (number) + quality : spellingReferenceSemitones (number) - quality;
}

std::optional<SpelledPitch> Spelling::transposed (SpelledPitch p, long long degree, int code, int maxAlteration)
{
    const auto span = semitones (degree, code);
    if (! span)
        return std::nullopt;
    const long long midi = p.midi + *span;
    const long long diatonic = p.diatonic + degree;
    if (midi < 0 || midi > 127 || std::llabs (diatonic - p.diatonic) > 200)
        return std::nullopt;
    const auto result = respelled ({ static_cast<int> (diatonic), static_cast<int> (midi) }, maxAlteration);
    if (result.diatonic < 0 || result.diatonic > maxDiatonic)
        return std::nullopt;
    return result;
}

SpelledPitch Spelling::respelled (SpelledPitch p, int maxAlteration)
{
    while (p.alteration() > maxAlteration)
        ++p.diatonic;
    while (p.alteration() < -maxAlteration)
        --p.diatonic;
    return p;
}

SpelledPitch Spelling::inKey (int midi, int keySharps, bool major)
{
    const int sharps = std::clamp (keySharps, -7, 7);
    // The note at a place of the circle of fifths (C 0, G 1, F -1, F# 6 ...), when it sounds `midi`.
    const auto atPlace = [midi] (int place) -> std::optional<SpelledPitch>
    {
        const int step = spellingFloorMod7 (4 * place); // a fifth is four steps up
        const int alteration = (place - spellingFifths[step]) / 7;
        const long long fromNatural = midi - alteration - spellingNaturals[step];
        if (fromNatural - 12 * spellingFloorDiv (fromNatural, 12) != 0)
            return std::nullopt;
        return SpelledPitch { static_cast<int> (7 * spellingFloorDiv (fromNatural, 12)) + step, midi };
    };
    // A key of k sharps holds the places k - 1 .. k + 5; a minor key's raised seventh lies seven
    // places above its seventh (k + 1).
    for (int place = sharps - 1; place <= sharps + 5; ++place)
        if (auto p = atPlace (place))
            return *p;
    if (! major)
        if (auto p = atPlace (sharps + 8))
            return *p;
    static constexpr int sharpSteps[12] = { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    static constexpr int flatSteps[12] = { 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6 };
    const auto octave = spellingFloorDiv (midi, 12);
    const auto pitchClass = static_cast<int> (midi - 12 * octave);
    return { static_cast<int> (7 * octave) + (sharps < 0 ? flatSteps : sharpSteps)[pitchClass], midi };
}

std::optional<Spelling::NameStart> Spelling::readNameStart (const juce::String& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const int step = juce::String ("CDEFGAB").indexOfChar (text[0]);
    if (step < 0)
        return std::nullopt;
    int sharps = 0, flats = 0;
    for (int i = 1; i < text.length() && sharps + flats <= 3; ++i)
    {
        const auto c = text[i];
        if (c == '#' || c == 'x')
            sharps += c == '#' ? 1 : 2;
        else if (c == 'b')
            ++flats;
        else
            break;
    }
    if ((sharps > 0 && flats > 0) || sharps + flats > 3)
        return std::nullopt;
    return NameStart { step, sharps - flats };
}

std::optional<Spelling::Between> Spelling::between (const juce::String& fromName, const juce::String& toName, bool upward)
{
    const auto a = readNameStart (fromName), b = readNameStart (toName);
    if (! a || ! b)
        return std::nullopt;
    const auto from = spellingAtOctaveZero (*a);
    auto to = spellingAtOctaveZero (*b);
    // The other name lies on the wrong side when it sounds there, or sounds the same with its
    // letter there (C down to Dbb is a seventh, not a second up).
    const int sound = to.midi - from.midi, letters = to.diatonic - from.diatonic;
    if (upward ? (sound < 0 || (sound == 0 && letters < 0)) : (sound > 0 || (sound == 0 && letters > 0)))
        to = { to.diatonic + (upward ? 7 : -7), to.midi + (upward ? 12 : -12) };
    const int steps = to.diatonic - from.diatonic;
    const long long number = steps >= 0 ? steps + 1 : steps - 1;
    // A unison carries no direction of its own, so its quality follows the signed difference:
    // C# down to C is a diminished unison, which moves a note down.
    const long long size = steps == 0 ? to.midi - from.midi : std::llabs (to.midi - from.midi);
    return Between { steps, spellingCodeFor (size - std::llabs (spellingReferenceSemitones (number))) };
}

std::optional<int> Spelling::transposedKey (int sharps, long long degree, int code)
{
    const auto span = semitones (degree, code);
    if (! span)
        return std::nullopt;
    // The tonic moves like C does: by the places on the circle of fifths of C's transposition.
    const long long diatonic = 35 + degree;
    const long long alteration = 60 + *span - (12 * spellingFloorDiv (diatonic, 7) + spellingNaturals[spellingFloorMod7 (diatonic)]);
    long long result = sharps + spellingFifths[spellingFloorMod7 (diatonic)] + 7 * alteration;
    while (result > 7)
        result -= 12;
    while (result < -7)
        result += 12;
    return static_cast<int> (result);
}
} // namespace hostsim
