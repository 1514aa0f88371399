/*
 * Reads JSON descriptions into a SimScore and checks both outcomes: a good one survives being
 * written and read again, a bad one is refused with a message that leads with the field at fault.
 * The demo score feeds the round trip and is also the starting point for random damage, where
 * either outcome is allowed but has to keep the same rules. A table of small broken descriptions
 * covers one fault per row, and one test goes through a HostSession to see that a refused file
 * leaves the open score in place.
 */
#include "hostsim/score/ScoreFile.h"
#include "hostsim/session/HostSession.h"

#include "HostileScoreFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// Located from the source tree, so the result does not depend on the working directory.
juce::var demoJson()
{
    return juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("hostsim/demo/demo-score.json").loadFileAsString());
}

TEST (ScoreFile, DemoScoreReadsAndWritesBackUnchanged)
{
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (demoJson(), score, error)) << error;
    // Both counts describe demo-score.json and have to change with it.
    EXPECT_EQ (score.staves.size(), 3u);
    EXPECT_EQ (score.barCount(), 18);
    auto written = hostsim::ScoreFile::write (score);
    hostsim::SimScore again;
    ASSERT_TRUE (hostsim::ScoreFile::read (written, again, error)) << error;
    // Comparing the JSON text as well as the scores also catches a difference that only the
    // written form shows.
    EXPECT_EQ (juce::JSON::toString (hostsim::ScoreFile::write (again)), juce::JSON::toString (written));
    EXPECT_TRUE (again == score);
}

using ov::test::BadScore;

class HostileScoreFiles : public testing::TestWithParam<BadScore>
{
};

TEST_P (HostileScoreFiles, AreRefusedWithTheFieldAndItsPath) { ov::test::expectScoreFileRefused (GetParam()); }

// Paths count staves, objects and notes from 0, while "bar" values and selected staves count from
// 1. The limits come from the description itself: a bar of 1024 ticks allows positions up to 1023,
// and a score without staves gives the empty range "1 to 0". In the overlap row the first chord
// fills ticks 0 to 512 and the second starts at 256; in the tuplet row a single unit of 256 from
// 900 would already end at 1156, past the bar.
INSTANTIATE_TEST_SUITE_P (Table, HostileScoreFiles, testing::Values (
    BadScore { "[1]", "the score: must be a JSON object" },
    BadScore { R"({"version": 2})", "version: this stand-in reads version 1 only" },
    BadScore { R"({"format": "other"})", "format: must be" },
    BadScore { R"({"colour": 1})", "colour: unknown field" },
    BadScore { R"({"bars": [1024, 0]})", "bars[1]: a bar length" },
    BadScore { R"({"bars": "x"})", "bars: must be an array" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 2, "type": "NoteRest"}]}]})",
               "staves[0].objects[0].bar: must be a whole number from 1 to 1" },
    BadScore { R"({"bars": [1024], "staves": [{}, {"objects": [{"bar": 1, "type": "NoteRest", "position": 1024}]}]})",
               "staves[1].objects[0].position: must be a whole number from -1 to 1023" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "NoteRest", "notes": [{"pitch": 200}]}]}]})",
               "staves[0].objects[0].notes[0].pitch: must be a whole number from 0 to 127" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "Blob"}]}]})",
               "staves[0].objects[0].type: unknown object type 'Blob'" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"type": "Clef"}]}]})", "staves[0].objects[0].bar: missing" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "NoteRest", "duration": 512, "notes": [{}]},
                                                            {"bar": 1, "type": "NoteRest", "position": 256, "notes": [{}]}]}]})",
               "staves[0].objects[1].position: overlaps another note-rest of voice 1" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "Tuplet", "position": 900, "unit": 256}]}]})",
               "staves[0].objects[0].position: the tuplet overruns its bar" },
    BadScore { R"({"bars": [1024], "system": [{"bar": 1, "type": "TimeSignature", "denominator": 3}]})",
               "system[0].denominator: must be a power of two" },
    BadScore { R"({"bars": [1024], "system": [{"bar": 1, "type": "NoteRest", "notes": [{}]}]})",
               "system[0].type: note-rests belong on a staff" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "RehearsalMark", "text": "A"}]}]})",
               "staves[0].objects[0].type: rehearsal marks belong on the system staff" },
    BadScore { R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "Slur", "styleId": "line.staff.hairpin.crescendo"}]}]})",
               "staves[0].objects[0].styleId: style 'line.staff.hairpin.crescendo' makes a CrescendoLine" },
    BadScore { R"({"bars": [1024], "staves": [{"muteMode": 3}]})", "staves[0].muteMode: must be a whole number from 0 to 2" },
    BadScore { R"({"bars": [1024], "selection": {"staves": [4]}})", "selection.staves: must hold whole numbers from 1 to 0" },
    BadScore { R"({"bars": [1024], "selection": {"items": [{"staff": 0, "bar": 1}]}})", "selection.items[0].index: names no object" }));

TEST (ScoreFile, OpeningAFileNamesWhatIsWrongAndKeepsTheOpenScore)
{
    hostsim::HostSession host;
    host.openScore ({ "/open.sib" });
    const auto dir = ov::test::makeUniqueTempFolder ("scorefile");
    const auto bad = dir.getChildFile ("bad.json");
    // The fault is the number 5 where a text belongs; the JSON itself parses, so the error comes
    // from checking the fields.
    bad.replaceWithText (R"({"bars": [1024], "staves": [{"objects": [{"bar": 1, "type": "Text", "text": 5}]}]})");
    EXPECT_EQ (host.openScoreFile (bad), bad.getFullPathName() + ": staves[0].objects[0].text: must be a text");
    EXPECT_EQ (host.openScoreFile (dir.getChildFile ("none.json")), dir.getChildFile ("none.json").getFullPathName() + ": no such file");
    EXPECT_EQ (host.dumpScore()["fileName"].toString(), "/open.sib");
    dir.deleteRecursively();
}

TEST (ScoreFile, CountBudgetsAreEnforced)
{
    juce::Array<juce::var> bars;
    // The inclusive bound adds one bar more than the budget: 5001 when maxBars is 5000, the figure
    // the expected message spells out.
    for (int i = 0; i <= hostsim::ScoreFile::maxBars; ++i)
        bars.add (4);
    auto* o = new juce::DynamicObject();
    o->setProperty ("bars", bars);
    hostsim::SimScore score;
    juce::String error;
    // The temporary var takes ownership of the reference-counted object, which is gone after this
    // statement; o must not be used again.
    EXPECT_FALSE (hostsim::ScoreFile::read (juce::var (o), score, error));
    EXPECT_TRUE (error.startsWith ("bars: has more than 5000 items")) << error;
}

/** Changes one value somewhere in the description: a number, a text, a kind or a removal. */
void mutate (juce::var& v, std::mt19937& rng)
{
    // Descends into one random element in place. A plain element, such as a bar length, matches
    // neither branch and an empty array is passed over, so a call can end without changing
    // anything.
    if (auto* array = v.getArray(); array != nullptr && ! array->isEmpty())
        return mutate (array->getReference (static_cast<int> (rng() % static_cast<unsigned> (array->size()))), rng);
    if (auto* object = v.getDynamicObject(); object != nullptr && object->getProperties().size() > 0)
    {
        auto& props = object->getProperties();
        const auto key = props.getName (static_cast<int> (rng() % static_cast<unsigned> (props.size())));
        if (rng() % 8 == 0)
            return object->removeProperty (key);
        auto child = object->getProperty (key);
        // A nested value is entered three times in four; otherwise it is replaced whole, which
        // loses everything beneath it.
        if ((child.isObject() || child.isArray()) && rng() % 4 != 0)
        {
            mutate (child, rng);
            return object->setProperty (key, child);
        }
        // Mixes wrong kinds with numbers at or beyond likely limits: 1023 is the last position in
        // a bar of 1024 ticks, while -1 and the values around 2^30 test the range checks.
        static const juce::var replacements[] = { -1, 0, 1, 255, 1023, 1 << 30, -(1 << 30), 0.5, "x", true, juce::var(), juce::var (juce::Array<juce::var>()) };
        object->setProperty (key, replacements[rng() % std::size (replacements)]);
    }
}

TEST (ScoreFile, RandomlyDamagedDemoScoresLoadOrFailCleanly)
{
    // The fixed seed makes each run damage the score in the same way, so a failing round can be
    // repeated.
    std::mt19937 rng (20261213);
    const auto demo = juce::JSON::toString (demoJson());
    int refused = 0;
    for (int round = 0; round < 300; ++round)
    {
        // Parsed afresh each round because mutate edits nested objects in place; a shared tree
        // would pile up the damage of earlier rounds.
        auto json = juce::JSON::parse (demo);
        for (int n = 1 + static_cast<int> (rng() % 3); n > 0; --n)
            mutate (json, rng);
        hostsim::SimScore score;
        juce::String error;
        if (! hostsim::ScoreFile::read (json, score, error))
        {
            ++refused;
            EXPECT_TRUE (error.contains (": ")) << error;
            continue;
        }
        // What loads must write back in a form that loads to the same score.
        hostsim::SimScore again;
        ASSERT_TRUE (hostsim::ScoreFile::read (hostsim::ScoreFile::write (score), again, error)) << error;
        EXPECT_TRUE (again == score);
    }
    // Guards against a test that proves nothing: if the damage hardly ever led to a refusal, the
    // checks on error messages would barely run. More than 30 of the 300 rounds must be refused.
    EXPECT_GT (refused, 30);
}
} // namespace
