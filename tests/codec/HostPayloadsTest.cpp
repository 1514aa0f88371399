#include <gtest/gtest.h>

#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/state/ScoreIds.h"

using namespace lmv;

TEST (HostPayloads, StaffSoloAndMute)
{
    Score score { juce::ValueTree (sid::SCORE) };
    for (int id : { 1, 3, 4 })
        score.getOrCreateStaff (id);
    score.addAudioTrack ("Voice");
    const Staff three (score.findStaff (3));
    EXPECT_EQ (encodeStaffSoloPayload (three, true, score), "3;T;1,3,4");

    Score alone { juce::ValueTree (sid::SCORE) };
    const Staff only (alone.getOrCreateStaff (3));
    EXPECT_EQ (encodeStaffSoloPayload (only, false, alone), "3;F;3");
    EXPECT_EQ (encodeStaffSoloPayload (Staff (juce::ValueTree (sid::STAFF)), true, Score (juce::ValueTree (sid::SCORE))), "-1;T;");

    Staff twelve (juce::ValueTree (sid::STAFF).setProperty (sid::id, 12, nullptr));
    struct Case { int mode; const char* text; };
    for (const auto& c : { Case { 0, "12,M" }, Case { 1, "12,H" }, Case { 2, "12,N" }, Case { 7, "12," } })
        EXPECT_EQ (encodeStaffMutePayload (twelve, (MuteMode) c.mode), c.text);
}

// The companion's own parser reads these back (see the companion tests).
TEST (HostPayloads, TrackPropsCannotGainFields)
{
    struct Case { const char* name; const char* shortName; const char* text; };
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
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ (transportKindName (kind == 7 ? -1 : kind), names[kind]);
}
