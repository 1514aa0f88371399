// The glissando writer of the harp plug-in in the strict stand-in: the written-out notes, their
// beams and host commands, the lines, slur and text, clean-up on a second apply, and the pedal
// accidentals.
#include "CorvaneHost.h"

namespace
{
/** One staff of four 4/4 bars; the notes are given as score objects. */
juce::String cvnScore (const juce::String& objectsJson, const juce::String& selection)
{
    return R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Harp.sib", "bars": [1024, 1024, 1024, 1024],
      "staves": [{"fullName": "Harp", "shortName": "Hp.", "instrument": 1, "clef": "clef.treble", "objects": [)"
           + objectsJson + "]}], \"selection\": " + selection + "}";
}

juce::String cvnNote (int bar, int position, int duration, int pitch, int diatonic)
{
    return juce::String::formatted (R"({"bar": %d, "type": "NoteRest", "position": %d, "duration": %d, "notes": [{"pitch": %d, "diatonicPitch": %d}]})",
                                    bar, position, duration, pitch, diatonic);
}

const juce::String cvnWholeBarOne = R"({"staves": [1], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1})";

class GlissandoWriter : public ov::test::CorvaneHost
{
protected:
    /** C4 crotchet on beat 1 of bar 1 and C5 on beat 1 of bar 2, both selected. */
    void openOctave (int srcDuration = 256)
    {
        openScore (cvnScore (cvnNote (1, 0, srcDuration, 60, 35) + ", " + cvnNote (2, 0, 256, 72, 42), cvnWholeBarOne));
    }

    static juce::Array<int> diatonicTops (const juce::Array<juce::var>& found)
    {
        juce::Array<int> tops;
        for (const auto& c : found)
            tops.add ((int) c["notes"][c["notes"].size() - 1]["diatonicPitch"]);
        return tops;
    }
};
} // namespace

TEST_F (GlissandoWriter, WrittenOutShowsSevenChordsAndHidesTheBeamedSeventhStep)
{
    openOctave();
    EXPECT_EQ ((int) call ("apply", applyArgs ("-------")), 1);
    const auto found = chords (1);
    ASSERT_EQ (found.size(), 9) << juce::JSON::toString (host.dumpScore());
    EXPECT_EQ (diatonicTops (found), juce::Array<int> ({ 35, 36, 37, 38, 39, 40, 41, 42, 42 }));
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ ((int) found[i]["duration"], 16) << i;
        EXPECT_EQ ((int) found[i]["position"], 16 * i) << i;
        EXPECT_EQ ((bool) found[i]["notes"][0]["hidden"], i == 7) << i;
        if (i > 0)
            EXPECT_EQ ((int) found[i]["beam"], 3) << i;
    }
}
