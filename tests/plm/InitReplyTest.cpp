// The "init" reply: the host's pages become the state's page list and the panel's script; a
// reply without pages keeps the previous ones, and every reply opens a new panel in the old place.
#include "TestSupport.h"

#include "products/plm/Pelmar.h"

#include <gtest/gtest.h>

namespace
{
// The pages adjoin: the second starts at bar 13 and has 10 bars, so it ends at 13 + 10 - 1 = 22,
// which is the number its script entry 22a3 carries.
const char* const twoPagesReply = R"({"pageCount": 2, "pageList": [{"index": 0, "firstBar": 1, "barCount": 12, "systemCount": 4},
                                     {"index": 1, "firstBar": 13, "barCount": 10, "systemCount": 3}]})";

// Hands replies straight to onInitReply, with no host involved, and reads the outcome from both
// the state and the panel.
class PlmInitReply : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    /** "index:firstBar+barCount/systemCount" per page. */
    juce::String pages() const
    {
        // A property that was never set would print as nothing, so the 0 in "0:1+4/0" shows that a
        // missing systemCount is stored as a number.
        juce::StringArray texts;
        for (const auto& p : pelmar.getState().getChildWithName (plm::PlmState::PageList))
            texts.add (p[plm::PlmState::index].toString() + ":" + p[plm::PlmState::firstBar].toString() + "+"
                       + p[plm::PlmState::barCount].toString() + "/" + p[plm::PlmState::systemCount].toString());
        return texts.joinIntoString (" ");
    }

    plm::Pelmar pelmar;
};
} // namespace

TEST_F (PlmInitReply, EachReplyFillsThePagesOrKeepsThePreviousOnes)
{
    // A reply that is no object, or whose pageCount is 0 or absent, changes nothing, even if it
    // lists a page. With a positive pageCount the old pages go, whatever the list holds: an
    // unusable list leaves none and entries that are not objects are skipped, yet pageCount is
    // stored as sent.
    const struct
    {
        const char* name;
        juce::var reply;
        const char *pages, *script;
        int pageCount;
    } cases[] = {
        { "two pages", juce::JSON::parse (twoPagesReply), "0:1+12/4 1:13+10/3", "12a4 - 22a3", 2 },
        { "pageCount 0", juce::JSON::parse (R"({"pageCount": 0, "pageList": [{"index": 0, "firstBar": 1, "barCount": 3, "systemCount": 1}]})"),
          "0:1+12/4 1:13+10/3", "12a4 - 22a3", 2 },
        { "no pageCount", juce::JSON::parse (R"({"pageList": []})"), "0:1+12/4 1:13+10/3", "12a4 - 22a3", 2 },
        { "void", juce::var(), "0:1+12/4 1:13+10/3", "12a4 - 22a3", 2 },
        { "not an object", juce::var ("12a4"), "0:1+12/4 1:13+10/3", "12a4 - 22a3", 2 },
        { "pageList not an array", juce::JSON::parse (R"({"pageCount": 3, "pageList": "pages"})"), "", "", 3 },
        { "entries that are not objects", juce::JSON::parse (R"({"pageCount": 2, "pageList": [5, {"index": 0, "firstBar": 1, "barCount": 4}, null]})"),
          "0:1+4/0", "4a0", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Every case starts from the same two pages, so keeping them and replacing them can be
        // told apart and no case depends on the one before.
        pelmar.onInitReply (juce::JSON::parse (twoPagesReply));
        pelmar.onInitReply (c.reply);
        EXPECT_EQ (pages(), c.pages);
        EXPECT_EQ ((int) pelmar.getState()[plm::PlmState::pageCount], c.pageCount);
        EXPECT_EQ (pelmar.getState()[plm::PlmState::layoutScript].toString(), c.script);
        ASSERT_NE (pelmar.getGadget(), nullptr);
        EXPECT_TRUE (pelmar.getGadget()->isShowing());
        EXPECT_EQ (pelmar.getGadget()->getEditor().getText(), c.script);
    }
}

TEST_F (PlmInitReply, TheFirstReplyWithoutPagesOpensThePanelWithAnEmptyScript)
{
    // There are no earlier pages to keep here, and the panel must open all the same.
    pelmar.onInitReply (juce::JSON::parse (R"({"pageCount": 0, "pageList": []})"));
    ASSERT_NE (pelmar.getGadget(), nullptr);
    EXPECT_EQ (pelmar.getGadget()->getEditor().getText(), "");
}

TEST_F (PlmInitReply, ALaterReplyReplacesThePanelAndItsTypedTextInTheSamePlace)
{
    pelmar.onInitReply (juce::JSON::parse (twoPagesReply));
    pelmar.getGadget()->setTopLeftPosition (321, 234);
    // The false suppresses the editor's change notification, so the text is merely present in the
    // old panel when the next reply arrives.
    pelmar.getGadget()->getEditor().setText ("typed", false);

    pelmar.onInitReply (juce::JSON::parse (twoPagesReply));
    ASSERT_NE (pelmar.getGadget(), nullptr);
    // The panel is asked for again after the reply, since a reference taken earlier would belong
    // to the replaced one.
    EXPECT_EQ (pelmar.getGadget()->getPosition(), juce::Point<int> (321, 234));
    EXPECT_EQ (pelmar.getGadget()->getEditor().getText(), "12a4 - 22a3");
}
