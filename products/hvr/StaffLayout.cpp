/*
 * Computes how far each accidental of a staff's signature stands from the middle line c and stores
 * it as an offset of 16 per diatonic step. One route follows the clef's conventional pattern, the
 * other starts from distances already drawn. Both pick an octave for the slot's letter and
 * overwrite the layout's offsets in slot order. Folding comes last, because it reads the stored
 * offsets back.
 */
#include "products/hvr/StaffLayout.h"

#include "products/hvr/HvrState.h"
#include "products/hvr/SignatureSlot.h"

#include <algorithm>
#include <climits>

namespace hvr
{
namespace
{
constexpr std::array<int, 7> sharpLetters { 3, 0, 4, 1, 5, 2, 6 };
constexpr std::array<int, 7> flatLetters { 6, 2, 5, 1, 4, 0, 3 };
constexpr int nearSteps = 5;

// Ascending octaves of one letter: class 3 around 41 gives 17, 24, 31, 38, 45, 52 and 59.
std::array<int, 7> candidatesAround (int pitchClass, int target)
{
    const int base = 7 * octaveOf (target) + pitchClass;
    std::array<int, 7> all {};
    for (int k = 0; k < 7; ++k)
        all[(size_t) k] = base + 7 * (k - 3);
    return all;
}

bool isNear (int pitch, int c) { return std::abs (pitch - c) <= nearSteps; }

int firstPosition (int pitchClass, int c, bool lowest)
{
    int chosen = INT_MIN;
    for (const int p : candidatesAround (pitchClass, c))
        if (isNear (p, c) && (chosen == INT_MIN || (lowest ? p < chosen : p > chosen)))
            chosen = p;
    return chosen != INT_MIN ? chosen : nearestDiatonicPitch (pitchClass, c);
}

int nextPosition (int pitchClass, int c, int previous, bool up)
{
    int best = 0, bestScore = INT_MIN;
    for (const int p : candidatesAround (pitchClass, c)) // ascending: the lowest wins a tie
    {
        const bool rightWay = up ? p > previous : p < previous;
        // Direction outweighs nearness, and nearness outweighs distance. Going down from F at 45
        // with c = 41, C at 42 scores 1000 + 100 - 3 = 1097 and beats C at 35, which is 6 steps
        // from c and scores 990.
        const int score = 100 * (isNear (p, c) ? 1 : 0) + 1000 * (rightWay ? 1 : 0) - std::abs (p - previous);
        if (score > bestScore)
        {
            best = p;
            bestScore = score;
        }
    }
    return best;
}

size_t offsetCount (const juce::ValueTree& slots)
{
    return std::min ((size_t) slots.getNumChildren(), Dys::maxOffsets);
}
} // namespace

int nearestDiatonicPitch (int pitchClass, int target)
{
    int best = 0, distance = INT_MAX;
    for (const int p : candidatesAround (pitchClass, target))
        if (std::abs (p - target) < distance)
        {
            best = p;
            distance = std::abs (p - target);
        }
    return best;
}

std::array<int, 7> keySignaturePositions (AccidentalFamily family, bool tenor, int c)
{
    const bool sharps = family == AccidentalFamily::sharps;
    const bool zigzag = ! sharps || tenor; // up, down, up, down ...
    // The moves between neighbours, true for up; with c = 41 the sharps land on 45, 42, 46, 43,
    // 40, 44 and 41.
    static constexpr bool sharpSteps[6] = { false, true, false, false, true, false };
    const auto& letters = sharps ? sharpLetters : flatLetters;
    std::array<int, 7> positions {};
    positions[0] = firstPosition (letters[0], c, zigzag);
    for (size_t i = 1; i < 7; ++i)
    {
        const bool up = zigzag ? (i % 2 == 1) : sharpSteps[i - 1];
        positions[i] = nextPosition (letters[i], c, positions[i - 1], up);
    }
    return positions;
}

void clefLayout (juce::ValueTree layout, const juce::String& clefStyleId, int c)
{
    const bool tenor = clefStyleId.startsWith ("clef.tenor");
    const auto sharpPositions = keySignaturePositions (AccidentalFamily::sharps, tenor, c);
    const auto flatPositions = keySignaturePositions (AccidentalFamily::flats, tenor, c);
    const auto slots = layoutSlots (layout);
    std::vector<int> offsets;
    for (size_t i = 0; i < offsetCount (slots); ++i)
    {
        const SignatureSlot slot (slots.getChild ((int) i));
        const int p = slot.getPitchClass();
        int position = nearestDiatonicPitch (p, c);
        if (isSharpFamily (slot.getType()))
            position = sharpPositions[(size_t) (std::find (sharpLetters.begin(), sharpLetters.end(), p) - sharpLetters.begin())];
        else if (isFlatFamily (slot.getType()))
            position = flatPositions[(size_t) (std::find (flatLetters.begin(), flatLetters.end(), p) - flatLetters.begin())];
        offsets.push_back ((position - c) * 16);
    }
    Dys (offsets).writeTo (layout);
    // Direction may have won over nearness: with c = 39 the flats begin 34, 37, 33, and 33 is 6
    // steps away, so folding lifts it to 40.
    foldOffsetsToStaff (layout, c);
}

void drawnLayout (juce::ValueTree layout, const Dys& drawn, int c)
{
    const auto slots = layoutSlots (layout);
    std::vector<int> offsets;
    for (size_t i = 0; i < offsetCount (slots); ++i)
    {
        const int steps = drawn.at (i) / 16; // truncates towards zero
        // A drawn offset of 64 is 4 steps, so with c = 29 the target is 33; the nearest F is 31,
        // which is stored as 32.
        const int position = nearestDiatonicPitch (SignatureSlot (slots.getChild ((int) i)).getPitchClass(), c + steps);
        offsets.push_back ((position - c) * 16);
    }
    Dys (offsets).writeTo (layout);
    if (c != 41)
        foldOffsetsToStaff (layout, c);
}

void foldOffsetsToStaff (juce::ValueTree layout, int c)
{
    std::vector<int> folded;
    const auto stored = Dys::of (layout);
    for (const int offset : stored.values())
    {
        int b = c + offset / 16;
        // The 11 allowed positions span more than an octave, so a move of 7 cannot jump across
        // them and the loop ends: 6 steps above becomes 1 below.
        while (std::abs (b - c) > nearSteps)
            b += b > c ? -7 : 7;
        folded.push_back ((b - c) * 16);
    }
    Dys (folded).writeTo (layout);
}
} // namespace hvr
