// The playback writer (command texts and velocities from the dynamics in force) and the pedal
// diagram writer of the harp plug-in in the strict stand-in.
#include "CorvaneHost.h"

namespace
{
/** C4 in bar 1 and C5 in bar 2, both at the given position, with dynamic marks. */
juce::String cvnPlaybackScore (const juce::String& marks, int at = 0)
{
    // AT is replaced before the marks are added, so the text of a mark is left alone. The marks
    // follow directly after the second note and must each bring their own leading comma; an empty
    // string is fine.
    return juce::String (R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Harp.sib", "bars": [1024, 1024, 1024],
      "staves": [{"fullName": "Harp", "shortName": "Hp.", "instrument": 1, "clef": "clef.treble", "objects": [
        {"bar": 1, "type": "NoteRest", "position": AT, "duration": 256, "notes": [{"pitch": 60, "diatonicPitch": 35}]},
        {"bar": 2, "type": "NoteRest", "position": AT, "duration": 256, "notes": [{"pitch": 72, "diatonicPitch": 42}]})")
           .replace ("AT", juce::String (at))
           + marks + R"(]}], "selection": {"staves": [1], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1}})";
}

juce::String cvnDynamic (int bar, int position, const char* text)
{
    // The leading comma lets several marks be joined with plus. The text is inserted unescaped, so
    // it must not contain quotes or backslashes.
    return juce::String::formatted (R"(, {"bar": %d, "type": "Text", "position": %d, "text": "%s", "styleId": "text.staff.expression"})", bar, position, text);
}

class PlaybackWriter : public ov::test::CorvaneHost
{
protected:
    /** Applies a glissando that is not written out (the source keeps its place and length). */
    void applyOctave (const juce::String& marks, int at = 0)
    {
        openScore (cvnPlaybackScore (marks, at));
        // Without steps or beams the staff keeps exactly two chords, so noteOf (0) is the source
        // and noteOf (1) the destination.
        call ("apply", applyArgs ("-------", { { "spell", "0" }, { "nonWrittenAddBeams", false } }));
    }

    /** The note-on command texts ("~N<pitch>,<velocity>" with a velocity above 0) with their positions. */
    juce::StringArray noteOns() const
    {
        juce::StringArray found;
        for (const auto& t : objects (1, "Text"))
        {
            const auto raw = t["text"].toString();
            // A velocity of 0 means note-off, as in MIDI. The comma in the test matters: ",80"
            // does not end with ",0", so a velocity of 80 is kept.
            if (raw.contains ("~N") && ! raw.endsWith (",0"))
                found.add (juce::String ((int) t["position"]) + ":" + raw.fromFirstOccurrenceOf ("~N", false, false));
        }
        return found;
    }

    juce::var noteOf (int index) const { return chords (1)[index]["notes"][0]; }

    static juce::String hairpin (const char* type, const char* style)
    {
        // The hairpin covers 128 to 256 of bar 1, so it is over before notes placed at 512.
        return juce::String::formatted (R"(, {"bar": 1, "type": "%s", "position": 128, "styleId": "%s", "duration": 128})", type, style);
    }
};
} // namespace

TEST_F (PlaybackWriter, AnOctaveFromMfToFGivesSixStepsAtASeventhOfTheDistance)
{
    applyOctave (cvnDynamic (1, 0, "mf") + cvnDynamic (2, 0, "f"));
    // The distance of 1024 is divided by seven and rounded: 146.3 gives 146, 292.6 gives 293. The
    // velocities divide the way from 80 to 96 likewise: 82.3 gives 82 and 84.6 gives 85. The
    // pitches are the natural notes from D to B.
    EXPECT_EQ (noteOns().joinIntoString (" "), "146:62,82 293:64,85 439:65,87 585:67,89 731:69,91 878:71,94");
    EXPECT_EQ ((int) noteOf (0)["originalVelocity"], 80);
    EXPECT_EQ ((int) noteOf (1)["originalVelocity"], 96);
    EXPECT_TRUE ((bool) noteOf (0)["useOriginalVelocity"]);
    // Every note-on has its note-off; the last one stands on the destination.
    int offs = 0;
    for (const auto& t : objects (1, "Text"))
        offs += t["text"].toString().endsWith (",0") ? 1 : 0;
    EXPECT_EQ (offs, 6);
    // Six note-ons and six note-offs make twelve command texts.
    EXPECT_EQ (texts (1, "\\fArial\\").size(), 12);
}

TEST_F (PlaybackWriter, VelocitiesFollowTheLevelAndStayInTheMidiRange)
{
    struct Case
    {
        juce::String marks;
        int start, end;
    };
    // The first two rows check the limits: fff stops at 127, and ppp followed by a diminuendo
    // stops at 1 and not at 0, which would be a note-off. A p raised by a crescendo reaches 64,
    // the same level as a score without marks.
    const Case cases[] = {
        { cvnDynamic (1, 0, "fff") + cvnDynamic (2, 0, "fff"), 127, 127 },
        { cvnDynamic (1, 0, "ppp") + hairpin ("DiminuendoLine", "line.staff.hairpin.diminuendo"), 1, 1 },
        { cvnDynamic (1, 0, "p") + hairpin ("CrescendoLine", "line.staff.hairpin.crescendo"), 64, 64 },
        { {}, 64, 64 },
    };
    for (const auto& c : cases)
    {
        // The notes start at 512, after the mark at 0 and the end of the hairpin at 256, so both
        // are already in force at the source.
        applyOctave (c.marks, 512);
        EXPECT_EQ ((int) noteOf (0)["originalVelocity"], c.start) << c.marks;
        EXPECT_EQ ((int) noteOf (1)["originalVelocity"], c.end) << c.marks;
        for (const auto& on : noteOns())
        {
            const int velocity = on.fromLastOccurrenceOf (",", false, false).getIntValue();
            EXPECT_TRUE (velocity >= 1 && velocity <= 127) << on;
        }
    }
}

TEST_F (PlaybackWriter, WithoutPlaybackNoCommandTextsAreLeft)
{
    openScore (cvnPlaybackScore ({}));
    call ("apply", applyArgs ("-------"));
    // The second call has to clear the commands written by the first. The search for "~N" below
    // also covers the note-offs, which noteOns leaves out.
    call ("apply", applyArgs ("-------", { { "writePlayback", "0" } }));
    EXPECT_TRUE (noteOns().isEmpty());
    EXPECT_TRUE (texts (1, "~N").isEmpty());
}

namespace
{
class DiagramWriter : public ov::test::CorvaneHost
{
protected:
    void insert (const juce::String& pedaling)
    {
        // The var takes a counted reference to the new object, so it is freed without a delete
        // here.
        auto* o = new juce::DynamicObject();
        o->setProperty ("pedaling", pedaling);
        call ("insertDiagram", juce::var (o));
    }

    juce::Array<juce::var> diagrams() const
    {
        juce::Array<juce::var> found;
        // The technique style tells the diagrams apart from other texts on the staff.
        for (const auto& t : objects (1, "Text"))
            if (t["styleId"].toString() == "text.staff.technique")
                found.add (t);
        return found;
    }
};
} // namespace

TEST_F (DiagramWriter, PedalTextsGiveTheDiagramInTheTechniqueStyle)
{
    // Each pedal becomes one letter, N for sharp, M for natural and L for flat, and an O stands as
    // the divider after the third. "#-b----" therefore gives N, M, L, O and four times M.
    for (auto [pedaling, expected] : { std::pair { "-------", "MMMOMMMM" }, std::pair { "#-b----", "NMLOMMMM" } })
    {
        openScore (cvnPlaybackScore ({}));
        insert (pedaling);
        const auto found = diagrams();
        ASSERT_EQ (found.size(), 1) << juce::JSON::toString (host.dumpScore());
        EXPECT_EQ (found[0]["text"].toString(), juce::String ("\\fOpus Text Std\\") + expected);
        EXPECT_EQ ((int) found[0]["dy"], -256);
        // The diagram goes to the start of the selected range, bar 1 at position 0.
        EXPECT_EQ ((int) found[0]["bar"], 1);
        EXPECT_EQ ((int) found[0]["position"], 0);
    }
}

TEST_F (DiagramWriter, WithNothingSelectedItSaysWhereToSelectAndWritesNothing)
{
    auto score = juce::JSON::parse (cvnPlaybackScore ({}));
    // The score builder selects bars 1 and 2 by itself, so the selection is emptied in the parsed
    // JSON before opening.
    score.getDynamicObject()->setProperty ("selection", new juce::DynamicObject());
    openScore (juce::JSON::toString (score));
    insert ("-------");
    EXPECT_TRUE (diagrams().isEmpty());
    // The count is asserted first because the next line reads the first message.
    ASSERT_EQ (host.messageBoxes().size(), 1u);
    EXPECT_EQ (host.messageBoxes()[0].text, "To insert a pedal diagram, select the note or the bars where it goes first.");
}

TEST_F (DiagramWriter, InsertingAgainReplacesTheDiagram)
{
    openScore (cvnPlaybackScore ({}));
    insert ("-------");
    // The second diagram uses other pedals, so the text shows that the old one was replaced and
    // not simply kept.
    insert ("bbbbbbb");
    const auto found = diagrams();
    ASSERT_EQ (found.size(), 1) << juce::JSON::toString (host.dumpScore());
    EXPECT_TRUE (found[0]["text"].toString().endsWith ("LLLOLLLL"));
}
