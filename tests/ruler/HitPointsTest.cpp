// Hit points on the ruler: adding, opening the form, renaming, moving and deleting, and what the
// host's replies do to the labels.
#include "RulerFixture.h"

#include "TestSupport.h"

#include "products/lmv/model/HostReplyAppliers.h"

namespace
{
using lmv::HitPointLabelElem;
using ov::test::zoom;

/** A reply's hit-point list entry. */
juce::String entry (int id, int bar, int pos, const juce::String& label)
{
    // The label goes through the JSON writer, which adds its quotes and escapes what is inside.
    // The time is just the id times 1000, so id 2 gets 2000.
    return "{\"id\":" + juce::String (id) + ",\"bar\":" + juce::String (bar) + ",\"position\":" + juce::String (pos)
           + ",\"time\":" + juce::String (id * 1000) + ",\"label\":" + juce::JSON::toString (label) + "}";
}

juce::String listReply (const juce::StringArray& entries, const juce::String& extra = {})
{
    // The extra text lands right before the closing brace, so it has to bring its own leading
    // comma, as in ,"addedId":2.
    return "{\"hitPointList\":[" + entries.joinIntoString (",") + "]" + extra + "}";
}

// The list is empty here as well, so only the error tells a refusal from a reply that the last hit
// point is gone. Taking the list without looking at the error would wipe the ruler.
const juce::String refusal = R"({"hitPointList":[],"error":"The request was not understood; nothing was changed."})";

// Two hit points on the sixteen-bar ruler. The sender only records, so a request stays unanswered
// until the test calls answerLast, and the state between request and reply can be checked.
struct HitPoints : ov::test::RulerFixture
{
    // The base class has already built the ruler, so these labels appear because the ruler follows
    // the score's list. Intro has the id 0, which is also what a missing id reads as.
    HitPoints()
    {
        addHitPoint (0, 2, 0, "Intro");
        addHitPoint (1, 4, 256, "Door slam");
    }

    /** Clicks a label: press and release on it without moving. */
    void clickLabel (HitPointLabelElem& label) { click (label.getBounds().getCentre()); }
};

TEST_F (HitPoints, ShiftClickShowsTheNewLabelAtOnceAndTheReplyOpensItsForm)
{
    scrollTo (10240.0f); // bar 12 starts at global tick 11008
    // Tick 512 of bar 12, measured from the scrolled left edge: 11008 + 512 - 10240 = 1280 ticks,
    // then scaled to pixels.
    const juce::Point<float> at { (11008 + 512 - 10240) * zoom, 30.0f };
    press (at, juce::ModifierKeys::shiftModifier);
    // The press only chooses the mode; the hit point is added on release.
    EXPECT_EQ (ruler->getTool().getMode(), lmv::ruler::RulerTool::AddHitPoint);
    ruler->mouseUp (eventAt (at, juce::ModifierKeys::shiftModifier));

    // No reply has come yet: this label is the ruler's own, shown ahead of the host's answer.
    auto* shown = labelWithText ("New hit point");
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->hitPoint->getPoser(), lmv::Poser (12, 512));
    EXPECT_FLOAT_EQ (shown->getLabelX(), at.x);
    ASSERT_EQ (product.recorder.of ("addHitPoint").size(), 1u);
    EXPECT_EQ (product.recorder.sent.back().dataStr(), "New hit point;12,512");

    product.recorder.answerLast (listReply ({ entry (0, 2, 0, "Intro"), entry (1, 4, 256, "Door slam"),
                                              entry (2, 12, 512, "New hit point") }, ",\"addedId\":2"));
    EXPECT_EQ (labelTexts(), juce::StringArray ({ "Intro", "Door slam", "New hit point" }));
    // Looked up again because a list reply rebuilds the labels, so the pointer taken before it
    // must not be used any more.
    auto* added = ruler->findLabelById (2);
    ASSERT_NE (added, nullptr);
    EXPECT_TRUE (added->isLifted());
    ASSERT_NE (added->getForm(), nullptr);
    EXPECT_EQ (added->getForm()->getEditor().getText(), "New hit point");
    EXPECT_EQ (product.playLineRequests, 1);
}

TEST_F (HitPoints, ShiftClickAddsAtTheExactTickAndNothingOutsideTheBars)
{
    // 100 px from the left edge is tick 640 at the default zoom. Beats in bar 1 are 256 ticks
    // apart, so this lies halfway between two of them.
    click ({ 100.0f, 30.0f }, juce::ModifierKeys::shiftModifier);
    ASSERT_EQ (product.recorder.of ("addHitPoint").size(), 1u);
    EXPECT_EQ (product.recorder.sent.back().dataStr(), "New hit point;1,640"); // not snapped to a beat

    // The left edge is now 400 ticks before bar 1, and 10 px to the right of it is still before
    // the first bar. The count of requests stays at the one from above.
    scrollTo (-400.0f);
    click ({ 10.0f, 30.0f }, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (product.recorder.of ("addHitPoint").size(), 1u);
}

TEST_F (HitPoints, AnAddStillWaitingForItsReplyIsNeitherRenamedNorDeleted)
{
    click ({ 100.0f, 30.0f }, juce::ModifierKeys::shiftModifier);
    auto& waiting = *labelWithText ("New hit point");
    // The form opens on a label without a reply too, so saving and deleting have to hold back by
    // themselves.
    click (waiting.getBounds().getCentre());
    ASSERT_NE (waiting.getForm(), nullptr);
    waiting.getForm()->getEditor().setText ("Verse", false);
    waiting.getForm()->save();
    waiting.getForm()->del();
    EXPECT_EQ (product.recorder.sent.size(), 1u) << "only the add: its id would read 0, which is Intro's";
}

TEST_F (HitPoints, ARefusedAddTakesBackTheShownLabelAndKeepsTheRest)
{
    click ({ 100.0f, 30.0f }, juce::ModifierKeys::shiftModifier);
    ASSERT_EQ (labelTexts().size(), 3);
    // The refusal's list is empty, yet Intro and Door slam have to stay: only the label shown in
    // advance goes.
    product.recorder.answerLast (refusal);
    EXPECT_EQ (labelTexts(), juce::StringArray ({ "Intro", "Door slam" }));
    EXPECT_EQ (product.playLineRequests, 0);
}

TEST_F (HitPoints, EditRepliesReplaceTheListUnlessTheHostRefused)
{
    struct Case { const char* name; juce::String reply; juce::StringArray after; };
    // The first and third replies both carry an empty list. Without an error it is the host's real
    // state and clears the ruler.
    const Case cases[] = {
        { "a refusal changes nothing", refusal, { "Intro", "Door slam" } },
        { "not JSON changes nothing", "{oops", { "Intro", "Door slam" } },
        { "the last one deleted in the host", listReply ({}), {} },
        { "a renamed list", listReply ({ entry (0, 2, 0, "Verse") }), { "Verse" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The previous case's reply may have changed the list, so each case fills it anew.
        product.score.getHitPointList().clear();
        addHitPoint (0, 2, 0, "Intro");
        addHitPoint (1, 4, 256, "Door slam");
        // Lifting the label opens its form without a mouse gesture. The delete then only sends a
        // request, which gives answerLast something to answer.
        ruler->liftOnly (*labelWithText ("Intro"));
        labelWithText ("Intro")->getForm()->del();
        product.recorder.answerLast (c.reply);
        EXPECT_EQ (labelTexts(), c.after);
    }
}

TEST_F (HitPoints, ClickingALabelOpensItsFormAndClosesTheOtherOne)
{
    auto& intro = *labelWithText ("Intro");
    auto& door = *labelWithText ("Door slam");
    clickLabel (intro);
    EXPECT_TRUE (intro.isLifted());
    ASSERT_NE (intro.getForm(), nullptr);
    EXPECT_EQ (intro.getForm()->getEditor().getText(), "Intro");
    EXPECT_EQ (intro.getBounds().getY(), HitPointLabelElem::liftedY);

    // At most one label is lifted: lifting this one lowers the other and closes its form.
    clickLabel (door);
    EXPECT_FALSE (intro.isLifted());
    EXPECT_EQ (intro.getForm(), nullptr);
    EXPECT_TRUE (door.isLifted());
    EXPECT_NE (door.getForm(), nullptr);
    EXPECT_EQ (door.getPointerState(), HitPointLabelElem::Normal);
    EXPECT_TRUE (product.recorder.sent.empty());
}

TEST_F (HitPoints, TheFormOpensWhollyOnTheScreenFromARulerAtItsBottomRightCorner)
{
    // Without a display there is no primary display to take the screen area from, so the test has
    // to leave before the lines below.
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "windows need a display";
    // The editor may sit at the screen's corner: the form, below and right of its label, would
    // hang off the screen there.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // As a window of its own the ruler has a real place on the screen, and so has the form it
    // opens.
    ruler->addToDesktop (0);
    ruler->setTopLeftPosition (screen.getRight() - ruler->getWidth(), screen.getBottom() - ruler->getHeight());
    auto& door = *labelWithText ("Door slam");
    clickLabel (door);
    ASSERT_NE (door.getForm(), nullptr);
    const auto shown = door.getForm()->getScreenBounds();
    EXPECT_TRUE (screen.contains (shown)) << "the form at " << shown.toString() << " on a screen of " << screen.toString();
    // Shrinking the form would also get it onto the screen, so its height is checked too.
    EXPECT_EQ (shown.getHeight(), lmv::HitPointForm::formHeight) << "kept whole";
}

TEST_F (HitPoints, RenameMoveAndDeleteSendTheirTexts)
{
    auto& intro = *labelWithText ("Intro");
    clickLabel (intro);
    intro.getForm()->getEditor().setText ("Door; slam", false);
    intro.getForm()->save();
    EXPECT_EQ (intro.hitPoint->getLabel(), "Door; slam") << "renamed at once";
    EXPECT_EQ (product.recorder.sent.back().method, "editHitPoint");
    // The fields are id, label and position, parted by semicolons. The label's own semicolon is
    // therefore sent as %3B, and the position stays empty for a plain rename.
    EXPECT_EQ (product.recorder.sent.back().dataStr(), "0;Door%3B slam;");

    // Dragging the lifted label 30 px: sent with the unsnapped position under its left edge.
    const auto start = intro.getBounds().getCentre();
    // The label is still lifted from the click above, which is what lets it be dragged. Intro
    // starts at tick 1024, or 160 px, so 30 px more are 192 ticks, giving 2,192.
    press (start);
    ruler->mouseDrag (eventAt (start.translated (30.0f, 2.0f), {}, start));
    EXPECT_EQ (intro.getPointerState(), HitPointLabelElem::Dragging);
    EXPECT_FLOAT_EQ (intro.getLabelX(), 160.0f + 30.0f);
    ruler->mouseUp (eventAt (start.translated (30.0f, 2.0f), {}, start));
    EXPECT_EQ (intro.hitPoint->getPoser(), lmv::Poser (2, 192));
    EXPECT_EQ (product.recorder.sent.back().dataStr(), "0;Door%3B slam;2,192");
    EXPECT_EQ (intro.getPointerState(), HitPointLabelElem::Normal);

    // Neither the rename nor the move was answered, so no rebuild has happened and the reference
    // and its form still hold. After the reply below they must not be used.
    intro.getForm()->del();
    EXPECT_EQ (product.recorder.sent.back().method, "deleteHitPoint");
    EXPECT_EQ (product.recorder.sent.back().dataStr(), "0");
    EXPECT_EQ (labelTexts().size(), 2) << "the label goes with the reply, not before";
    // Door slam had the id 1 and comes back with 0: ids are taken from the latest list.
    product.recorder.answerLast (listReply ({ entry (0, 4, 256, "Door slam") }));
    EXPECT_EQ (labelTexts(), juce::StringArray ({ "Door slam" }));
}

TEST_F (HitPoints, ALabelIsOnlyDraggedWhenLifted)
{
    auto& intro = *labelWithText ("Intro");
    const auto start = intro.getBounds().getCentre();
    press (start);
    ruler->mouseDrag (eventAt (start.translated (30.0f, 0.0f), {}, start));
    // The label is not lifted yet, so the movement is ignored and the release counts as a click,
    // even 30 px away from the press.
    EXPECT_NE (intro.getPointerState(), HitPointLabelElem::Dragging);
    ruler->mouseUp (eventAt (start.translated (30.0f, 0.0f), {}, start));
    EXPECT_EQ (intro.hitPoint->getPoser(), lmv::Poser (2, 0));
    EXPECT_TRUE (intro.isLifted()) << "the release opened it";
    EXPECT_TRUE (product.recorder.sent.empty());
}

TEST_F (HitPoints, AReplyDuringAGestureLeavesTheToolNothingOfTheOldLabels)
{
    clickLabel (*labelWithText ("Intro"));
    const auto start = labelWithText ("Intro")->getBounds().getCentre();
    press (start);
    ruler->mouseDrag (eventAt (start.translated (30.0f, 0.0f), {}, start));

    // A reply to an earlier request rebuilds every label while the mouse is still down.
    lmv::applyHitPointListReply (juce::var (listReply ({ entry (0, 2, 0, "Intro"), entry (1, 4, 256, "x") })),
                                 product.score, {});
    // The label being dragged is gone by now. The tool has to let go of it in the rebuild, or this
    // drag and the release would reach a deleted label.
    ruler->mouseDrag (eventAt (start.translated (60.0f, 0.0f), {}, start));
    ruler->mouseUp (eventAt (start.translated (60.0f, 0.0f), {}, start));

    EXPECT_TRUE (product.recorder.sent.empty());
    for (const auto& label : ruler->getLabels())
    {
        EXPECT_EQ (label->getPointerState(), HitPointLabelElem::Normal);
        EXPECT_FALSE (label->isLifted());
    }
    // The unfinished drag leaves no trace: the position is the one from the reply.
    EXPECT_EQ (labelWithText ("Intro")->hitPoint->getPoser(), lmv::Poser (2, 0));
}

TEST_F (HitPoints, TheFormIsDeletedAfterTheCallbackThatClosedIt)
{
    auto& intro = *labelWithText ("Intro");
    clickLabel (intro);
    // A safe pointer turns null when the component is deleted, which lets the test see when that
    // happens.
    juce::Component::SafePointer<lmv::HitPointForm> form (intro.getForm());
    ASSERT_NE (form, nullptr);

    form->getCancelButton().onClick();
    EXPECT_FALSE (intro.isLifted());
    // The form is hidden at once but deleted later by the message loop, as the button whose
    // callback is running belongs to it.
    ASSERT_NE (form, nullptr) << "deleted inside its own button's callback";
    EXPECT_FALSE (form->isVisible());
    EXPECT_TRUE (ov::test::runUntil ([&form] { return form == nullptr; }));

    // The same for a delete whose reply arrives at once and removes the label with its form.
    clickLabel (*labelWithText ("Door slam"));
    form = labelWithText ("Door slam")->getForm();
    form->getDeleteButton().onClick();
    product.recorder.answerLast (listReply ({ entry (0, 2, 0, "Intro") }));
    // The form outlives its label here, so its deletion cannot depend on the label still being
    // there.
    EXPECT_NE (form, nullptr);
    EXPECT_TRUE (ov::test::runUntil ([&form] { return form == nullptr; }));
}

TEST_F (HitPoints, AClickOutsideClosesTheFormButLeavesTheLabelLifted)
{
    auto& intro = *labelWithText ("Intro");
    clickLabel (intro);
    ASSERT_NE (intro.getForm(), nullptr);
    // Unlike Cancel, which also lowers the label, this closes the form alone, so the label can
    // still be dragged.
    intro.getForm()->onOutsideClick();
    EXPECT_EQ (intro.getForm(), nullptr);
    EXPECT_TRUE (intro.isLifted());

    // The form opens when a label becomes lifted, and this one already is.
    clickLabel (intro);
    EXPECT_EQ (intro.getForm(), nullptr) << "a lifted label does not reopen its form";
}
} // namespace
