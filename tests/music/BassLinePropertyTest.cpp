/*
 * Runs the bass line generator on ten thousand random progressions and checks rules that must hold
 * for whatever line comes out, instead of comparing exact notes. One seeded engine supplies the
 * progressions, the jump weights and the generator's own draws, so adding or removing a single
 * draw changes everything after it. Each round builds a selection, generates into its staff, then
 * checks the notes against the bar lengths and the slots against the chords.
 */
#include "BassLineFixture.h"

#include "products/brd/BassLineGenerator.h"
#include "products/brd/ChordSuffixes.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using namespace brd;

// Used both to set the generator's range and to check its output, so the two cannot drift apart.
constexpr int lowest = 28, highest = 55;

/** A random selection: bars of assorted lengths, chords on beats with some jitter (now and then
    two or three on one beat), random basses, chord tones and suffix words. */
BassSelection randomProgression (std::mt19937& rng)
{
    // Both ends are inclusive. The standard leaves the distribution's algorithm open, so another
    // standard library may produce other progressions from the same seed.
    const auto pick = [&rng] (int from, int to) { return std::uniform_int_distribution<int> (from, to) (rng); };
    static const int lengths[] { 384, 640, 768, 1024, 1536 };
    std::vector<int> bars ((size_t) pick (1, 6));
    for (auto& length : bars)
        length = lengths[pick (0, 4)];

    BassSelection s (bars);
    for (size_t b = 0; b < bars.size(); ++b)
    {
        // Rounds up so that a partial last beat counts: 384 ticks give (384 + 255) / 256 = 2
        // beats, the second starting at 256 and cut short by the bar line.
        const auto beats = (bars[b] + 255) / 256;
        for (int beat = 0; beat < beats; ++beat)
        {
            // Only about one beat in four gets a chord, so some bars, and now and then a whole
            // selection, have none.
            if (pick (0, 3) != 0)
                continue;
            for (int onBeat = pick (0, 4) == 0 ? pick (2, 3) : 1; onBeat > 0; --onBeat)
            {
                // Rounds back onto this beat, and stays inside the bar.
                const auto pos = std::min (bars[b] - 1, beat * 256 + pick (beat == 0 ? 0 : -128, 127));
                juce::StringArray tones;
                // Zero tones is a valid outcome and leaves an empty pitch list; repeated tones can
                // occur too.
                for (int i = pick (0, 5); i > 0; --i)
                    tones.add (juce::String (pick (0, 100)));
                juce::StringArray words;
                // Code 0 has an empty word, so the joined text can contain blank entries.
                for (int i = pick (0, 3); i > 0; --i)
                    words.add (suffixWord (pick (0, 42)));
                const auto root = pick (24, 72);
                s.addChord ((int) b + 1, pos, pick (0, 127), tones.joinIntoString (","), words.joinIntoString (","),
                            Pitch::fromMidiNumber (root).getDiatonicNumber(), root);
            }
        }
    }
    return s;
}

// Searches the whole range by brute force, independently of the generator, for a chord tone in
// some octave one or two semitones from the target. With tone 48 and target 38, 36 qualifies; with
// target 42, both 36 and 48 are six away, so the answer is false.
bool approachToneExists (const juce::ValueTree& chord, int target)
{
    for (const auto v : pitchListFromText (chord[ids::pitchList].toString()))
        for (int x = lowest; x <= highest; ++x)
            if ((x - v) % 12 == 0 && std::abs (x - target) >= 1 && std::abs (x - target) <= 2)
                return true;
    return false;
}

TEST (BassLineProperties, TenThousandRandomProgressions)
{
    std::mt19937 rng (20261213);
    juce::ValueTree options (ids::STATE);
    BassLineGenerator generator (options);
    generator.setRange (lowest, highest);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    // A float distribution can round up to exactly 1.0, so the cap keeps the draw below 1.
    generator.setRandomSource ([&] { return std::min (unit (rng), 0.99999f); });

    int totalNotes = 0;
    for (int run = 0; run < 10000; ++run)
    {
        options.setProperty (ids::jumpToClosestWeight, unit (rng), nullptr)
            .setProperty (ids::jumpToFifthWeight, unit (rng), nullptr)
            .setProperty (ids::jumpToOctaveWeight, unit (rng), nullptr);
        auto s = randomProgression (rng);
        generator.generate (s.score, s.staff);
        const auto& slots = generator.getSlots();
        const auto notes = s.notes();
        totalNotes += (int) notes.size();
        // A failed ASSERT ends the whole test, so the trace names the run that has to be replayed.
        SCOPED_TRACE ("run " + std::to_string (run));

        // Starts with 0 and gains one entry per bar: lengths 384 and 1024 give 0, 384, 1408. Bar
        // numbers count from 1, hence the index n.bar - 1.
        std::vector<int> barStart { 0 };
        std::vector<int> barLength;
        for (const auto& bar : s.score.getChildWithName (ids::BAR_LIST))
        {
            barLength.push_back (bar[ids::length]);
            barStart.push_back (barStart.back() + barLength.back());
        }

        std::vector<std::pair<int, int>> spans; // global start, end
        for (const auto& n : notes)
        {
            ASSERT_GE (n.pitch, lowest);
            ASSERT_LE (n.pitch, highest);
            ASSERT_GE (n.position, 0);
            ASSERT_GT (n.duration, 0);
            ASSERT_LE (n.position + n.duration, barLength[(size_t) n.bar - 1]) << "crosses its bar line";
            spans.emplace_back (barStart[(size_t) n.bar - 1] + n.position, barStart[(size_t) n.bar - 1] + n.position + n.duration);
        }
        std::sort (spans.begin(), spans.end());
        // After sorting by start, comparing neighbours is enough to rule out overlaps. Touching
        // notes such as 0 to 256 and 256 to 512 pass.
        for (size_t i = 1; i < spans.size(); ++i)
            ASSERT_LE (spans[i - 1].second, spans[i].first) << "two notes on one beat";

        size_t beats = 0;
        for (const auto& slot : slots)
            beats += slot.fixedBeats.size() + slot.freeBeats.size();
        // An upper bound rather than an equality, since a planned beat may end up without a note.
        ASSERT_LE (notes.size(), beats);

        // Leaving here also keeps slots.back() below from being called on an empty vector.
        if (slots.empty())
        {
            ASSERT_TRUE (notes.empty());
            continue;
        }
        // The last chord has no successor to lead into, so it gets one fixed beat; this check also
        // guards the index [0] below.
        ASSERT_EQ (slots.back().fixedBeats.size(), 1u);
        ASSERT_TRUE (slots.back().freeBeats.empty());
        ASSERT_TRUE (slots.back().fixedBeats[0].pitch.has_value());

        for (size_t i = 0; i + 1 < slots.size(); ++i)
        {
            if (slots[i].freeBeats.empty())
                continue;
            const int target = slots[i + 1].rootNote[ids::pitch];
            // Without a tone that close the generator has to settle for a more distant one, so the
            // distance rule applies only when this search finds one.
            if (! approachToneExists (slots[i].chord, target))
                continue;
            // The last free beat is the one that leads into the next slot's root.
            const auto approach = slots[i].freeBeats.back().pitch;
            ASSERT_TRUE (approach.has_value()) << "slot " << i;
            ASSERT_GE (std::abs (*approach - target), 1) << "slot " << i;
            ASSERT_LE (std::abs (*approach - target), 2) << "slot " << i;
        }
    }
    // Guards against an empty pass: if the generator wrote almost nothing, the checks in the loops
    // above would hold trivially.
    EXPECT_GT (totalNotes, 10000);
}
} // namespace
