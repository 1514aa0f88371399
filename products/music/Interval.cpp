/*
 * Models a musical interval as a signed number plus a quality and converts it to and from
 * semitones, steps, text and pairs of pitches. The sign of the number is the direction, and its
 * size counts from 1, so a third is 3 and spans two steps. Semitones are the perfect or major size
 * for that number plus an offset for the quality, and finding a quality from semitones reverses
 * that sum. Numbers 1, 4 and 5, and their octave repeats, take Per; the rest take Maj or Min.
 */
#include "products/music/Interval.h"

#include "products/music/Pitch.h"
#include "products/music/LeadingInteger.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{
// Semitones of the perfect or major interval, indexed by simple number minus 1.
constexpr std::array<int, 7> referenceOfSimple { 0, 2, 4, 5, 7, 9, 11 };
// Indexed by the quality constants, so the order here must follow their values.
constexpr std::array<const char*, 6> qualityNames { "Und", "Per", "Maj", "Min", "Dim", "Aug" };
} // namespace

Interval::Interval (int n) : number (n) {}

Interval::Interval (int n, int q) : number (n)
{
    // Goes through setQuality so that a quality unfit for the number is adjusted here too.
    setQuality (q);
}

int Interval::simpleNumber (int n)
{
    // Folds octaves away and drops the direction: 8 gives 1, 9 gives 2 and -10 gives 3.
    return n == 0 ? 0 : ((std::abs (n) - 1) % 7) + 1;
}

bool Interval::isPerfectClass (int n)
{
    const auto s = simpleNumber (n);
    return s == 1 || s == 4 || s == 5;
}

int Interval::referenceSemitones (int n)
{
    if (n == 0)
        return 0;
    const auto magnitude = std::abs (n) - 1;
    // For 10 the magnitude is 9: one octave of 12 plus entry 2, which is 4, makes 16. For -10 the
    // result is -16.
    const auto semitones = 12 * (magnitude / 7) + referenceOfSimple[(size_t) (magnitude % 7)];
    return n > 0 ? semitones : -semitones;
}

int Interval::qualityOffset (int n, int q)
{
    int offset = 0;
    if (isPerfectClass (n))
        offset = q == Dim ? -1 : q == Aug ? 1 : 0;
    else
        offset = q == Min ? -1 : q == Dim ? -2 : q == Aug ? 1 : 0;
    // The offset follows the direction, so Min always shrinks the interval: -3 has reference -4
    // and offset 1, giving -3 semitones.
    return n > 0 ? offset : -offset;
}

int Interval::qualityFromSemitones (int n, int semitones)
{
    // Expects the size in semitones without direction. For number 3 and 3 semitones the difference
    // is -1, so Min; for 5 and 6 it is also -1, but Dim. Differences not listed give Und.
    const auto diff = semitones - std::abs (referenceSemitones (n));
    if (isPerfectClass (n))
        return diff == -1 ? Dim : diff == 0 ? Per : diff == 1 ? Aug : Und;
    return diff == -2 ? Dim : diff == -1 ? Min : diff == 0 ? Maj : diff == 1 ? Aug : Und;
}

int Interval::qualityFromName (const juce::String& name)
{
    for (int q = Per; q <= Aug; ++q)
        if (name == qualityNames[(size_t) q])
            return q;
    return Und;
}

juce::String Interval::qualityName (int q)
{
    return q >= 0 && q < (int) qualityNames.size() ? qualityNames[(size_t) q] : qualityNames[Und];
}

void Interval::setQuality (int q)
{
    // Keeps the quality in line with the number's class: Maj or Min on a fifth becomes Per, and
    // Per on a third becomes Maj. Dim, Aug and Und pass unchanged.
    if (isPerfectClass (number) && (q == Maj || q == Min))
        q = Per;
    else if (! isPerfectClass (number) && q == Per)
        q = Maj;
    quality = q;
}

int Interval::getSemitones() const
{
    return referenceSemitones (number) + qualityOffset (number, quality);
}

int Interval::getSteps() const
{
    return number > 0 ? number - 1 : number < 0 ? number + 1 : 0;
}

int Interval::numberFromSteps (int steps)
{
    // The inverse of getSteps, except that 0 steps gives 1, so the numbers 0 and -1 come back as
    // 1.
    return steps > 0 ? steps + 1 : steps < 0 ? steps - 1 : 1;
}

Interval Interval::normalized() const
{
    // The remainder keeps its sign: 10 has 9 steps, leaving 2, so it becomes 3, and -10 becomes
    // -3. Whole octaves leave 0, so both 8 and -8 become 1.
    auto c = getSteps() % 7;
    Interval result (c > 0 ? c + 1 : c < 0 ? c - 1 : 1);
    result.setQuality (quality);
    return result;
}

juce::String Interval::getHostQualityCode() const
{
    switch (quality)
    {
        case Per:
        case Maj: return "5";
        case Min: return "4";
        case Aug: return "6";
        // The host decodes "4" as minor on imperfect-class numbers and has no diminished code
        // there, so the nearest sound it can take is the minor one.
        case Dim: return "4";
        default: return "-1";
    }
}

juce::String Interval::toString() const
{
    // Widened first because the absolute value of the lowest int does not fit in an int.
    return (number < 0 ? "-" : "") + qualityName (quality) + juce::String (std::abs ((long long) number));
}

Interval Interval::fromString (const juce::String& text)
{
    const bool downward = text.containsChar ('-');
    const auto plain = text.removeCharacters ("-");
    // "-Min3" loses its minus, then splits into the name "Min" and the number 3, giving -3 with
    // Min. The limit is applied before the sign is put back.
    const auto magnitude = std::clamp (music::leadingInteger (plain.substring (3)), -numberLimit, numberLimit);
    return { downward ? -magnitude : magnitude, qualityFromName (plain.substring (0, 3)) };
}

Interval Interval::between (const Pitch& from, const Pitch& to)
{
    const auto d = to.getDiatonicNumber() - from.getDiatonicNumber();
    const auto n = numberFromSteps (d);
    // Direction is already in the number, so the size is passed without a sign. From C up to the
    // next E there are 2 steps and 4 semitones, giving 3 and Maj.
    const auto semitones = std::abs (to.getMidiNumber() - from.getMidiNumber());
    return { n, qualityFromSemitones (n, semitones) };
}

Interval Interval::betweenWithinOctave (const Pitch& from, const Pitch& to, bool upward)
{
    auto low = from;
    auto high = to;
    low.setOctave (0);
    high.setOctave (0);
    // From B up to C, C in octave 0 lies below B, so it moves to octave 1 and the result is a
    // minor second. The pitches changed are copies; the caller's stay as they are.
    if (upward && high.getMidiNumber() < low.getMidiNumber())
        high.setOctave (1);
    return between (low, high);
}
