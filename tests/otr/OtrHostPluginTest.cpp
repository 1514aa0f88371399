// The host plug-in in the strict stand-in, installed by the kit: stems tagged in the score from
// the selection, their tags removed, and one stem at a time rendered to an audio file.
#include "OtrScoreHost.h"

namespace
{
// The base constructor has already opened a score of three staves with staves 1 and 2 selected.
// SetUp then runs the menu entry on it, so a test can use call() at once and gets that selection
// unless it calls selectStaves first.
class OtrHostPlugin : public ov::test::OtrScoreHost
{
protected:
    /** The routines work on the score the menu entry was run from, as after the user opens the panel. */
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no routine is called before
        // the menu entry has succeeded.
        const auto run = host.clickMenu ("Ostrel 2025.9");
        ASSERT_TRUE (run.ok()) << run.message;
    }

    // Builds the JSON text of an export request. stemList is pasted in as it stands and must
    // itself be a JSON array, while format is put between quotes as a plain word.
    juce::String exportArgument (const juce::String& stemList, const juce::String& format = "Default")
    {
        return R"({"exportFolder": ")" + scoreFolder().getFullPathName() + R"(", "stemList": )" + stemList
             + R"(, "sampleRate": "Default", "bitDepth": "Default", "bitRate": "Default", "audioFormat": ")" + format + "\"}";
    }
};

// Without the C++ escapes the stored text reads \fArial\\s32\~[stem_id:3], with two backslashes
// before s32.
const juce::String stemTag3 = "\\fArial\\\\s32\\~[stem_id:3]";
} // namespace

TEST_F (OtrHostPlugin, AddingTagsEverySelectedStaffAndNamesThem)
{
    const auto reply = call ("addStemFromSelection", R"({"newStemId": 3})");
    // The whole reply is compared as one line of text, so the order of its fields counts too. The
    // name joins the short names of the selected staves with a bar.
    EXPECT_EQ (juce::JSON::toString (reply, true), R"({"stemId": 3, "name": "Vln. I|Vln. II", "staffCount": 2})");
    for (int staff : { 1, 2 })
    {
        // Comparing with a list of one text also fails if a staff was tagged twice.
        EXPECT_EQ (firstBarTexts (staff), juce::StringArray (stemTag3)) << staff;
        EXPECT_EQ (objectsOf (staff, 1, "Text")[0]["styleId"].toString(), "text.staff.plain");
        EXPECT_EQ ((int) objectsOf (staff, 1, "Text")[0]["position"], 0);
    }
    EXPECT_TRUE (firstBarTexts (3).isEmpty());

    // With nothing selected the routine still answers in the same form, with an empty name and a
    // count of 0 rather than an error.
    selectStaves ({});
    EXPECT_EQ (juce::JSON::toString (call ("addStemFromSelection", R"({"newStemId": 4})"), true),
               R"({"stemId": 4, "name": "", "staffCount": 0})");
}

TEST_F (OtrHostPlugin, RemovingAStemDeletesOnlyItsOwnTags)
{
    call ("addStemFromSelection", R"({"newStemId": 3})");
    // Staff 2 is in both selections and so carries both tags. It shows whether removal goes by
    // stem id or clears the staff.
    selectStaves ({ 2, 3 });
    call ("addStemFromSelection", R"({"newStemId": 4})");
    EXPECT_EQ (juce::JSON::toString (call ("removeStem", R"({"stemId": 3})"), true), R"({"stemId": 3})");
    EXPECT_TRUE (firstBarTexts (1).isEmpty());
    EXPECT_EQ (firstBarTexts (2), juce::StringArray ("\\fArial\\\\s32\\~[stem_id:4]"));
    EXPECT_EQ (firstBarTexts (3), juce::StringArray ("\\fArial\\\\s32\\~[stem_id:4]"));
}

TEST_F (OtrHostPlugin, AnExportRendersTheFirstStemsStavesOnly)
{
    call ("addStemFromSelection", R"({"newStemId": 1})");
    selectStaves ({ 3 });
    call ("addStemFromSelection", R"({"newStemId": 2})");
    // Two stems are sent but the reply speaks of the first alone; the second is not rendered by
    // this call.
    const auto reply = call ("exportStems", exportArgument (R"([{"id": 1, "name": "Violins"}, {"id": 2, "name": "Viola"}])"));
    const auto file = scoreFolder().getChildFile ("Violins.wav");
    EXPECT_EQ (juce::JSON::toString (reply, true),
               R"({"stemId": 1, "status": "Exported", "file": ")" + file.getFullPathName() + "\"}");
    // Staves 1 and 2 sound at 200 and 300 Hz. Staff 3, at 400 Hz, must stay at or below the 0.01
    // threshold to count as silent.
    EXPECT_EQ (stavesHeardIn (file), (std::set<int> { 1, 2 }));
    EXPECT_FALSE (scoreFolder().getChildFile ("Viola.wav").exists());
}

TEST_F (OtrHostPlugin, ANameIsMadeALegalFileNameBeforeItBecomesAPath)
{
    call ("addStemFromSelection", R"({"newStemId": 1})");
    const auto reply = call ("exportStems", exportArgument (R"([{"id": 1, "name": "../a/b:c"}])"));
    // The slashes and the colon are dropped and the dots kept, so "../a/b:c" becomes "..abc" and
    // the file lands directly in the export folder.
    EXPECT_EQ (reply["file"].toString(), scoreFolder().getChildFile ("..abc.wav").getFullPathName());
    EXPECT_TRUE (scoreFolder().getChildFile ("..abc.wav").existsAsFile());
}

TEST_F (OtrHostPlugin, StemsTheHostCannotRenderAnswerAFailureAndWriteNothing)
{
    call ("addStemFromSelection", R"({"newStemId": 1})");
    // The higher number goes first, so that number 1 still means the same staff afterwards. The
    // wrapper is needed because a fatal assertion inside deleteStaff returns from that helper
    // only.
    ASSERT_NO_FATAL_FAILURE (deleteStaff (2));
    ASSERT_NO_FATAL_FAILURE (deleteStaff (1));
    struct Case
    {
        const char* stems;
        const char* error;
    };
    // Both cases use stem 1, which has lost its staves, yet the second reports the name: a name
    // with no legal characters is refused before the staves are looked at.
    for (const auto& c : { Case { R"([{"id": 1, "name": "Gone"}])", "no staff of the score belongs to it any more" },
                           Case { R"([{"id": 1, "name": "//"}])", "it has no name to give its file" } })
    {
        EXPECT_EQ (juce::JSON::toString (call ("exportStems", exportArgument (c.stems)), true),
                   R"({"stemId": 1, "status": "Failed", "file": "", "error": ")" + juce::String (c.error) + "\"}");
    }
    // The viola is the one staff left and now has number 1.
    selectStaves ({ 1 });
    call ("addStemFromSelection", R"({"newStemId": 2})");
    // The replacement needs the exact spelling and spacing used in exportArgument. If they differ,
    // the request keeps its default depth and this failure is not provoked.
    const auto unknownDepth = exportArgument (R"([{"id": 2, "name": "Odd"}])").replace (R"("bitDepth": "Default")", R"("bitDepth": "12bit")");
    const auto failedSave = call ("exportStems", unknownDepth);
    EXPECT_EQ (failedSave["status"].toString(), "Failed");
    EXPECT_EQ (failedSave["error"].toString(), "Sibelius could not write " + scoreFolder().getChildFile ("Odd.wav").getFullPathName());
    EXPECT_EQ (scoreFolder().getNumberOfChildFiles (juce::File::findFiles, "*.wav"), 0);
}

TEST_F (OtrHostPlugin, AnEmptyStemListTellsTheUserAndAnswersFalse)
{
    const auto reply = call ("exportStems", exportArgument ("[]"));
    // The type is tested first because other values, such as an empty one, also convert to false.
    EXPECT_TRUE (reply.isBool() && ! (bool) reply) << juce::JSON::toString (reply);
    EXPECT_EQ (hostMessages(), juce::StringArray ("No stems found"));
}

TEST_F (OtrHostPlugin, TheMenuEntryHandsTheKitTheScoresFolderAndStoredList)
{
    // The stored list has to be in the score before the entry is run again, as the run in SetUp
    // found none.
    score().otherInformation = "[Ostrel:BEGIN]\n<SCORE_STATE/>\n[Ostrel:END]";
    const auto run = host.clickMenu ("Ostrel 2025.9");
    ASSERT_TRUE (run.ok()) << run.message;
    juce::StringArray lines;
    for (const auto& f : home.path().findChildFiles (juce::File::findFiles, true, "hostOutbox.txt"))
        lines.addLines (f.loadFileAsString());
    // The text between the two markers is sent without them, as the third field after the command
    // and the folder. A search is used since other lines may stand in the outbox.
    EXPECT_TRUE (lines.joinIntoString ("\n").contains ("OTR.USER_TRIGGER|" + scoreFolder().getFullPathName() + "|<SCORE_STATE/>"))
        << lines.joinIntoString ("\n");
}

TEST_F (OtrHostPlugin, WithItsScoreClosedEveryRoutineRefusesAndSaysSo)
{
    call ("addStemFromSelection", R"({"newStemId": 1})");
    openScoreJson (scoreJson ("Other.sib", { { "Horn", "Hn." }, { "Trumpet", "Tpt." } }));
    const juce::String closed = "The score this panel works on is no longer open in Sibelius: open it and start the tool from it again.";
    struct Case
    {
        const char* method;
        juce::String argument;
        const char* reply;
    };
    // Each refusal keeps the fields of the routine's normal reply and adds the error. The strings
    // stop at the error's opening quote, and the shared message and closing quote are joined on.
    for (const auto& c : { Case { "addStemFromSelection", R"({"newStemId": 2})", R"({"stemId": 2, "name": "", "staffCount": 0, "error": ")" },
                           Case { "removeStem", R"({"stemId": 1})", R"({"stemId": 1, "error": ")" },
                           Case { "exportStems", exportArgument (R"([{"id": 1, "name": "Violins"}])"), R"({"stemId": 1, "status": "Refused", "file": "", "error": ")" } })
        EXPECT_EQ (juce::JSON::toString (call (c.method, c.argument), true), c.reply + closed + "\"}") << c.method;
    for (int staff : { 1, 2 })
        EXPECT_TRUE (firstBarTexts (staff).isEmpty()) << "the score in front is not the list's";
    EXPECT_EQ (scoreFolder().findChildFiles (juce::File::findFiles, false, "*.wav").size(), 0);
}
