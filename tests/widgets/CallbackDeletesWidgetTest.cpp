// Owners often delete or rebuild a panel when one of its widgets reports: a widget must touch
// nothing of itself after such a callback. The faults are writes into freed memory, which only
// AddressSanitizer (scripts/sanitize.sh) shows; a plain build passes these tests either way.
#include "ui/Combo.h"
#include "ui/GuiCombo.h"
#include "ui/ScrollBar.h"
#include "ui/Zoomer.h"

#include "TestSupport.h"
#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using Owner = std::unique_ptr<juce::Component>;
using Drop = std::function<void()>;

// Creates a widget, gives the owner sole ownership and returns a plain reference. The reference is
// taken before the move, which empties the local pointer. It dangles as soon as the owner is
// reset, so a case must not use it after the step that sets off the callback.
template <typename Widget>
Widget& makeInto (Owner& owner)
{
    auto widget = std::make_unique<Widget>();
    auto& w = *widget;
    owner = std::move (widget);
    return w;
}

// Calls the handler directly, so no window or message loop is needed. The component may be gone
// when the call returns.
void press (juce::Component& c) { c.mouseDown (ov::test::mouseEventAt (c, { 5, 5 })); }

struct Case
{
    const char* what;
    // True when the case opens a real desktop window; such a case is passed over when there is no
    // display.
    bool needsDisplay;
    /** Builds the widget into the owner, has its callback call drop, and sets the callback off. */
    std::function<void (Owner&, Drop)> run;
};

const Case cases[] = {
    { "drop-down selector, pick in its list", true, [] (Owner& owner, Drop drop)
      {
          auto& combo = makeInto<ui::Combo> (owner);
          combo.addItem ("a", "A");
          combo.addItem ("b", "B");
          combo.setBounds (0, 0, 80, 20);
          combo.onChange = [drop] (juce::String) { drop(); };
          combo.showPopUpMenu();
          // Nothing is selected yet, so picking the second row is a change of id and gets
          // reported; ui::Combo stays silent when the picked id is already selected.
          press (*combo.getPopUp()->getOptionRects()[1]);
      } },
    { "option selector, pick in its menu", false, [] (Owner& owner, Drop drop)
      {
          auto& combo = makeInto<gui::Combo> (owner);
          combo.addOption ("1", "Quarter");
          combo.addOption ("2", "Eighth");
          combo.onChange = [drop] (juce::String) { drop(); };
          // The option components exist as soon as they are added, so one can be pressed without
          // opening the menu.
          press (*combo.getOptions()[1]);
      } },
    { "scroll bar, up arrow reports", false, [] (Owner& owner, Drop drop)
      {
          auto& bar = makeInto<ui::ScrollBar> (owner);
          bar.setBounds (0, 0, 20, 200);
          bar.setRange (1000.0f, 100.0f);
          // A position away from the start leaves the up arrow room to move.
          bar.setPosition (500.0f);
          bar.onScroll = [drop] (float) { drop(); };
          press (bar.getUpButton());
      } },
    { "scroll bar, up arrow writes the bound property first", false, [] (Owner& owner, Drop drop)
      {
          auto& bar = makeInto<ui::ScrollBar> (owner);
          bar.setBounds (0, 0, 20, 200);
          bar.setRange (1000.0f, 100.0f);
          // Here the drop happens in the writer of the bound property, which runs before onScroll.
          // The bar must then notice that it is gone and skip the report, or the failure below
          // fires.
          bar.bindTo (juce::ValueTree ("VIEW"), "top", [] { return 500.0f; }, [drop] (float) { drop(); });
          bar.onScroll = [] (float) { ADD_FAILURE() << "reported by a deleted bar"; };
          press (bar.getUpButton());
      } },
    { "scroll bar, down arrow reports before writing", false, [] (Owner& owner, Drop drop)
      {
          auto& bar = makeInto<ui::ScrollBar> (owner);
          bar.setBounds (0, 0, 20, 200);
          bar.setRange (1000.0f, 100.0f);
          // The reverse order of the up arrow case: the down arrow calls onScroll first, so the
          // bar is already deleted when the write would be due, and this writer must not run.
          bar.bindTo (juce::ValueTree ("VIEW"), "top", [] { return 500.0f; },
                      [] (float) { ADD_FAILURE() << "written by a deleted bar"; });
          bar.onScroll = [drop] (float) { drop(); };
          press (bar.getDownButton());
      } },
    { "zoom wheel, drag reports", false, [] (Owner& owner, Drop drop)
      {
          auto& wheel = makeInto<gui::Zoomer> (owner);
          wheel.setRange (0.2f, 10.0f, 1.0f);
          wheel.setSize (110, 20);
          wheel.onChange = [drop] (float) { drop(); };
          wheel.mouseDown (ov::test::mouseEventAt (wheel, { 50, 10 }));
          // The drag goes 20 px to the right of the press at x 50, enough to change the value and
          // report it. The wheel is deleted inside this call.
          wheel.mouseDrag (ov::test::mouseEventAt (wheel, { 70, 10 }, { 50, 10 }, true));
      } },
    { "zoom wheel, a listener of the bound tree", false, [] (Owner& owner, Drop drop)
      {
          // The listener lives on the stack and is declared before the tree, so it outlives the
          // tree handle it is registered with.
          struct DropOnChange : juce::ValueTree::Listener
          {
              Drop drop;
              void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { drop(); }
          } listener;
          listener.drop = drop;
          juce::ValueTree view ("VIEW");
          view.addListener (&listener);
          auto& wheel = makeInto<gui::Zoomer> (owner);
          wheel.setRange (0.2f, 10.0f, 1.0f);
          wheel.bindTo (view, "zoom");
          wheel.onChange = [] (float) { ADD_FAILURE() << "reported by a deleted wheel"; };
          // Setting the value writes "zoom" into the tree, and the tree calls its listener during
          // that write. The wheel is therefore deleted before it reaches onChange, which must not
          // run any more.
          wheel.setValueNotifying (2.0f);
          view.removeListener (&listener);
      } },
};
} // namespace

TEST (CallbackDeletesItsWidget, NothingOfTheWidgetIsTouchedAfterwards)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Moves on to the next case instead of skipping the test, so the cases that need no
        // display still run.
        if (c.needsDisplay && ! ov::test::hasDisplay())
            continue;
        Owner owner;
        int drops = 0;
        // The count goes up before the reset, because deleting the widget also destroys the
        // callbacks it holds, and with them the copy of this lambda that may be running.
        c.run (owner, [&] { ++drops; owner.reset(); });
        // Zero would mean that the callback never fired and the case proved nothing; two would
        // mean a second report after the deletion.
        EXPECT_EQ (drops, 1);
        EXPECT_EQ (owner, nullptr);
    }
}
