// A score file is read whole or refused naming the budget it passes and where: the score's
// budgets are the file's, and a score within them keeps every object and note.
#include "hostsim/score/ScoreFile.h"
#include "hostsim/session/HostSession.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Staves of equal bars, each bar holding `chords` chords of one voice, evenly spread. */
struct ScoreShape
{
    int staves = 1;
    int bars = 1;
    int barLength = 1024;
    int chords = 4;
    int notesPerChord = 3;
    int voices = 1; // chords are dealt to voices 1.. in turn
    bool gaps = false; // each chord half as long as the room it has, a rest after it
};

/** The score as the file describes it. Every chord shares one notes list: a large file costs
    the test little memory. */
juce::var scoreFileOf (const ScoreShape& s)
{
    juce::Array<juce::var> notes;
    for (int n = 0; n < s.notesPerChord; ++n)
        notes.add (juce::JSON::parse ("{\"pitch\": " + juce::String (60 + 4 * n) + "}"));
    const juce::var sharedNotes (notes);
    const int perVoice = (s.chords + s.voices - 1) / s.voices;
    const int step = s.barLength / perVoice;
    juce::Array<juce::var> staves, bars;
    for (int b = 0; b < s.bars; ++b)
        bars.add (s.barLength);
    for (int staff = 0; staff < s.staves; ++staff)
    {
        juce::Array<juce::var> objects;
        for (int bar = 1; bar <= s.bars; ++bar)
            for (int c = 0; c < s.chords; ++c)
            {
                auto* o = new juce::DynamicObject();
                o->setProperty ("bar", bar);
                o->setProperty ("type", "NoteRest");
                o->setProperty ("voice", 1 + c % s.voices);
                o->setProperty ("position", c / s.voices * step);
                o->setProperty ("duration", s.gaps ? step / 2 : step);
                o->setProperty ("notes", sharedNotes);
                objects.add (juce::var (o));
            }
        auto* st = new juce::DynamicObject();
        st->setProperty ("objects", objects);
        staves.add (juce::var (st));
    }
    auto* top = new juce::DynamicObject();
    top->setProperty ("fileName", "/scores/large.sib");
    top->setProperty ("bars", bars);
    top->setProperty ("staves", staves);
    return juce::var (top);
}

struct MusicHeld
{
    size_t noteRests = 0, notes = 0;
};

MusicHeld musicHeldBy (const hostsim::SimScore& score)
{
    MusicHeld held;
    for (auto& staff : score.staves)
        for (auto& bar : staff.bars)
            for (auto& o : bar.objects)
                if (o.isNoteRest() && ! o.notes.empty())
                {
                    ++held.noteRests;
                    held.notes += o.notes.size();
                }
    return held;
}

TEST (ScoreFileBudgets, AScoreWithinTheBudgetsOpensWhole)
{
    // 30 staves of 500 bars of four triads: 60,000 note-rests, 180,000 notes.
    const ScoreShape shape { 30, 500 };
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (scoreFileOf (shape), score, error)) << error;
    const auto held = musicHeldBy (score);
    EXPECT_EQ (held.noteRests, 60000u);
    EXPECT_EQ (held.notes, 180000u);
}

TEST (ScoreFileBudgets, AFilePastABudgetIsRefusedNamingItAndWhereItWasReached)
{
    struct Case
    {
        const char* what;
        ScoreShape shape;
        const char* error;
    };
    const Case cases[] = {
        { "100,000 one-tick notes in one bar", { 1, 1, 25000, 100000, 1, 4 },
          "staves[0].objects[2000]: in bar 1, past a budget of the score: the bar holds 2000 objects (rests aside), the most one "
          "bar of a staff holds; the file is not read" },
        { "104,000 note-rests", { 26, 1000, 1024, 4, 1 },
          "staves[25].objects[0]: in bar 1, past a budget of the score: the score holds 100000 objects (rests aside), the most a "
          "score holds; the file is not read" },
        { "550,000 notes", { 25, 500, 1024, 4, 11 },
          "staves[22].objects[1454]: in bar 364, past a budget of the score: the score holds 500000 notes, the most a score holds; "
          "the file is not read" },
    };
    for (const auto& c : cases)
    {
        hostsim::SimScore score ("/keep.sib");
        juce::String error;
        EXPECT_FALSE (hostsim::ScoreFile::read (scoreFileOf (c.shape), score, error)) << c.what;
        EXPECT_EQ (error, c.error) << c.what;
        EXPECT_EQ (score.fileName, "/keep.sib") << c.what;
    }
}

// A cut score left open would be saved over its file, without what was cut.
TEST (ScoreFileBudgets, AFileRefusedForABudgetLeavesTheOpenScoreOpen)
{
    hostsim::HostSession host;
    host.openScore ({ "/open.sib" });
    const auto dir = ov::test::makeUniqueTempFolder ("scorebudget");
    const auto file = dir.getChildFile ("crowded.json");
    ASSERT_TRUE (file.replaceWithText (juce::JSON::toString (scoreFileOf ({ 1, 1, 4096, 2001, 1 }), true)));
    EXPECT_EQ (host.openScoreFile (file), file.getFullPathName() + ": staves[0].objects[2000]: in bar 1, past a budget of the score: the bar "
                                                                   "holds 2000 objects (rests aside), the most one bar of a staff holds; the file is not read");
    EXPECT_EQ (host.dumpScore()["fileName"].toString(), "/open.sib");
    dir.deleteRecursively();
}

// Rests follow from the notes: a score full to its budgets still gets every rest its edits need.
TEST (ScoreFileBudgets, RestsCountTowardNoBudget)
{
    hostsim::SimScore score;
    juce::String error;
    // One bar of 2000 one-tick chords two ticks apart: a rest follows each.
    ScoreShape shape { 1, 1, 4000, 2000, 1, 1, true };
    ASSERT_TRUE (hostsim::ScoreFile::read (scoreFileOf (shape), score, error)) << error;
    auto& bar = score.staves[0].bars[0].objects;
    EXPECT_EQ (std::count_if (bar.begin(), bar.end(), [] (auto& o) { return o.isRest(); }), 2000);
    EXPECT_EQ (musicHeldBy (score).noteRests, 2000u);
    // Removing a note leaves a rest, and room for one object more.
    const auto id = bar.front().notes.front().id;
    score.remove (id);
    hostsim::SimBarObject text;
    text.type = "Text";
    EXPECT_NE (score.insert (score.staves[0].id, 1, text), 0);
    EXPECT_EQ (score.insert (score.staves[0].id, 1, text), 0);
}
} // namespace
