// The chord diagram editor in the panel, used with the mouse: every click rewrites the state's
// fingering, and the editor shows what the state holds.
#include "FncPanelFixture.h"

using fnc::FncFingering;

namespace
{
// Shorthands into the panel's editor. A spot is named by string first, then fret, and spot
// dereferences what getSpot returns, so the place must exist on the diagram.
class FncEditor : public ov::test::FncPanelFixture
{
protected:
    fnc::FncDiagramBuilder& editor() { return panel->getEditor(); }
    fnc::FncSpotWidget& spot (int s, int f) { return *editor().getSpot (s, f); }
};
} // namespace

TEST_F (FncEditor, LeftClicksCycleADotThroughTheFingersAndARightClickEmptiesIt)
{
    // The state after each of six clicks on one place: fingers 1 to 4, then a dot whose
    // fingerNumber is left out, then no dot. Each click builds on the one before, so the order
    // counts.
    const juce::String expected[] = {
        R"([{"fretNumber": 3, "stringNumber": 2, "fingerNumber": 1}])", R"([{"fretNumber": 3, "stringNumber": 2, "fingerNumber": 2}])",
        R"([{"fretNumber": 3, "stringNumber": 2, "fingerNumber": 3}])", R"([{"fretNumber": 3, "stringNumber": 2, "fingerNumber": 4}])",
        R"([{"fretNumber": 3, "stringNumber": 2}])", "[]",
    };
    for (const auto& spots : expected)
    {
        click (spot (2, 3));
        EXPECT_EQ (juce::JSON::toString (fingering().toJson()["spots"], true), spots);
    }
    EXPECT_FALSE (spot (2, 3).isActive());

    // A right click on an empty place changes nothing; on a dot it removes the dot.
    click (spot (4, 1), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (fingering().getSpots().empty());
    click (spot (4, 1));
    click (spot (4, 1));
    // The two left clicks gave the dot finger 2; the right click removes it outright and does not
    // step it to 3.
    click (spot (4, 1), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (fingering().getSpots().empty());
}

TEST_F (FncEditor, ShowsTheStateAndAFingerFromAFileStepsToADotWithoutNumber)
{
    setFingering (R"({"chordName": "D", "stringModes": [{"stringNumber": 3, "stringMode": "Open"}], )"
                  R"("spots": [{"fretNumber": 5, "stringNumber": 1, "fingerNumber": 7}, {"fretNumber": 11, "stringNumber": 2}]})");
    EXPECT_TRUE (spot (1, 5).isActive());
    EXPECT_EQ (spot (1, 5).getFinger(), 7);
    EXPECT_EQ (editor().getStringModeComp (3)->getMode(), FncFingering::StringMode::Open);
    EXPECT_EQ (editor().getChordNameField().getText(), "D");
    // Finger 7 lies beyond the 1 to 4 of the click cycle, yet it is kept and shown. A click steps
    // it to no number, as it does from 4, and leaves the other dot and the open string alone.
    click (spot (1, 5));
    EXPECT_EQ (fingeringJson(), R"({"chordName": "D", "stringModes": [{"stringNumber": 3, "stringMode": "Open"}], )"
                                R"("spots": [{"fretNumber": 5, "stringNumber": 1}, {"fretNumber": 11, "stringNumber": 2}]})");
    // Each dot sits on its string at its fret line: string 4 fret 1 at (45, 105).
    EXPECT_EQ (spot (4, 1).getBounds(), juce::Rectangle<int> (45, 105, 30, 30));
    // The mark's centre is near x 180 and string 4's dot is centred on 60, so string 1 lies to the
    // right of string 4.
    EXPECT_EQ (editor().getStringModeComp (1)->getBounds(), juce::Rectangle<int> (168, 48, 25, 25));
}

TEST_F (FncEditor, StringMarksCycleMutedOpenAndNone)
{
    // The third click drops the string's entry from the list; no mode is stored for an unmarked
    // string.
    const char* expected[] = { R"([{"stringNumber": 2, "stringMode": "Muted"}])", R"([{"stringNumber": 2, "stringMode": "Open"}])", "[]" };
    for (const auto* modes : expected)
    {
        click (*editor().getStringModeComp (2));
        EXPECT_EQ (juce::JSON::toString (fingering().toJson()["stringModes"], true), modes);
    }
}

TEST_F (FncEditor, TheChordNameIsWrittenOnEveryKeystroke)
{
    auto& field = editor().getChordNameField();
    click (field);
    type (field, "F#m");
    ASSERT_TRUE (ov::test::runUntil ([&] { return fingering().getChordName() == "F#m"; })) << fingeringJson();
    EXPECT_EQ (field.getText(), "F#m");
}

TEST_F (FncEditor, WithoutABassNoteTheBassFieldIsHiddenAndTypingInItChangesNothing)
{
    auto& bass = editor().getBassNoteField();
    EXPECT_FALSE (bass.isVisible());
    const auto before = fingeringJson();
    type (bass, "G");
    // Leaves time for a late write to reach the state; comparing at once could pass before it
    // came.
    ov::test::pumpFor (300);
    EXPECT_EQ (fingeringJson(), before);
}

TEST_F (FncEditor, TheBassFieldShowsBesideItsFretAndEditsTheBassNote)
{
    auto& bass = editor().getBassNoteField();
    setFingering (R"({"chordName": "C", "bassNote": {"text": "C", "fretNumber": 3}, "stringModes": []})");
    ASSERT_TRUE (bass.isVisible());
    EXPECT_EQ (bass.getBounds(), juce::Rectangle<int> (5, 175, 40, 40));
    // Empties the field without telling its listeners, so the state first hears of a change from
    // the typed text.
    bass.setText ({}, juce::dontSendNotification);
    type (bass, "Bb");
    // The fret must stay 3: typing replaces only the text of the bass note.
    ASSERT_TRUE (ov::test::runUntil ([&] { return fingering().getBassNote() == FncFingering::BassNote { "Bb", 3 }; })) << fingeringJson();
}
