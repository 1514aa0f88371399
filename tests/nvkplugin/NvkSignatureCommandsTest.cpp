// setKeySignature, setTimeSignature and addClef: the kit's checks, normalised fields and descriptions,
// and what the host routines leave on the stand-in's score, run through the kit over the socket or
// sent to the host as they stand.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/commands/SignatureCommands.h"

namespace
{
using namespace nvk::test;

/** Four winds in ten bars printed 101 to 110. */
juce::var numberedScore (const juce::String& system = "", int barCount = 10)
{
    // Printed is internal plus 100, so no printed number is also an internal one and a mix-up of
    // the two cannot go unnoticed.
    auto score = scoreWith (barCount, fourWinds, {}, system);
    score.getDynamicObject()->setProperty ("barFormats", json ("[{'bar': 1, 'numberFrom': 101}]"));
    return score;
}

juce::String systemJson (int bar, const juce::String& type, const juce::String& fields)
{
    // fields is pasted in as it is: one or more single-quoted JSON members, without braces. An
    // empty text would leave a comma at the end.
    return "{'bar': " + juce::String (bar) + ", 'type': '" + type + "', " + fields + "}";
}

/** D major, Bb major from bar 3, G major from the middle of bar 5 and A major from bar 7; double
    barlines end bars 2, 4 and 6 and a final barline bar 8. */
juce::String keyChanges()
{
    // Position is in ticks, so 512 is the middle of a 1024-tick bar; flats are negative sharps.
    const auto key = [] (int bar, int position, int sharps)
    { return systemJson (bar, "KeySignature", "'position': " + juce::String (position) + ", 'sharps': " + juce::String (sharps)); };
    const auto barline = [] (int bar, int kind) { return systemJson (bar, "SpecialBarline", "'barlineType': " + juce::String (kind)); };
    // The result is a list without brackets, ready to be put among the system staff's objects.
    // Only the change in bar 5 begins inside its bar, so the double barline ending bar 4 does not
    // belong to a key change.
    return juce::StringArray { key (1, 0, 2), barline (2, 3), key (3, 0, -2), barline (4, 3), key (5, 512, 1), barline (6, 3),
                               key (7, 0, 3), barline (8, 4) }
        .joinIntoString (", ");
}

class NvkSignatureCommands : public NvkCommands
{
protected:
    /** The system staff's objects of one type as "bar:value", "+position" after the bar when it is not 0. */
    juce::String system (const juce::String& type, std::function<juce::String (const juce::var&)> value) const
    {
        // The position is added for key signatures alone; objects of other types show just their
        // bar, wherever in it they stand.
        juce::StringArray texts;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (score["system"]))
            if (o["type"] == type)
                texts.add (o["bar"].toString() + ((int) o["position"] > 0 && type == "KeySignature" ? "+" + o["position"].toString() : "")
                           + ":" + value (o));
        return texts.joinIntoString (" ");
    }

    /** Key changes as "bar:sharps", "m" after a minor key. */
    juce::String keys() const
    {
        // keyChanges() does not say whether its keys are major, and the dump reports them as
        // major, so no "m" follows them.
        return system ("KeySignature", [] (const juce::var& o) { return o["sharps"].toString() + ((bool) o["major"] ? "" : "m"); });
    }

    /** Special barlines as "bar:kind" (3 double, 4 final, 6 normal). */
    juce::String barlines() const
    {
        return system ("SpecialBarline", [] (const juce::var& o) { return o["barlineType"].toString(); });
    }

    /** Clefs of one staff as "bar+position:style". */
    juce::String clefsOn (int staff) const
    {
        // Staff numbers start at 1 and the dump's list at 0, hence the staff - 1 below. Only clef
        // objects placed in the music are found, so a staff that has just its opening clef gives
        // an empty text.
        juce::StringArray texts;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == "Clef")
                texts.add (o["bar"].toString() + "+" + o["position"].toString() + ":" + o["styleId"].toString());
        return texts.joinIntoString (" ");
    }
};
} // namespace

TEST_F (NvkSignatureCommands, KeyChecksFindTheSignatureOrAskForTheEnharmonic)
{
    open (numberedScore());
    // A null bar and the first bar, 101, both mean the whole score when later changes are removed,
    // and a later bar means from there to the end. The tonic must match exactly, so "eb" is
    // refused although "Eb" minor exists. The mode is minor only when spelled "minor", so "Minor"
    // is described as major.
    checkTable ({
        { "[{'type': 'setKeySignature', 'bar': null, 'tonic': 'F', 'mode': 'major', 'removeLaterChanges': true}]",
          "Set the key to F major for the whole score (later key changes removed)" },
        { "[{'type': 'setKeySignature', 'bar': 101, 'tonic': 'F', 'mode': 'major', 'removeLaterChanges': true}]",
          "Set the key to F major for the whole score (later key changes removed)" },
        { "[{'type': 'setKeySignature', 'bar': 105, 'tonic': 'Ab', 'mode': 'major', 'removeLaterChanges': true}]",
          "Set the key to Ab major from bar 105 to the end (later key changes removed)" },
        { "[{'type': 'setKeySignature', 'bar': 117, 'tonic': 'E', 'mode': 'minor', 'removeLaterChanges': false}]",
          "Command 1 (setKeySignature): printed bar 117 does not exist in the score (see printedBarRuns)" },
        { "[{'type': 'setKeySignature', 'barNumbering': 'internal', 'bar': 7, 'tonic': 'E', 'mode': 'minor', 'removeLaterChanges': false}]",
          "Change the key to E minor at bar 107" },
        { "[{'type': 'setKeySignature', 'barNumbering': 'internal', 'bar': 11, 'tonic': 'E', 'mode': 'minor', 'removeLaterChanges': false}]",
          "Command 1 (setKeySignature): internal bar 11 is out of range (the score has 10 bars)" },
        { "[{'type': 'setKeySignature', 'bar': 102, 'tonic': 'G#', 'mode': 'major', 'removeLaterChanges': false}]",
          "Command 1 (setKeySignature): G# major has no key signature; use its enharmonic equivalent" },
        { "[{'type': 'setKeySignature', 'bar': 102, 'tonic': 'Db', 'mode': 'minor', 'removeLaterChanges': false}]",
          "Command 1 (setKeySignature): Db minor has no key signature; use its enharmonic equivalent" },
        { "[{'type': 'setKeySignature', 'bar': 102, 'tonic': 'eb', 'mode': 'minor', 'removeLaterChanges': false}]",
          "Command 1 (setKeySignature): eb minor has no key signature; use its enharmonic equivalent" },
        { "[{'type': 'setKeySignature', 'bar': 103, 'tonic': 'A', 'mode': 'Minor', 'removeLaterChanges': false}]",
          "Change the key to A major at bar 103" },
    });
    // What the host receives: the internal bar (null becomes 1, printed 104 becomes 4) and the
    // signature as a count of sharps, negative for flats. Cb major at -7 and A# minor at 7 are the
    // two ends of the range.
    const struct
    {
        const char* args;
        int bar, sharps;
        bool major;
        const char* name;
    } cases[] = {
        { "'bar': null, 'tonic': 'F', 'mode': 'major', 'removeLaterChanges': true", 1, -1, true, "F major" },
        { "'bar': 104, 'tonic': 'Cb', 'mode': 'major', 'removeLaterChanges': false", 4, -7, true, "Cb major" },
        { "'bar': 104, 'tonic': 'A#', 'mode': 'minor', 'removeLaterChanges': false", 4, 7, false, "A# minor" },
        { "'bar': 104, 'tonic': 'Eb', 'mode': 'minor', 'removeLaterChanges': false", 4, -6, false, "Eb minor" },
        { "'bar': 110, 'tonic': 'A', 'mode': 'Minor', 'removeLaterChanges': false", 10, 3, true, "A major" },
    };
    for (auto& c : cases)
    {
        const auto command = normalised ("{'type': 'setKeySignature', " + juce::String (c.args) + "}");
        EXPECT_EQ ((int) command["bar"], c.bar) << c.args;
        EXPECT_EQ ((int) command["sharps"], c.sharps) << c.args;
        EXPECT_EQ ((bool) command["major"], c.major) << c.args;
        EXPECT_EQ (command["name"].toString(), juce::String (c.name)) << c.args;
    }
    // Every tonic is tried in both modes, all the majors first, so the expected list depends on
    // the order of tonicNames() too.
    juce::StringArray missing;
    for (auto major : { true, false })
        for (auto& tonic : nvk::tonicNames())
            if (nvk::findKey (tonic, major) == nullptr)
                missing.add (tonic + (major ? " major" : " minor"));
    // These six would need more than seven accidentals, G# major eight sharps and Db minor eight
    // flats, for instance, so no signature can show them.
    EXPECT_EQ (missing.joinIntoString (", "), "D# major, G# major, A# major, Db minor, Gb minor, Cb minor");
}

TEST_F (NvkSignatureCommands, MeterAndClefChecksTakeTheirRangesAndNames)
{
    auto score = numberedScore();
    // The selection matters for the clef command with no staves listed: it goes to staves 2 and 3,
    // Oboe and Clarinet. Only the staves are taken over, as the command names bar 110, outside the
    // selected bars.
    score.getDynamicObject()->setProperty ("selection", json ("{'staves': [2, 3], 'firstBar': 4, 'lastBar': 5}"));
    open (score);
    // A few rows fix the order of the checks: 40/3 is refused for its numerator and "Bass" in bar
    // 111 for its clef, though the second value is wrong as well. 32.0 passes as a whole number
    // and 2.5 does not. Unlike a key change, a meter change needs a bar. A clef position counts
    // quarters from 0, so 1.5 is described as beat 2.5, and in a bar of 4 quarters position 4 is
    // already past the end.
    checkTable ({
        { "[{'type': 'setTimeSignature', 'bar': 109, 'numerator': 6, 'denominator': 8, 'rewriteMusic': true}]",
          "Change the time signature to 6/8 at bar 109" },
        { "[{'type': 'setTimeSignature', 'bar': 101, 'numerator': 32.0, 'denominator': 32, 'rewriteMusic': false}]",
          "Change the time signature to 32/32 at bar 101" },
        { "[{'type': 'setTimeSignature', 'bar': 101, 'numerator': 1, 'denominator': 1, 'rewriteMusic': false}]",
          "Change the time signature to 1/1 at bar 101" },
        { "[{'type': 'setTimeSignature', 'bar': null, 'numerator': 3, 'denominator': 4, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): missing bar" },
        { "[{'type': 'setTimeSignature', 'bar': 102, 'numerator': 0, 'denominator': 4, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): numerator must be between 1 and 32" },
        { "[{'type': 'setTimeSignature', 'bar': 102, 'numerator': 33, 'denominator': 4, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): numerator must be between 1 and 32" },
        { "[{'type': 'setTimeSignature', 'bar': 102, 'numerator': 2.5, 'denominator': 4, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): numerator must be between 1 and 32" },
        { "[{'type': 'setTimeSignature', 'bar': 102, 'numerator': 3, 'denominator': 3, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): denominator must be 1, 2, 4, 8, 16 or 32" },
        { "[{'type': 'setTimeSignature', 'bar': 102, 'numerator': 3, 'denominator': 0, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): denominator must be 1, 2, 4, 8, 16 or 32" },
        { "[{'type': 'setTimeSignature', 'bar': 102, 'numerator': 3, 'denominator': 64, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): denominator must be 1, 2, 4, 8, 16 or 32" },
        { "[{'type': 'setTimeSignature', 'bar': 102, 'numerator': 40, 'denominator': 3, 'rewriteMusic': true}]",
          "Command 1 (setTimeSignature): numerator must be between 1 and 32" },
        { "[{'type': 'addClef', 'staffNums': [4], 'bar': 102, 'position': null, 'clef': 'bass'}]", "Add a bass clef on Bassoon at bar 102" },
        { "[{'type': 'addClef', 'staffNums': [1, 3], 'bar': 102, 'position': 1.5, 'clef': 'trebleOctaveDown'}]",
          "Add a treble 8vb clef on Flute, Clarinet at bar 102, beat 2.5" },
        { "[{'type': 'addClef', 'staffNums': [], 'bar': 110, 'position': 0, 'clef': 'bassOctaveUp'}]",
          "Add a bass 8va clef on Oboe, Clarinet at bar 110" },
        { "[{'type': 'addClef', 'staffNums': [4], 'bar': 102, 'position': null, 'clef': 'Bass'}]", "Command 1 (addClef): unknown clef \"Bass\"" },
        { "[{'type': 'addClef', 'staffNums': [4], 'bar': 111, 'position': null, 'clef': 'Bass'}]", "Command 1 (addClef): unknown clef \"Bass\"" },
        { "[{'type': 'addClef', 'staffNums': [4], 'bar': 102, 'position': 4, 'clef': 'alto'}]",
          "Command 1 (addClef): position 4 is beyond the end of the bar (4 quarter notes long)" },
        { "[{'type': 'addClef', 'staffNums': [9], 'bar': 102, 'position': null, 'clef': 'tenor'}]", "Command 1 (addClef): staff 9 does not exist" },
    });
    // The position is turned into ticks, 1.5 x 256 = 384, and the clef name into a style id for
    // the host and a label for its summary.
    const auto clef = normalised ("{'type': 'addClef', 'staffNums': [4], 'bar': 103, 'position': 1.5, 'clef': 'bassOctaveDown'}");
    EXPECT_EQ (juce::JSON::toString (clef, true),
               "{\"type\": \"addClef\", \"staffNums\": [4], \"bar\": 3, \"pos\": 384, \"styleId\": \"clef.bass.down.8\", \"label\": \"bass 8vb\"}");
    // Without rewriteMusic the command is sent with false, so the music is rewritten only on
    // request.
    const auto meter = normalised ("{'type': 'setTimeSignature', 'bar': 109, 'numerator': 6, 'denominator': 8}");
    EXPECT_EQ (juce::JSON::toString (meter, true),
               "{\"type\": \"setTimeSignature\", \"bar\": 9, \"numerator\": 6, \"denominator\": 8, \"rewriteMusic\": false}");
}

TEST_F (NvkSignatureCommands, KeyChangesRemoveLaterOnesAndResetTheDoubleBarlinesBeforeBarStartingOnes)
{
    // Before each case the keys are 1:2 3:-2 5+512:1 7:3 and the barlines 2:3 4:3 6:3 8:4. In the
    // first case the changes in bars 3, 5 and 7 go, and with them the double barlines ending bars
    // 2 and 6, which become normal (6). The one ending bar 4 stays, because the change in bar 5
    // came in the middle of the bar and had no barline of its own.
    const struct
    {
        const char* args;
        const char* summary;
        const char* keys;
        const char* barlines;
    } cases[] = {
        { "'bar': null, 'tonic': 'F', 'mode': 'major', 'removeLaterChanges': true",
          "Changed the key to F major from bar 101 to the end (removed 3 later key change(s) and 2 double barline(s)).", "1:-1",
          "2:6 4:3 6:6 8:4" },
        { "'bar': 104, 'tonic': 'F', 'mode': 'major', 'removeLaterChanges': true",
          "Changed the key to F major from bar 104 to the end (removed 2 later key change(s) and 1 double barline(s)).", "1:2 3:-2 4:-1",
          "2:3 3:3 4:3 6:6 8:4" },
        { "'bar': 105, 'tonic': 'E', 'mode': 'minor', 'removeLaterChanges': true",
          "Changed the key to E minor from bar 105 to the end (removed 2 later key change(s) and 1 double barline(s)).", "1:2 3:-2 5:1m",
          "2:3 4:3 6:6 8:4" },
        { "'bar': 107, 'tonic': 'C#', 'mode': 'major', 'removeLaterChanges': true", "Changed the key to C# major from bar 107 to the end.",
          "1:2 3:-2 5+512:1 7:7", "2:3 4:3 6:3 8:4" },
        { "'bar': 103, 'tonic': 'G', 'mode': 'major', 'removeLaterChanges': false",
          "Changed the key to G major at bar 103. The key changes again at bar 105.", "1:2 3:1 5+512:1 7:3", "2:3 4:3 6:3 8:4" },
        { "'bar': 109, 'tonic': 'Bb', 'mode': 'minor', 'removeLaterChanges': false", "Changed the key to Bb minor at bar 109.",
          "1:2 3:-2 5+512:1 7:3 9:-5m", "2:3 4:3 6:3 8:4" },
    };
    // The cases from a later bar show the limits. At 104 the new key gets a double barline at the
    // end of bar 3. At 105 the change in the middle of bar 5 counts as a later one and is removed.
    // At 107 the key already in bar 7 is replaced but not counted, and its barline stays. At 109
    // the final barline ending bar 8 is not overwritten by a double one.
    for (auto& c : cases)
    {
        // Opened anew for each case, since the command before has already changed keys and
        // barlines.
        open (numberedScore (keyChanges()));
        EXPECT_EQ (runOne ("{'type': 'setKeySignature', " + juce::String (c.args) + "}"), juce::String (c.summary)) << c.args;
        EXPECT_EQ (keys(), juce::String (c.keys)) << c.args;
        EXPECT_EQ (barlines(), juce::String (c.barlines)) << c.args;
    }
    // Sent past the kit, in internal bars and with the sharps already worked out, to reach the
    // host's own range check.
    EXPECT_EQ (hostResult ("{'type': 'setKeySignature', 'bar': 11, 'sharps': 1, 'major': true, 'name': 'G major'}")["error"].toString(),
               "Bar 11 is out of range (score has 10 bars).");
}

// A double barline the host would not reset stayed before a bar whose key change was removed, and
// the reply counted it as reset.
TEST_F (NvkSignatureCommands, ADoubleBarlineTheHostWillNotResetIsToldBesideTheKeyChange)
{
    open (numberedScore (keyChanges()));
    // Asserted, because without the refusal in place the rest would only repeat the ordinary case.
    ASSERT_TRUE (host.refuseCalls ("Bar.AddSpecialBarline", { 1 }));
    // The refusal hits the first reset, that of the barline ending bar 2, and the one ending bar 6
    // goes through. So one is counted as removed, and the other is named by the bar it stands
    // before, printed 103. The key change itself is carried out all the same.
    EXPECT_EQ (runOne ("{'type': 'setKeySignature', 'bar': null, 'tonic': 'F', 'mode': 'major', 'removeLaterChanges': true}"),
               "Changed the key to F major from bar 101 to the end (removed 3 later key change(s) and 1 double barline(s)); Sibelius "
               "refused to remove the double barline(s) before bar(s) 103.");
    EXPECT_EQ (keys(), "1:-1");
    EXPECT_EQ (barlines(), "2:3 4:3 6:6 8:4");
}

TEST_F (NvkSignatureCommands, TimeSignaturesReachTheHostAndItsRefusalComesBackAsItStands)
{
    open (numberedScore());
    EXPECT_EQ (runOne ("{'type': 'setTimeSignature', 'bar': 103, 'numerator': 3, 'denominator': 4, 'rewriteMusic': true}"),
               "Changed the time signature to 3/4 at bar 103.");
    // The second change falls inside the stretch governed by the first, so the bars from 106 on
    // change their length twice.
    EXPECT_EQ (runOne ("{'type': 'setTimeSignature', 'bar': 106, 'numerator': 7, 'denominator': 8, 'rewriteMusic': false}"),
               "Changed the time signature to 7/8 at bar 106.");
    // Bar lengths in ticks: a 3/4 bar has 3 x 256 = 768 and a 7/8 bar 7 x 128 = 896. Each meter
    // holds up to the next change, so bars 3 to 5 have the first and bars 6 to 10 the second.
    EXPECT_EQ (juce::JSON::toString (dump()["bars"], true), "[1024, 1024, 768, 768, 768, 896, 896, 896, 896, 896]");
    EXPECT_EQ (system ("TimeSignature", [] (const juce::var& o) { return o["numerator"].toString() + "/" + o["denominator"].toString(); }),
               "3:3/4 6:7/8");
    // The kit would stop 40/3 at its own check, so it is sent directly. The error has the host
    // program's wording, without the bar or a prefix added.
    const auto refused = hostResult ("{'type': 'setTimeSignature', 'bar': 2, 'numerator': 40, 'denominator': 3, 'rewriteMusic': true}");
    EXPECT_FALSE ((bool) refused["success"]);
    EXPECT_EQ (refused["error"].toString(), "cannot use the meter 40/3");
    // A bar out of range gets the plug-in's own message, not one from the host program.
    EXPECT_EQ (hostResult ("{'type': 'setTimeSignature', 'bar': 0, 'numerator': 3, 'denominator': 4}")["error"].toString(),
               "Bar 0 is out of range (score has 10 bars).");
}

TEST_F (NvkSignatureCommands, ClefsGoOnTheListedStavesThatStillExist)
{
    open (numberedScore());
    // The bar and the position, 1.5 quarters or 384 ticks, apply to each listed staff alike.
    EXPECT_EQ (runOne ("{'type': 'addClef', 'staffNums': [2, 4], 'bar': 103, 'position': 1.5, 'clef': 'bassOctaveDown'}"),
               "Added a bass 8vb clef on 2 staff/staves at bar 103.");
    EXPECT_EQ (clefsOn (2), "3+384:clef.bass.down.8");
    EXPECT_EQ (clefsOn (4), "3+384:clef.bass.down.8");
    // Staff 9 does not exist and is passed over without an error, and the summary counts only the
    // staff that got the clef. The direct command uses internal bar 10, which the summary gives as
    // printed 110.
    EXPECT_EQ (
        hostResult ("{'type': 'addClef', 'staffNums': [9, 1], 'bar': 10, 'pos': 0, 'styleId': 'clef.alto', 'label': 'alto'}")["summary"].toString(),
        "Added a alto clef on 1 staff/staves at bar 110.");
    EXPECT_EQ (clefsOn (1), "10+0:clef.alto");
    // When not one listed staff exists the command fails, so a clef placed nowhere is not reported
    // as a success with a count of 0.
    const auto lost = hostResult ("{'type': 'addClef', 'staffNums': [9], 'bar': 2, 'pos': 0, 'styleId': 'clef.bass', 'label': 'bass'}");
    EXPECT_FALSE ((bool) lost["success"]);
    EXPECT_EQ (lost["error"].toString(), "No valid staff for the clef.");
    EXPECT_EQ (hostResult ("{'type': 'addClef', 'staffNums': [1], 'bar': 11, 'styleId': 'clef.bass'}")["error"].toString(),
               "Bar 11 is out of range (score has 10 bars).");
    // Staff 3 was in none of the commands, so a clef here would mean that one had spread beyond
    // its list.
    EXPECT_EQ (clefsOn (3), "");
}
