/*
 * Checks the exact text or JSON built for messages to the host: staff solo and mute, track
 * properties, transport commands and hit points. The tests pass model objects or plain values to
 * an encode function and compare the whole result, so field order, separators and letter codes all
 * count. Labels and names that hold a separator must come out escaped.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/state/ScoreIds.h"

using namespace lmv;

TEST (HostPayloads, StaffSoloAndMute)
{
    Score score { juce::ValueTree (sid::SCORE) };
    // The ids have a gap, so the last field must list real ids; the audio track added next stays
    // out of it.
    for (int id : { 1, 3, 4 })
        score.getOrCreateStaff (id);
    score.addAudioTrack ("Voice");
    const Staff three (score.findStaff (3));
    EXPECT_EQ (encodeStaffSoloPayload (three, true, score), "3;T;1,3,4");

    Score alone { juce::ValueTree (sid::SCORE) };
    const Staff only (alone.getOrCreateStaff (3));
    EXPECT_EQ (encodeStaffSoloPayload (only, false, alone), "3;F;3");
    // A staff tree without an id is written as -1, and a score without staves leaves the last
    // field empty.
    EXPECT_EQ (encodeStaffSoloPayload (Staff (juce::ValueTree (sid::STAFF)), true, Score (juce::ValueTree (sid::SCORE))), "-1;T;");

    Staff twelve (juce::ValueTree (sid::STAFF).setProperty (sid::id, 12, nullptr));
    struct Case { int mode; const char* text; };
    // 7 matches no mute mode: the id and comma are still written, without a letter.
    for (const auto& c : { Case { 0, "12,M" }, Case { 1, "12,H" }, Case { 2, "12,N" }, Case { 7, "12," } })
        EXPECT_EQ (encodeStaffMutePayload (twelve, (MuteMode) c.mode), c.text);
}

// The companion's own parser reads these back (see the companion tests).
TEST (HostPayloads, TrackPropsCannotGainFields)
{
    struct Case { const char* name; const char* shortName; const char* text; };
    // Written raw, the third name would add a second staffIndex field.
    const Case cases[] = {
        { "Flute", nullptr, "staffIndex:2|name:Flute|shortName:" },
        { "Violin I", "Vln. I", "staffIndex:2|name:Violin I|shortName:Vln. I" },
        { "A|staffIndex:9", "B:C", "staffIndex:2|name:A%7CstaffIndex%3A9|shortName:B%3AC" },
        { "100% Tutti", "", "staffIndex:2|name:100%25 Tutti|shortName:" },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree tree (sid::STAFF);
        tree.setProperty (sid::id, 2, nullptr).setProperty (sid::name, c.name, nullptr);
        // A null leaves the property unset, which must give the same empty field as an empty
        // string.
        if (c.shortName != nullptr)
            tree.setProperty (sid::shortName, c.shortName, nullptr);
        const auto text = encodeTrackPropsPayload (Staff (tree));
        EXPECT_EQ (text, c.text);
    }
}

TEST (HostPayloads, TransportArguments)
{
    EXPECT_EQ (juce::JSON::toString (encodeTransportArgs (1), true), R"({"transportAction": "Rewind"})");
    EXPECT_EQ (juce::JSON::toString (encodeTransportArgs (5, Poser (9, 256)), true),
               R"({"transportAction": "PlayFrom", "barId": 9, "pos": 256})");
    const char* const names[] = { "PlayStop", "Rewind", "FastForward", "Play", "Stop", "PlayFrom", "Unknown", "Unknown" };
    // The last pass swaps 7 for -1, so values above and below the named range are both tried.
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ (transportKindName (kind == 7 ? -1 : kind), names[kind]);
}

TEST (HostPayloads, HitPointLabelsCannotGainFields)
{
    struct Case { const char* label; const char* added; const char* edited; };
    const Case cases[] = {
        { "Door slam", "Door slam;3,128", "4;Door slam;3,128" },
        { "a;7,0", "a%3B7,0;3,128", "4;a%3B7,0;3,128" },
        { "50% louder", "50%25 louder;3,128", "4;50%25 louder;3,128" },
        { "%3B", "%253B;3,128", "4;%253B;3,128" },
        { "Bass|Drums: in", "Bass%7CDrums%3A in;3,128", "4;Bass%7CDrums%3A in;3,128" },
    };
    const Poser at { 3, 128 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        EXPECT_EQ (encodeAddHitPointPayload (c.label, at), c.added);
        EXPECT_EQ (encodeEditHitPointPayload (4, c.label, at), c.edited);
        // The host splits at ";" and decodes %3B, %7C and %3A before %25.
        const auto fields = juce::StringArray::fromTokens (encodeAddHitPointPayload (c.label, at), ";", "");
        // Decoding %25 last matters for the label %3B, sent as %253B: decoded first, it would
        // become %3B and then a semicolon.
        ASSERT_EQ (fields.size(), 2);
        EXPECT_EQ (fields[0].replace ("%3B", ";").replace ("%7C", "|").replace ("%3A", ":").replace ("%25", "%"), c.label);
    }
    // Without a position the closing separator stays.
    EXPECT_EQ (encodeEditHitPointPayload (0, "x", std::nullopt), "0;x;");
}
