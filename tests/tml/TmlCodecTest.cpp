// Hole strings, the two-valued choices and the payloads of the requests, from the state alone.
#include "products/tml/FingeringPresets.h"
#include "products/tml/TmlCodec.h"
#include "products/tml/TmlIds.h"

#include <gtest/gtest.h>

namespace
{
// Builds TML_STATE trees by hand, wraps them in TmlState and checks what the codec makes of them,
// with no window and no host. The same path runs through most tests: raw text is set as a
// property, the typed state reads it, and the payload must hold the value as read, not the raw
// text. The helper prints a payload on one line, so the expected strings also fix the order of the
// members and the spacing.
juce::String json (const juce::var& v)
{
    return juce::JSON::toString (v, true);
}
} // namespace

TEST (TmlFingering, HoleStringsAlwaysTravelAsSixSymbols)
{
    // Short text is filled up with open holes and long text is cut after six symbols. A symbol
    // other than 1 or H counts as open but keeps its place: "1 1x1H" gives 1, 0, 1, 0, 1, H, so
    // the holes after the space and the x do not shift. A lower-case h is such a symbol.
    const struct { const char* stored; const char* sent; } cases[] {
        { "H1", "H10000" }, { "111H00111", "111H00" }, { "", "000000" }, { "h", "000000" }, { "1 1x1H", "10101H" }, { "0011H0", "0011H0" },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree state ("TML_STATE");
        state.setProperty (tml::ids::fingering, c.stored, nullptr);
        EXPECT_EQ (tml::codec::insertDiagramPayload (tml::TmlState (state))["fingering"].toString(), c.sent) << c.stored;
    }
}

TEST (TmlFingering, HolesBeyondTheTextAreOpenAndSettingOneKeepsTheOthers)
{
    // Holes are counted from 0, so hole 1 is the H and hole 4 lies beyond the text. Setting hole 4
    // changes the fifth symbol and leaves the stored "1H" in front of it: "1H0010".
    auto f = tml::Fingering::fromString ("1H");
    EXPECT_EQ (f.getHole (1), tml::TmlHolePosition::HalfCovered);
    EXPECT_EQ (f.getHole (4), tml::TmlHolePosition::Open);
    f.setHole (4, tml::TmlHolePosition::Covered);
    EXPECT_EQ (f.toString(), "1H0010");
}

TEST (TmlEnums, OnlyTheExactValueZeroNameReadsAsZero)
{
    // The comparison is exact, case and spaces included. Whatever does not match reads as the
    // other of the two values, so a damaged setting gives a usable choice and not an error.
    EXPECT_EQ (tml::fluteTypeFromString ("FiveHole"), tml::FluteType::FiveHole);
    for (const auto* other : { "fivehole", "SixHole", "", "Five Hole" })
        EXPECT_EQ (tml::fluteTypeFromString (other), tml::FluteType::SixHole) << other;
    EXPECT_EQ (tml::directionFromString ("Concert"), tml::Direction::Concert);
    EXPECT_EQ (tml::directionFromString ("concert"), tml::Direction::NakaiTab);
    EXPECT_EQ (tml::placementFromString ("Above"), tml::Placement::Above);
    EXPECT_EQ (tml::placementFromString (""), tml::Placement::Below);
    EXPECT_EQ (tml::staffSizeFromString ("Normal"), tml::StaffSize::Normal);
    EXPECT_EQ (tml::staffSizeFromString ("Big"), tml::StaffSize::Small);
    // 7 is neither of the two flute types; writing falls back to the same name as reading does.
    EXPECT_EQ (tml::fluteTypeToString (static_cast<tml::FluteType> (7)), "SixHole");
}

TEST (TmlPayloads, TheInsertRequestSendsTheFluteTypeReadThenWritten)
{
    juce::ValueTree state ("TML_STATE");
    // The raw "fivehole" must not reach the host: it is read as SixHole first, and that name is
    // what is written.
    state.setProperty (tml::ids::fluteType, "fivehole", nullptr);
    EXPECT_EQ (json (tml::codec::insertDiagramPayload (tml::TmlState (state))), R"({"fingering": "000000", "fluteType": "SixHole"})");
    state.setProperty (tml::ids::fluteType, "FiveHole", nullptr);
    EXPECT_EQ (tml::codec::insertDiagramPayload (tml::TmlState (state))["fluteType"].toString(), "FiveHole");
}

TEST (TmlPayloads, TheTransposeIntervalJoinsFSharp4AndTheKeyInOctave4)
{
    // A null key or direction means the property is never set. The interval runs between F#4 and
    // the key's note placed in octave 4, and concertOctaves carries the octaves left over: E5
    // counts as E4 for the interval and gives 5 - 4 = 1, A3 gives 3 - 4 = -1, and a key without an
    // octave gives 0 - 4 = -4. Concert turns the sign of the degree round.
    const struct { const char* key; const char* direction; int degree; const char* type; int concertOctaves; } cases[] {
        { nullptr, nullptr, 0, "5", -4 },    // never set: "F#" without an octave
        { "G4", "NakaiTab", -1, "4", 0 },    // a minor second down
        { "G4", "Concert", 1, "4", 0 },
        { "E5", "NakaiTab", 1, "5", 1 },     // from E4: a major second up
        { "A4", "NakaiTab", -2, "4", 0 },    // a minor third down
        { "A3", "NakaiTab", -2, "4", -1 },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree state ("TML_STATE");
        if (c.key != nullptr)
            state.setProperty (tml::ids::transposeFluteKey, c.key, nullptr);
        if (c.direction != nullptr)
            state.setProperty (tml::ids::transposeDirection, c.direction, nullptr);
        const auto payload = tml::codec::transposePayload (tml::TmlState (state));
        const juce::String label (c.key == nullptr ? "(unset)" : c.key);
        EXPECT_EQ ((int) payload["transposeInterval"]["degree"], c.degree) << label;
        EXPECT_EQ (payload["transposeInterval"]["type"].toString(), c.type) << label;
        EXPECT_EQ ((int) payload["concertOctaves"], c.concertOctaves) << label;
        // The key itself is sent as stored, with its own octave, although the interval is worked
        // out in octave 4.
        EXPECT_EQ (payload["fluteKey"].toString(), c.key == nullptr ? "F#" : c.key);
        // The playable range does not depend on the key: each row expects the same pitches.
        EXPECT_EQ (json (payload["playableNotesInfo"]), R"({"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]})") << label;
    }
}

TEST (TmlPayloads, AFreshStateSendsTheDefaultsOfEveryChoice)
{
    juce::ValueTree state ("TML_STATE");
    const auto payload = tml::codec::transposePayload (tml::TmlState (state));
    // The whole text is compared, so a member added, renamed or moved in the payload shows up
    // here.
    EXPECT_EQ (json (payload), R"({"fluteKey": "F#", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small", )"
                               R"("direction": "NakaiTab", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]}, )"
                               R"("transposeInterval": {"degree": 0, "type": "5"}, "concertOctaves": -4})");
}

TEST (TmlPayloads, NotesFindTheirFingeringByPitchWhateverTheSpellingAndTheRestAreNamed)
{
    // With no preset mode stored in the preferences, load() leaves the factory tables in force; it
    // has to run before the lookups.
    juce::ValueTree preferences ("PREFERENCES");
    tml::FingeringPresets presets (preferences);
    presets.load();
    // The factory tables spell sharps only: A-flat 5 and B-flat 5 sound as G#5 and A#5. A note
    // without a pitch is found by its exact name; C6 and G4 have no row.
    const auto reply = juce::JSON::parse (R"([{"nameOct": "Ab5", "pitch": 80}, 5, {"nameOct": "Bb5", "pitch": 82}, {"nameOct": "F#4"},
                                             {"nameOct": "Gb4"}, {"nameOct": "C6", "pitch": 84}, {"nameOct": "G4", "pitch": 67},
                                             {"nameOct": "C6", "pitch": 84}])");
    // The fingerings are written into the reply itself: a juce::var shares its array and objects
    // by reference, so the payload below finds them there although the variable is const. Gb4 is
    // missing because, without a pitch, only its name is looked up; C6 comes twice and is named
    // once.
    const auto missing = tml::codec::attachFingerings (presets, tml::FluteType::SixHole, reply);
    EXPECT_EQ (missing.joinIntoString (", "), "Gb4, C6, G4") << "each note without a fingering named once";
    // Entries without a fingering and the stray 5 are passed on unchanged and in order, so the
    // receiver has to skip them.
    EXPECT_EQ (json (tml::codec::autoInsertApplyPayload (tml::FluteType::SixHole, reply)),
               R"({"fluteType": "SixHole", "fingerings": [{"nameOct": "Ab5", "pitch": 80, "fingering": "001101"}, 5, )"
               R"({"nameOct": "Bb5", "pitch": 82, "fingering": "001100"}, {"nameOct": "F#4", "fingering": "111111"}, {"nameOct": "Gb4"}, )"
               R"({"nameOct": "C6", "pitch": 84}, {"nameOct": "G4", "pitch": 67}, {"nameOct": "C6", "pitch": 84}]})");
    EXPECT_TRUE (tml::codec::attachFingerings (presets, tml::FluteType::SixHole, juce::var ("none")).isEmpty()) << "no array, no notes";
}
