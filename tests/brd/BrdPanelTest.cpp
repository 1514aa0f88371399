// The walking-bass panel on the desktop, driven with the mouse through its window: its frame,
// knobs and labels, dragging it by its body, the main button, the place it reopens at; and a
// snapshot to look at.
#include "PeerMouse.h"
#include "PrivateDisplay.h"
#include "ProductHost.h"

#include "products/brd/BrdGadget.h"
#include "products/brd/Brindle.h"
#include "ui/GadgetState.h"

namespace
{
class BrdCountingProduct final : public brd::IBrindle
{
public:
    void fetchAndWrite() override { ++presses; }
    void closeGadget() override {}
    int presses = 0;
};

class BrdPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        panel = std::make_unique<brd::BrdGadget> (product, state);
        panel->addToDesktop (0);
        panel->setTopLeftPosition (40, 50);
        panel->setVisible (true);
    }

    /** With a neighbour, another test process moves the pointer of the display the tests were
        given between the pointer's move and the event, as tests side by side do. */
    void send (juce::Point<float> point, juce::ModifierKeys mods, bool neighbour = false)
    {
        // A window being dragged follows the pointer itself, so the pointer goes there too.
        juce::Desktop::setMousePosition ((point + panel->getScreenPosition().toFloat()).roundToInt());
        if (neighbour)
        {
            // Reading the pointer sends the move above to the display first.
            juce::Desktop::getMousePosition();
            ASSERT_TRUE (ov::test::movePointerOnSharedDisplay ({ 700, 900 }));
        }
        ov::test::sendThroughPeer (*panel, point, mods);
    }

    /** Press, move in steps and release, from a point of the panel to a point on the screen
        that many pixels away; the window system reports each point relative to the window as
        it then stands. */
    void drag (juce::Point<float> from, juce::Point<float> to, bool neighbour = false)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        const auto screenFrom = from + panel->getScreenPosition().toFloat();
        const auto onScreen = [&] (float t) { return screenFrom + (to - from) * t - panel->getScreenPosition().toFloat(); };
        send (from, left);
        for (int step = 1; step <= 4; ++step)
            send (onScreen ((float) step / 4.0f), left, neighbour);
        send (onScreen (1.0f), {}, neighbour);
    }

    juce::Point<float> inPanel (juce::Component& c, juce::Point<int> local) { return panel->getLocalPoint (&c, local).toFloat(); }

    BrdCountingProduct product;
    juce::ValueTree state { brd::ids::STATE };
    std::unique_ptr<brd::BrdGadget> panel;
};
} // namespace

TEST_F (BrdPanel, FrameKnobsAndLabelsSitWhereTheyShould)
{
    EXPECT_EQ (panel->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 210, 316));
    EXPECT_EQ (panel->getHead().getBounds(), juce::Rectangle<int> (7, 30, 186, 70));
    EXPECT_EQ (panel->getBody().getBounds(), juce::Rectangle<int> (0, 100, 200, 206));
    EXPECT_EQ (panel->getBody().getMainButton().getBounds(), juce::Rectangle<int> (40, 58, 200, 206));
    const char* labels[] = { "THIRD", "FIFTH", "OCTAVE" };
    for (int i = 0; i < brd::BrdGadgetHead::knobCount; ++i)
    {
        EXPECT_EQ (panel->getHead().getKnob (i).getBounds(), juce::Rectangle<int> (8 + 45 * i, 10, 35, 35)) << i;
        EXPECT_EQ (brd::BrdGadgetHead::labelOf (i), labels[i]);
    }
}

TEST_F (BrdPanel, KnobsShowTheGeneratorsDefaultsUntilTurned)
{
    auto& third = panel->getHead().getKnob (0);
    EXPECT_EQ (third.value, 0.5f) << "the generator uses 0.5 while the weight is absent";
    EXPECT_EQ (panel->getHead().getKnob (1).value, 1.0f);
    EXPECT_EQ (panel->getHead().getKnob (2).value, 1.0f);
    // Turned to the left of its top: about three eighths of the sweep.
    const auto centre = third.getLocalBounds().getCentre();
    drag (inPanel (third, centre + juce::Point<int> (0, -15)), inPanel (third, centre + juce::Point<int> (-15, -15)));
    ASSERT_TRUE (state.hasProperty (brd::ids::jumpToClosestWeight));
    EXPECT_NEAR ((double) state[brd::ids::jumpToClosestWeight], 1.0 / 3.0, 0.01);
    EXPECT_FLOAT_EQ (third.value, (float) (double) state[brd::ids::jumpToClosestWeight]);
    EXPECT_FALSE (state.hasProperty (brd::ids::jumpToFifthWeight));
}

// The dragged window follows the live pointer, which is one per display: each test process has a
// display of its own, so a neighbour moving the pointer on the display the tests share moves
// nothing here.
TEST_F (BrdPanel, DraggingTheBodyMovesThePanelAndRecordsItsPlace)
{
    for (const bool neighbour : { false, true })
    {
        SCOPED_TRACE (neighbour ? "another test process moves the pointer of the display the tests share" : "alone");
        panel->setTopLeftPosition (40, 50);
        auto& body = panel->getBody();
        drag (inPanel (body, { 20, 190 }), inPanel (body, { 60, 220 }), neighbour);
        EXPECT_EQ (panel->getPosition().toString(), "80, 80") << "the drag followed a pointer another process moved";
        EXPECT_EQ ((int) state[GadgetState::x], 80);
        EXPECT_EQ ((int) state[GadgetState::y], 80);
    }
}

TEST_F (BrdPanel, TheMainButtonRunsTheProductOnceAPress)
{
    auto& button = panel->getBody().getMainButton();
    send (inPanel (button, { 60, 60 }), juce::ModifierKeys::leftButtonModifier);
    send (inPanel (button, { 60, 60 }), {});
    EXPECT_EQ (product.presses, 1);
    EXPECT_EQ (panel->getPosition(), juce::Point<int> (40, 50)) << "a press on the button does not drag";
}

TEST_F (BrdPanel, Snapshot)
{
    state.setProperty (brd::ids::jumpToFifthWeight, 0.0, nullptr);
    const auto file = ov::test::writeSnapshot (panel->createComponentSnapshot (panel->getLocalBounds()), "widgets_brindle_panel.png");
    EXPECT_TRUE (file.existsAsFile());
}

namespace
{
class BrdPanelPlace : public ov::test::ProductHost
{
protected:
    BrdPanelPlace() : ProductHost ("BRD") {}
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }
    brd::Brindle& brindle() { return productAs<brd::Brindle>(); }
};
} // namespace

TEST_F (BrdPanelPlace, OpeningAgainKeepsAnOpenPanelAndReopensAClosedOneWhereItWas)
{
    brindle().openInterface ({});
    auto* first = brindle().getGadget();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isOnDesktop());
    EXPECT_TRUE (brindle().getState().hasProperty (GadgetState::x)) << "the first placement is recorded";
    first->setTopLeftPosition (300, 200);
    brindle().openInterface ({});
    EXPECT_EQ (brindle().getGadget(), first) << "an open panel stays";
    // The close button, through the window.
    ov::test::clickThroughPeer (*first, first->getCloseButtonBounds().getCentre());
    ASSERT_TRUE (ov::test::runUntil ([this] { return brindle().getGadget() == nullptr; }));
    EXPECT_TRUE (brindle().getTempFolder().getChildFile ("state.xml").loadFileAsString().contains ("x=\"300\""));
    brindle().openInterface ({});
    ASSERT_NE (brindle().getGadget(), nullptr);
    EXPECT_EQ (brindle().getGadget()->getPosition(), juce::Point<int> (300, 200));
    EXPECT_EQ (brindle().getGadget()->getName(), "Brindle");
}
