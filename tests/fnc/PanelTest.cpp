// The panel's right column used with the mouse: bass note, size choice, library entries with
// their letter filter, removal question and renaming; and a snapshot to look at.
#include "FncPanelFixture.h"

#include "products/fnc/FncBassNoteFinder.h"
#include "ui/Dialogs.h"

#include <cmath>

using fnc::FncFingering;

namespace
{
// Works the panel with mouse clicks and checks the outcome in the two trees it shows, state and
// library. The helpers fill the library tree directly and read it back in two ways: storedNames
// lists what the tree holds, shownEntries what the letter filter lets through. Tree changes are
// expected in the widgets at once, while the end of a removal or a renaming is waited for with
// runUntil. Tests that expect a question install an answerer that refers to their locals, and take
// it out again before they end.
class FncPanel : public ov::test::FncPanelFixture
{
protected:
    // Creates the list on first use, so the helpers also work on a library that is still empty.
    juce::ValueTree items() { return library.getOrCreateChildWithName (fnc::ids::itemList, nullptr); }

    // The name is set before the entry joins the list, because the panel reacts to the addition
    // and picks its letter filter from that name.
    void store (const juce::String& name)
    {
        juce::ValueTree item (fnc::ids::item);
        item.setProperty (fnc::ids::storeName, name, nullptr);
        item.setProperty (fnc::ids::fingering, FncFingering().toJsonString(), nullptr);
        items().appendChild (item, nullptr);
    }

    juce::StringArray shownEntries()
    {
        juce::StringArray names;
        auto& list = panel->getLibraryWidget();
        for (int i = 0; i < list.getNumItemWidgets(); ++i)
            names.add (list.getItemWidget (i).getItem()[fnc::ids::storeName].toString());
        return names;
    }

    juce::StringArray storedNames()
    {
        juce::StringArray names;
        for (const auto& item : items())
            names.add (item[fnc::ids::storeName].toString());
        return names;
    }

    // Searches the shown widgets, so the filter must let the name through. A reference has to be
    // returned even when nothing matches, so the failure is recorded and the first widget handed
    // back.
    fnc::FncLibraryItemWidget& entry (const juce::String& name)
    {
        auto& list = panel->getLibraryWidget();
        for (int i = 0; i < list.getNumItemWidgets(); ++i)
            if (list.getItemWidget (i).getItem()[fnc::ids::storeName].toString() == name)
                return list.getItemWidget (i);
        ADD_FAILURE() << "no entry " << name;
        return list.getItemWidget (0);
    }
};
} // namespace

TEST_F (FncPanel, TheBassNoteIsTheLowestSoundingStringInTheChordsSpelling)
{
    struct Case
    {
        const char* name;
        const char* json;
        FncFingering::BassNote expected;
    };
    // Unmuted strings sound, at fret 0 if they have no spot. String 4 is the open C, so fret 3 on
    // it is D# in a B chord and Eb in Eb7. Fret 7 on string 3 (G) is the same D as open string 2,
    // and the result is fret 0, from string 2. With every string muted the answer is still a note,
    // "C" with fret 4, not an empty one.
    const Case cases[] = {
        { "D# on the C string", R"({"chordName": "B", "stringModes": [], "spots": [{"fretNumber": 2, "stringNumber": 1}, {"fretNumber": 3, "stringNumber": 4}]})", { "D#", 3 } },
        { "a flat chord spells it Eb", R"({"chordName": "Eb7", "stringModes": [], "spots": [{"fretNumber": 2, "stringNumber": 1}, {"fretNumber": 3, "stringNumber": 4}]})", { "Eb", 3 } },
        { "F is a flat chord, F# is not", R"({"chordName": "F#", "stringModes": [], "spots": [{"fretNumber": 1, "stringNumber": 4}]})", { "C#", 1 } },
        { "the highest fret on a string counts", R"({"chordName": "Fm", "stringModes": [], "spots": [{"fretNumber": 1, "stringNumber": 4}, {"fretNumber": 6, "stringNumber": 4}]})", { "Gb", 6 } },
        { "only string 3 muted: the open C string", R"({"stringModes": [{"stringNumber": 3, "stringMode": "Muted"}]})", { "C", 0 } },
        { "C string muted: the G string", R"({"stringModes": [{"stringNumber": 4, "stringMode": "Muted"}]})", { "G", 0 } },
        { "of equal pitches the lower string number wins", R"({"stringModes": [{"stringNumber": 4, "stringMode": "Muted"}], "spots": [{"fretNumber": 7, "stringNumber": 3}, {"fretNumber": 0, "stringNumber": 2}]})", { "D", 0 } },
        { "every string muted", R"({"stringModes": [{"stringNumber": 1, "stringMode": "Muted"}, {"stringNumber": 2, "stringMode": "Muted"}, )"
                                R"({"stringNumber": 3, "stringMode": "Muted"}, {"stringNumber": 4, "stringMode": "Muted"}]})", { "C", 4 } },
    };
    for (const auto& c : cases)
    {
        setFingering (c.json);
        const auto found = fnc::FncBassNoteFinder (state).findBassNote();
        EXPECT_EQ (found.text, c.expected.text) << c.name;
        EXPECT_EQ (found.fretNumber, c.expected.fretNumber) << c.name;
    }
}

TEST_F (FncPanel, AddBassNoteAddsTheFoundNoteAndRemovesItAgain)
{
    setFingering (R"({"chordName": "Eb7", "stringModes": [], "spots": [{"fretNumber": 3, "stringNumber": 4}]})");
    auto& button = panel->getBassButton();
    EXPECT_FALSE (button.on);
    click (button);
    EXPECT_EQ (fingering().getBassNote(), (FncFingering::BassNote { "Eb", 3 }));
    EXPECT_TRUE (button.on);
    // The field's visibility follows the fingering: it shows only while a bass note is stored, so
    // the second click hides it again.
    EXPECT_TRUE (panel->getEditor().getBassNoteField().isVisible());
    click (button);
    EXPECT_FALSE (fingering().getBassNote().has_value());
    EXPECT_FALSE (button.on);
    EXPECT_FALSE (panel->getEditor().getBassNoteField().isVisible());
}

TEST_F (FncPanel, TheSizeChoiceWritesTheSizeAndShowsMidForAnythingElse)
{
    auto& sizes = panel->getSizeWidget();
    // Pairs of button index and stored name; the middle button stores "Default". It is clicked
    // last, so the choice has to move back to it from another size.
    const std::pair<int, const char*> clicks[] = { { 0, "Small" }, { 2, "Big" }, { 1, "Default" } };
    for (const auto& [index, stored] : clicks)
    {
        click (sizes.getButton (index));
        EXPECT_EQ (state[fnc::ids::diagramSize].toString(), stored);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (sizes.getButton (i).on, i == index) << stored << " button " << i;
    }
    // Written straight to the tree, so this also checks that the buttons follow a change made
    // elsewhere.
    state.setProperty (fnc::ids::diagramSize, "Huge", nullptr);
    EXPECT_TRUE (sizes.getButton (1).on);
    EXPECT_FALSE (sizes.getButton (0).on || sizes.getButton (2).on);
}

TEST_F (FncPanel, NewEntriesGetUniqueNames)
{
    struct Case
    {
        juce::StringArray stored;
        const char* chordName;
        const char* expected;
    };
    // A number in brackets at the end, or empty brackets, is dropped from the wanted name, so "Am
    // (2)" becomes "Am"; "(x)" is part of the name and stays. If the name is taken, it gets the
    // highest stored number plus one: "Am (5)" leads to "Am (6)", and a plain "Am" counts as 0 and
    // leads to "Am (1)". Stored names such as "Am ()", "Am (b)" and "Am7" do not take "Am".
    const Case cases[] = {
        { {}, "Am", "Am" },
        { { "Am" }, "Am", "Am (1)" },
        { { "Am", "Am (1)" }, "Am", "Am (2)" },
        { { "Am (5)" }, "Am", "Am (6)" },
        { {}, "Am (2)", "Am" },
        { { "Am" }, "Am (x)", "Am (x)" },
        { { "G" }, "Am ()", "Am" },
        { { "Am ()" }, "Am", "Am" },
        { { "Am7", "Am (b)" }, "Am", "Am" },
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, or names from the previous one would count as taken.
        items().removeAllChildren (nullptr);
        for (const auto& name : c.stored)
            store (name);
        EXPECT_EQ (panel->uniqueStoreName (c.chordName), c.expected) << c.stored.joinIntoString ("|") << " + " << c.chordName;
    }

    // Through the button: the fingering goes into the library under its unique name.
    items().removeAllChildren (nullptr);
    setFingering (R"({"chordName": "Am", "stringModes": [], "spots": [{"fretNumber": 2, "stringNumber": 2, "fingerNumber": 1}]})");
    click (panel->getLibraryButton());
    click (panel->getLibraryButton());
    EXPECT_EQ (storedNames(), juce::StringArray ({ "Am", "Am (1)" }));
    // Only the entry's storeName gets the "(1)"; the chord name inside the stored fingering is
    // still "Am".
    EXPECT_EQ (juce::JSON::toString (FncFingering::fromJson (items().getChild (1)[fnc::ids::fingering]).toJson(), true), fingeringJson());
}

TEST_F (FncPanel, TheFilterFollowsANewEntryAndTheTabsFilterTheList)
{
    for (auto* name : { "Am", "Bb", "G7" })
        store (name);
    // The filter moves to the letter of the entry added last, here G7, which hides the other two.
    EXPECT_EQ (library[fnc::ids::filterLetter].toString(), "G");
    EXPECT_EQ (shownEntries(), juce::StringArray ({ "G7" }));

    store ("am"); // lower case matches no letter: all entries
    EXPECT_EQ (library[fnc::ids::filterLetter].toString(), "");
    EXPECT_EQ (shownEntries(), juce::StringArray ({ "Am", "Bb", "G7", "am" }));

    auto& tabs = panel->getLibraryWidget().getTabBar();
    // Tab 0 shows all entries, and the letters run from C at tab 1 to A at 6 and B at 7. Case
    // matters: the A tab shows "Am" but not "am", which only tab 0 shows.
    const std::pair<int, juce::StringArray> picks[] = { { 6, { "Am" } }, { 1, {} }, { 0, { "Am", "Bb", "G7", "am" } } };
    for (const auto& [tab, shown] : picks)
    {
        click (tabs.getTab (tab));
        EXPECT_EQ (shownEntries(), shown) << "tab " << tab;
        EXPECT_TRUE (tabs.getTab (tab).selected);
    }
    EXPECT_FALSE (tabs.getTab (1).hasEntries) << "no entry starts with C";
    EXPECT_TRUE (tabs.getTab (7).hasEntries);
    // An empty letter reads dimmer than one with entries, yet readable: 4.5:1 or more on its ground.
    const auto picture = tabs.getTab (1).createComponentSnapshot (tabs.getTab (1).getLocalBounds());
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
    // contrast is the lighter value plus 0.05 over the darker plus 0.05, so white on black gives
    // 1.05 / 0.05 = 21.
    const auto luminance = [] (juce::Colour c)
    {
        const auto linear = [] (juce::uint8 v) { const auto s = v / 255.0; return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
    };
    // A pixel near the left edge, halfway down, is taken as the ground, and the lightest pixel of
    // the tab as the letter. This holds for light letters on a darker ground; with dark letters
    // the measure would have to be turned round.
    const auto ground = luminance (picture.getPixelAt (2, picture.getHeight() / 2));
    auto text = ground;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            text = std::max (text, luminance (picture.getPixelAt (x, y)));
    EXPECT_GE ((text + 0.05) / (ground + 0.05), 4.5) << "the letter of an empty group against its ground";

    // A click on an entry loads its fingering; the size stays.
    state.setProperty (fnc::ids::diagramSize, "Big", nullptr);
    // Index 1 is Bb, the second entry stored. It needs a fingering of its own, because store()
    // writes an empty one and loading that would leave the chord name empty.
    items().getChild (1).setProperty (fnc::ids::fingering, R"({"chordName": "Bb", "stringModes": [], "spots": [{"fretNumber": 1, "stringNumber": 1}]})", nullptr);
    click (entry ("Bb"));
    EXPECT_EQ (fingering().getChordName(), "Bb");
    EXPECT_EQ (panel->getEditor().getChordNameField().getText(), "Bb");
    EXPECT_EQ (state[fnc::ids::diagramSize].toString(), "Big");
}

TEST_F (FncPanel, RemovingAnEntryAsksFirst)
{
    store ("Am");
    store ("Am (1)");
    juce::StringArray questions;
    // 0 keeps the entry and 1 removes it. The answerer reads this variable when a question comes
    // up, so changing it later changes the reply to the next question.
    int answer = 0;
    gfx::setDialogAnswerer ([&] (const juce::String& title, const juce::String& text)
    {
        questions.add (title + ": " + text);
        return answer;
    });
    click (entry ("Am (1)").getRemoveButton());
    // The question appears after the click has returned, so the test waits for it before reading
    // its text.
    ASSERT_TRUE (ov::test::runUntil ([&] { return questions.size() == 1; }));
    EXPECT_EQ (questions[0], "Confirm: Remove chord 'Am (1)'?");

    answer = 1;
    click (entry ("Am (1)").getRemoveButton());
    ASSERT_TRUE (ov::test::runUntil ([&] { return storedNames() == juce::StringArray ({ "Am" }); })) << storedNames().joinIntoString ("|");
    EXPECT_EQ (shownEntries(), juce::StringArray ({ "Am" }));
    gfx::setDialogAnswerer (nullptr);
}

TEST_F (FncPanel, CancellingTheRemovalQuestionKeepsTheEntry)
{
    store ("Dm");
    bool asked = false;
    gfx::setDialogAnswerer ([&] (const juce::String&, const juce::String&)
    {
        asked = true;
        return 0;
    });
    click (entry ("Dm").getRemoveButton());
    ASSERT_TRUE (ov::test::runUntil ([&] { return asked; }));
    // A removal would only come after the answer has been handed back. Without this pause the
    // check below could pass before a wrong removal had happened.
    ov::test::pumpFor (300);
    EXPECT_EQ (storedNames(), juce::StringArray ({ "Dm" }));
    gfx::setDialogAnswerer (nullptr);
}

TEST_F (FncPanel, ADoubleClickRenamesAnEntryOnReturnAndEscapeKeepsTheName)
{
    store ("Am");
    auto& item = entry ("Am");
    doubleClick (item);
    auto& field = item.getRenameField();
    ASSERT_TRUE (field.isVisible());
    EXPECT_EQ (field.getText(), "Am");
    // Set without notification, so it is the Return key alone that must carry the new name into
    // the library.
    field.setText ("Am (x)", juce::dontSendNotification);
    field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The field closes some time after the key press; the stored name is read once it has gone.
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! field.isVisible(); }));
    EXPECT_EQ (storedNames(), juce::StringArray ({ "Am (x)" }));
    // The filter stays as it was until the list is rebuilt.
    EXPECT_EQ (shownEntries(), juce::StringArray ({ "Am (x)" }));

    doubleClick (entry ("Am (x)"));
    auto& again = entry ("Am (x)").getRenameField();
    // The text is changed before Escape, so if closing the field stored its text, the entry would
    // turn up as "Gone".
    again.setText ("Gone", juce::dontSendNotification);
    again.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! again.isVisible(); }));
    EXPECT_EQ (storedNames(), juce::StringArray ({ "Am (x)" }));
}

TEST_F (FncPanel, SnapshotWithAFingeringABassNoteAndFiveEntries)
{
    for (auto* name : { "Am", "C", "Am (1)", "Dm7", "Am7" })
        store (name);
    // Storing Am7 last has set the filter to A, which hides C and Dm7; an empty letter brings back
    // all five for the picture.
    library.setProperty (fnc::ids::filterLetter, "", nullptr);
    setFingering (R"({"chordName": "Am/E", "bassNote": {"text": "E", "fretNumber": 2}, "stringModes": [{"stringNumber": 1, "stringMode": "Open"}, )"
                  R"({"stringNumber": 4, "stringMode": "Muted"}], "spots": [{"fretNumber": 2, "stringNumber": 2, "fingerNumber": 1}, )"
                  R"({"fretNumber": 2, "stringNumber": 3, "fingerNumber": 3}, {"fretNumber": 7, "stringNumber": 1}]})");
    EXPECT_EQ (panel->getLibraryWidget().getNumItemWidgets(), 5);
    const auto image = panel->createComponentSnapshot (panel->getLocalBounds());
    // Saved for a person to look at; the test itself checks just the two pixels below.
    ov::test::writeSnapshot (image, "widgets_fnc_panel.png");
    // The editor card is white and a dot is black where it stands.
    const auto dot = panel->getLocalPoint (&panel->getEditor(), panel->getEditor().getSpot (2, 2)->getBounds().getCentre());
    // The image covers the whole panel, so the dot's centre is first converted from the editor's
    // coordinates. The sample lies 8 pixels right of and below that centre, on string 2 at fret 2.
    EXPECT_EQ (image.getPixelAt (dot.x + 8, dot.y + 8), juce::Colours::black);
    const auto card = panel->getLocalPoint (&panel->getEditor(), juce::Point<int> (20, 300));
    EXPECT_EQ (image.getPixelAt (card.x, card.y), juce::Colours::white);
}
