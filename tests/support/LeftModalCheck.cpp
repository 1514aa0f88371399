#include "LeftModalCheck.h"

#include "HangLimit.h"
#include "TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::test
{
namespace
{
juce::String describe (juce::Component& window)
{
    const juce::String kind = dynamic_cast<juce::AlertWindow*> (&window) != nullptr ? "a message box" : "a window";
    return kind + " \"" + window.getName() + "\"";
}

/** Dismisses every window that turns modal while it lasts, as a press of Escape would (their
    callbacks hear 0), and names them. A timer, since a box that waits for its answer runs a message
    loop of its own, and a timer runs there too. */
class ModalDismisser final : private juce::Timer
{
public:
    ModalDismisser() { startTimer (20); }
    ~ModalDismisser() override { stopTimer(); }

    void dismissNow() { timerCallback(); }
    const juce::StringArray& dismissed() const { return names; }

private:
    void timerCallback() override
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* window = modal.getModalComponent (i))
                names.add (describe (*window));
        modal.cancelAllModalComponents();
    }

    juce::StringArray names;
};
} // namespace

void LeftModalCheck::OnTestEnd (const ::testing::TestInfo&)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;
    ModalDismisser dismisser;
    // What the test posted runs now, not in the next test; a window dismissed here is deleted, and
    // a question queued behind it opens, by messages of their own: so on until none comes up.
    runPostedMessages (4);
    const auto start = juce::Time::getMillisecondCounter();
    for (;;)
    {
        const auto seen = dismisser.dismissed().size();
        dismisser.dismissNow();
        runPostedMessages (2);
        if (seen == dismisser.dismissed().size() && juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0)
            break;
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32) hangLimitMs)
        {
            ADD_FAILURE() << "Windows kept turning modal after the test for " << hangLimitMs / 1000 << " s";
            break;
        }
    }
    if (! dismisser.dismissed().isEmpty())
        ADD_FAILURE() << "The test left " << dismisser.dismissed().joinIntoString (", then ") << " modal or to come; it was "
                      << "dismissed here, or every later click of this process would go to it.";
}
} // namespace ov::test
