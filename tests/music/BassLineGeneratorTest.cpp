#include "BassLineFixture.h"

#include "products/brd/BassLineGenerator.h"
#include "products/brd/BrdCodec.h"

#include <gtest/gtest.h>

namespace
{
using namespace brd;
using Note = BassSelection::Note;

/** The product's generator: range E1 to G3, and a draw the test fixes. */
struct Generator
{
    juce::ValueTree options { ids::STATE };
    BassLineGenerator generator { options };
    float draw = 0.4f;

    Generator()
    {
        generator.setRange (28, 55);
        generator.setRandomSource ([this] { return draw; });
    }
};

struct BassLine : ::testing::Test, Generator
{
};

const juce::String cMajor = "48,52,55";

TEST_F (BassLine, WorkedExamplePlaysRootJumpFillApproach)
{
    BassSelection s ({ 1024, 1024 });
    s.addChord (1, 0, 36, cMajor);
    s.addChord (2, 0, 38, "50,54,57");
    generator.generate (s.score, s.staff);

    // Draw 0.4 of the default weights 0.5, 1, 1 picks the fifth.
    EXPECT_EQ (s.notes(), (std::vector<Note> { { 1, 0, 36, 256 }, { 1, 256, 43, 256 }, { 1, 512, 36, 256 },
                                               { 1, 768, 40, 256 }, { 2, 0, 38, 256 } }));
    const auto notes = s.notes();
    EXPECT_EQ (notes[0].info, "StaffPitch:C2");
    EXPECT_EQ (notes[1].info, "StaffPitch:G2");
    EXPECT_EQ (notes[3].info, "StaffPitch:E2");
    EXPECT_EQ ((int) s.staff.getChildWithName (ids::STAFF_BAR_LIST).getChild (0).getChildWithName (ids::NOTE_LIST)
                   .getChild (1)[ids::diatonicPitch],
               25);

    // The same draw replays the same line, and the old line is replaced, not added to.
    generator.generate (s.score, s.staff);
    EXPECT_EQ (s.pitches(), (std::vector<int> { 36, 43, 36, 40, 38 }));
}

TEST_F (BassLine, ChordPositionsRoundToTheNearestBeat)
{
    struct Case
    {
        std::vector<int> bars;
        int bar, pos;
        BarPosition expected;
        size_t slots; // with the chord carried into bar 2, where it does not share its beat
    };
    for (const auto& c : std::initializer_list<Case> {
             { { 1024, 1024 }, 1, 128, { 1, 256 }, 2 },
             { { 1024, 1024 }, 1, 127, { 1, 0 }, 2 },
             { { 1024, 1024 }, 1, 1000, { 2, 0 }, 1 },
             { { 1024, 1024 }, 2, 1000, { 2, 1024 }, 1 }, // the last bar absorbs the overflow
             { { 384, 384 }, 1, 383, { 1, 256 }, 2 },
             { { 1536, 1024 }, 1, 1450, { 2, 0 }, 1 },
         })
    {
        BassSelection s (c.bars);
        s.addChord (c.bar, c.pos, 36, cMajor);
        generator.generate (s.score, s.staff);
        ASSERT_EQ (generator.getSlots().size(), c.slots) << c.pos;
        const auto& root = generator.getSlots().front().rootNote;
        EXPECT_EQ ((BarPosition { root[ids::barNumber], root[ids::position] }), c.expected) << c.bar << " " << c.pos;
    }
}

TEST_F (BassLine, BeatPlansFollowTheTicksToTheNextChord)
{
    struct Case
    {
        const char* what;
        std::vector<int> bars;
        std::vector<std::pair<int, int>> chords; // (bar, pos)
        std::vector<std::pair<size_t, size_t>> plans; // (fixed, free) per slot
    };
    for (const auto& c : std::initializer_list<Case> {
             { "one chord, four 4/4 bars", { 1024, 1024, 1024, 1024 }, { { 1, 0 } }, { { 2, 2 }, { 2, 2 }, { 2, 2 }, { 1, 0 } } },
             { "3/4 bars", { 768, 768 }, { { 1, 0 }, { 2, 0 } }, { { 2, 1 }, { 1, 0 } } },
             { "chords on beats 1 and 3", { 1024, 1024 }, { { 1, 0 }, { 1, 512 }, { 2, 0 } }, { { 1, 1 }, { 1, 1 }, { 1, 0 } } },
             { "one beat", { 1024 }, { { 1, 0 }, { 1, 256 } }, { { 1, 0 }, { 1, 0 } } },
             { "130 and 250 share beat 2: the later takes it", { 1024 }, { { 1, 130 }, { 1, 250 } }, { { 1, 0 } } },
             { "6/8 counts quarter beats", { 768, 768 }, { { 1, 0 } }, { { 2, 1 }, { 1, 0 } } },
             { "bars before the first chord stay silent", { 1024, 1024 }, { { 2, 0 } }, { { 1, 0 } } },
         })
    {
        BassSelection s (c.bars);
        for (const auto& [bar, pos] : c.chords)
            s.addChord (bar, pos, 36, cMajor);
        generator.generate (s.score, s.staff);
        std::vector<std::pair<size_t, size_t>> plans;
        for (const auto& slot : generator.getSlots())
            plans.emplace_back (slot.fixedBeats.size(), slot.freeBeats.size());
        EXPECT_EQ (plans, c.plans) << c.what;
    }
}

TEST_F (BassLine, BassFoldsIntoTheRange)
{
    for (const auto& [bass, folded] : std::initializer_list<std::pair<int, int>> {
             { 24, 36 }, { 67, 55 }, { 28, 28 }, { 55, 55 }, { 27, 39 }, { 0, 36 }, { 127, 55 }, { -5, 31 } })
    {
        BassSelection s ({ 1024 });
        s.addChord (1, 0, bass, cMajor);
        generator.generate (s.score, s.staff);
        EXPECT_EQ (s.pitches(), std::vector<int> { folded }) << bass;
    }
}

TEST_F (BassLine, FoldsAroundAReference)
{
    struct Case
    {
        int p, ref, below, above;
    };
    for (const auto& c : std::initializer_list<Case> {
             { 52, 36, 28, 40 }, // E below C2 is E1, above is E2
             { 36, 36, 36, 36 }, // the reference itself stays
             { 48, 36, 36, 48 },
             { 79, 43, 43, 55 },
             { 7, 40, 31, 43 },
             { 60, 30, 36, 36 }, // 24 below 30 folds up into the range
         })
    {
        EXPECT_EQ (generator.foldBelow (c.p, c.ref), c.below) << c.p << " " << c.ref;
        EXPECT_EQ (generator.foldAbove (c.p, c.ref), c.above) << c.p << " " << c.ref;
    }
    EXPECT_EQ (generator.foldIntoRange (std::numeric_limits<int>::max()), 55); // pitch class 7
    EXPECT_EQ (generator.foldIntoRange (std::numeric_limits<int>::min()), 28); // pitch class 4
}

TEST_F (BassLine, JumpTriesTheDrawnTypeThenTheOthers)
{
    juce::ValueTree root (ids::NOTE);
    root.setProperty (ids::pitch, 55, nullptr);
    juce::ValueTree gMajor (ids::CHORD);
    gMajor.setProperty (ids::pitchList, "43,47,50", nullptr);

    struct Case
    {
        float closest, fifth, octave, draw;
        bool descending;
        int rootPitch;
        const char* pitches;
        int expected;
    };
    for (const auto& c : std::initializer_list<Case> {
             { 0, 0, 0, 0.9f, false, 43, "43,47,50", 47 },  // all weights 0: the closest tone first
             { 0, 0, 1, 0.0f, false, 55, "43,47,50", 47 },  // octave folds back to 55, then closest
             { 0, 0, 1, 0.0f, false, 43, "43,47,50", 55 },  // the octave
             { 0, 0, 1, 0.0f, true, 43, "43,47,50", 31 },   // the octave below
             { 0.5f, 1, 1, 0.4f, false, 43, "43,47,50", 50 }, // the fifth above
             { 0.5f, 1, 1, 0.4f, true, 43, "43,47,50", 38 },  // the fifth below
             { 0.5f, 1, 1, 0.1f, true, 43, "43,47,50", 38 },  // closest below: the last entry
             { 0.5f, 1, 1, 0.4f, false, 43, "43,47", 47 },    // no fifth: closest is tried next
             { 1, 0, 0, 0.5f, false, 43, "43", 55 },          // only the octave differs from the root
             { 1, 0, 0, 0.5f, false, 55, "43", 55 },          // nothing differs: the root
         })
    {
        options.setProperty (ids::jumpToClosestWeight, c.closest, nullptr)
            .setProperty (ids::jumpToFifthWeight, c.fifth, nullptr)
            .setProperty (ids::jumpToOctaveWeight, c.octave, nullptr);
        draw = c.draw;
        root.setProperty (ids::pitch, c.rootPitch, nullptr);
        gMajor.setProperty (ids::pitchList, c.pitches, nullptr);
        EXPECT_EQ (generator.chooseJump (root, gMajor, c.descending), c.expected)
            << c.closest << " " << c.fifth << " " << c.octave << " draw " << c.draw << " root " << c.rootPitch;
    }

    options.removeAllProperties (nullptr); // defaults 0.5, 1, 1
    for (const auto& [f, type] : std::initializer_list<std::pair<float, int>> { { 0.0f, 0 }, { 0.19f, 0 }, { 0.2f, 1 }, { 0.59f, 1 }, { 0.61f, 2 }, { 0.99f, 2 } })
    {
        draw = f;
        EXPECT_EQ (generator.chooseJumpType(), type) << f;
    }

    generator.setRandomSource ({}); // back to a fresh random draw, not an empty call
    for (int i = 0; i < 20; ++i)
    {
        const auto type = generator.chooseJumpType();
        EXPECT_TRUE (type >= 0 && type <= 2) << type;
    }
}

TEST_F (BassLine, ApproachCandidates)
{
    juce::ValueTree chord (ids::CHORD);
    struct Case
    {
        const char* pitches;
        int target;
        std::vector<int> expected;
    };
    for (const auto& c : std::initializer_list<Case> {
             { "48,52,55", 38, { 36, 40 } },  // a tone each side; the approach takes the last
             { "48,52,55", 45, { 43 } },
             { "48", 42, { 36 } },             // nothing within a tone: the nearest, lower on a tie
             { "48", 36, {} },                 // the next bass repeats the only tone
             { "48,60", 36, {} },
             { "", 36, {} },
             { "55,52", 29, { 31, 28 } },
             { "4,19", 54, { 52, 55 } },      // low values rise into the range first
         })
    {
        chord.setProperty (ids::pitchList, c.pitches, nullptr);
        EXPECT_EQ (generator.approachCandidates (chord, c.target), c.expected) << c.pitches << " -> " << c.target;
    }
}

TEST_F (BassLine, FillTakesTheSmallestDetour)
{
    EXPECT_EQ (generator.placeCandidate (48, 43, 40, { 40, 43 }), std::make_pair (36, 11));
    EXPECT_EQ (generator.placeCandidate (52, 43, 40, { 40, 43 }), std::make_pair (52, 21));
    EXPECT_EQ (generator.placeCandidate (55, 43, 40, { 40, 43 }), std::make_pair (31, 21));
    EXPECT_EQ (generator.chooseFillPitch ({ 48, 52, 55 }, 43, 40, { 40, 43 }), 36);
    EXPECT_EQ (generator.chooseFillPitch ({}, 43, 40, {}), 0);
    EXPECT_EQ (generator.placementsInRange (0), (std::vector<int> { 36, 48 }));
    EXPECT_EQ (generator.placementsInRange (-1), (std::vector<int> { 35, 47 }));
}

// A candidate with no admissible placement used to score -1, beat every real score and so
// silence the beat; it is now passed over.
TEST_F (BassLine, UnplaceableFillCandidateIsSkipped)
{
    generator.setRange (36, 47);
    EXPECT_EQ (generator.placeCandidate (40, 43, 45, { 40 }), std::make_pair (0, -1));
    EXPECT_EQ (generator.chooseFillPitch ({ 40, 43 }, 38, 45, { 40 }), 43);
    EXPECT_EQ (generator.chooseFillPitch ({ 40 }, 38, 45, { 40 }), 0);

    // In a line: within one octave the fill's only other neighbour-free tone must still sound.
    BassSelection s ({ 1024, 1024 });
    s.addChord (1, 0, 36, "36,40");
    s.addChord (2, 0, 38, "38");
    options.setProperty (ids::jumpToClosestWeight, 1, nullptr).setProperty (ids::jumpToFifthWeight, 0, nullptr)
        .setProperty (ids::jumpToOctaveWeight, 0, nullptr);
    generator.generate (s.score, s.staff);
    // Root 36, jump 40 (closest above), approach 36 or 40 nearest 38: both 2 away, the last wins: 40.
    // The fill excludes 40 (both neighbours) and places 36, so no beat stays silent.
    EXPECT_EQ (s.pitches(), (std::vector<int> { 36, 40, 36, 40, 38 }));
}

// Notes used to run 256 ticks from any beat, across the bar line and past the selection.
TEST_F (BassLine, NotesEndAtTheBarLineAndNeverLeaveTheSelection)
{
    // A 3/8 bar: the first chord's beats fall at 0 and 256 of bar 1 and at 128 of bar 2.
    BassSelection s ({ 384, 1024 });
    s.addChord (1, 0, 36, cMajor);
    s.addChord (2, 400, 43, "43,47,50"); // rounds to 512
    generator.generate (s.score, s.staff);
    const auto notes = s.notes();
    ASSERT_GE (notes.size(), 3u);
    EXPECT_EQ ((std::vector<Note> (notes.begin(), notes.begin() + 3)),
               (std::vector<Note> { { 1, 0, 36, 256 }, { 1, 256, notes[1].pitch, 128 }, { 2, 128, notes[2].pitch, 256 } }));

    // A chord that rounds onto the end of the selection's last bar writes nothing there.
    BassSelection last ({ 1024 });
    last.addChord (1, 0, 36, cMajor);
    last.addChord (1, 1000, 38, "50,54,57");
    generator.generate (last.score, last.staff);
    EXPECT_EQ (generator.getSlots().size(), 2u);
    for (const auto& n : last.notes())
        EXPECT_LT (n.position, 1024);
    EXPECT_EQ (last.notes().size(), 4u);
}

TEST_F (BassLine, SpellingComesFromTheChordTones)
{
    juce::ValueTree chord (ids::CHORD);
    chord.setProperty (ids::diatonicRoot, 29, nullptr).setProperty (ids::chromaticRoot, 51, nullptr)
        .setProperty (ids::suffixList, "m,7", nullptr); // D#3 minor seventh
    EXPECT_EQ (generator.spellNote (chord, 39)->toString(), "D#2");
    EXPECT_EQ (generator.spellNote (chord, 54)->toString(), "F#3");
    EXPECT_EQ (generator.spellNote (chord, 43)->toString(), "F##2"); // the major third of "7"
    EXPECT_EQ (generator.spellNote (chord, 49)->toString(), "C#3");
    EXPECT_FALSE (generator.spellNote (chord, 40).has_value());
    EXPECT_EQ (generator.spellNote (chord, 3)->toString(), "D#-1");
}

TEST_F (BassLine, StaffWithoutChordsLosesItsNotes)
{
    BassSelection s ({ 1024 });
    s.addChord (1, 0, 36, cMajor);
    generator.generate (s.score, s.staff);
    ASSERT_EQ (s.notes().size(), 1u);
    s.staff.getChildWithName (ids::STAFF_BAR_LIST).getChild (0).getChildWithName (ids::CHORD_LIST).removeAllChildren (nullptr);
    generator.generate (s.score, s.staff);
    EXPECT_TRUE (generator.getSlots().empty());
    EXPECT_TRUE (s.notes().empty());
    generator.generate (s.score, {});
    EXPECT_TRUE (generator.getSlots().empty());
}

// Every chord on a beat used to write its bass there: a chord of basses in a single line, and as
// many notes as chord symbols.
TEST_F (BassLine, OfChordsOnOneBeatTheHostsLastTakesIt)
{
    BassSelection s ({ 1024 });
    s.addChord (1, 256, 40, cMajor);
    s.addChord (1, 256, 41, cMajor);
    s.addChord (1, 0, 36, cMajor);
    s.addChord (1, 256, 43, cMajor);
    generator.generate (s.score, s.staff);
    std::vector<int> basses;
    for (const auto& slot : generator.getSlots())
        basses.push_back (slot.chord[ids::chromaticBass]);
    EXPECT_EQ (basses, (std::vector<int> { 36, 43 }));
    EXPECT_EQ (s.notes(), (std::vector<Note> { { 1, 0, 36, 256 }, { 1, 256, 43, 256 } }));

    BassSelection crowded ({ 1024, 1024 });
    for (int i = 0; i < 20000; ++i)
        crowded.addChord (1, 512, 36 + i % 12, cMajor);
    generator.generate (crowded.score, crowded.staff);
    EXPECT_EQ (generator.getSlots().size(), 2u) << "bar 1's last chord, carried into bar 2";
    EXPECT_EQ (crowded.notes().size(), 3u);
}

// The rounding to the beat overflowed at the largest position, and the fill of a slot that long
// went quadratic.
TEST_F (BassLine, AnyPositionGivesALineInsideTheSelection)
{
    for (const auto pos : { 2147483647, -2147483647 - 1, -1000000, 1000000 })
    {
        BassSelection s ({ 1024, 1024 });
        s.addChord (1, 0, 36, cMajor);
        s.addChord (1, pos, 38, "50,54,57");
        generator.generate (s.score, s.staff);
        for (const auto& n : s.notes())
        {
            EXPECT_GE (n.position, 0) << pos;
            EXPECT_LE (n.position + n.duration, 1024) << pos;
        }
        EXPECT_LE (s.notes().size(), 8u) << pos;
    }
}

TEST_F (BassLine, TheNoteCapHoldsForEveryMetre)
{
    // The most bars of each length the selection check lets through: the line stays within the cap.
    for (const auto barLength : { 1024, 384, 128, 64, 1 })
    {
        BassSelection s (std::vector<int> ((size_t) (maxBeats / ((barLength + 255) / 256)), barLength));
        s.addChord (1, 0, 36, cMajor);
        ASSERT_EQ (findSelectionProblem (s.score, s.staff), "") << barLength;
        generator.generate (s.score, s.staff);
        EXPECT_LE (s.notes().size(), (size_t) maxBeats) << barLength;
    }
}

TEST_F (BassLine, EmptyBarsRepeatTheLastChordOfTheLatestBar)
{
    BassSelection s ({ 1024, 1024, 1024 });
    s.addChord (1, 512, 41, "53,57,60", "maj7");
    s.addChord (1, 0, 36, cMajor);
    generator.generate (s.score, s.staff);
    ASSERT_EQ (generator.getSlots().size(), 4u);
    const auto& carried = generator.getSlots()[2].chord;
    EXPECT_EQ ((int) carried[ids::barId], 2);
    EXPECT_EQ ((int) carried[ids::pos], 0);
    EXPECT_EQ ((int) carried[ids::chromaticBass], 41);
    EXPECT_EQ (carried[ids::suffixList].toString(), "maj7");
    EXPECT_EQ (carried[ids::pitchList].toString(), "53,57,60");
    EXPECT_FALSE (carried.getParent().isValid());
}
} // namespace
