#include "ui/QuestionWindows.h"

#include "platform/WindowStacking.h"

#include <deque>
#include <utility>
#include <vector>

namespace gfx
{
namespace
{
const juce::Identifier questionFlag { "ovQuestion" };

std::vector<void*> nativeHandlesOf (const juce::Array<juce::Component*>& windows)
{
    std::vector<void*> handles;
    for (auto* window : windows)
        if (auto* peer = window->getPeer())
            handles.push_back (peer->getNativeHandle());
    return handles;
}

juce::Array<juce::Component*> desktopWindows()
{
    juce::Array<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i))
            windows.add (window);
    return windows;
}

/** The questions waiting for their turn, and the watch that opens the next once the one shown
    closes and brings the shown ones forward at a click on a window they hold. */
class QuestionQueue final : private juce::ComponentListener, private juce::MouseListener
{
public:
    static QuestionQueue& get()
    {
        static QuestionQueue instance;
        return instance;
    }

    void open (juce::Component& window, std::function<void()> present, bool atOnce)
    {
        window.addComponentListener (this);
        if (auto* peer = window.getPeer())
            watchMinimising (window, peer->getNativeHandle());
        if (atOnce)
        {
            present();
            raiseQuestions();
            return;
        }
        waiting.push_back ({ &window, std::move (present) });
        openNext();
    }

private:
    struct Waiting
    {
        juce::Component::SafePointer<juce::Component> window;
        std::function<void()> present;
    };

    QuestionQueue() { juce::Desktop::getInstance().addGlobalMouseListener (this); }

    void openNext()
    {
        while (! waiting.empty() && ! isQuestionShown())
        {
            auto next = std::move (waiting.front());
            waiting.pop_front();
            if (next.window == nullptr)
                continue;
            next.present();
            raiseQuestions();
        }
    }

    void openNextLater()
    {
        // After the closing call has returned: its window may be deleted meanwhile.
        juce::MessageManager::callAsync ([] { get().openNext(); });
    }

    // A window manager may minimise a question whatever it was told: it waits for its answer, so
    // it comes straight back. Hidden by the kit, it is not shown again.
    static void watchMinimising (juce::Component& window, void* handle)
    {
        platform::watchWindow (handle, [safe = juce::Component::SafePointer<juce::Component> (&window)]
        {
            if (safe != nullptr && safe->isVisible())
                raiseQuestions();
        });
    }

    void componentVisibilityChanged (juce::Component& window) override
    {
        if (window.isVisible())
            raiseQuestions();
        else
            openNextLater();
    }

    void componentBeingDeleted (juce::Component& window) override
    {
        if (auto* peer = window.getPeer())
            platform::unwatchWindow (peer->getNativeHandle());
        window.removeComponentListener (this);
        openNextLater();
    }

    // A press that a shown question holds from its window reaches only the desktop's listeners.
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.eventComponent != nullptr && e.eventComponent->isCurrentlyBlockedByAnotherModalComponent() && isQuestionShown())
            raiseQuestions();
    }

    std::deque<Waiting> waiting;
};

bool isInShownQuestion (const juce::Component* component)
{
    const auto* top = component != nullptr ? component->getTopLevelComponent() : nullptr;
    return top != nullptr && top->isVisible() && isQuestion (*top);
}

void showModal (juce::Component& window)
{
    window.setVisible (true);
    window.enterModalState (true);
}

// A window manager frames a window with a native title bar by its own rules, and some give every
// frame a minimise button: the kit draws a question's title bar itself, with a close button only.
void drawOwnTitleBar (juce::DocumentWindow& window)
{
    if (! window.isUsingNativeTitleBar())
        return;
    // Its content keeps its size: the window grows by the title bar and border drawn around it.
    const auto* content = window.getContentComponent();
    const auto size = content != nullptr ? content->getBounds() : window.getLocalBounds();
    const auto centre = window.getBounds().getCentre();
    window.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
    window.setUsingNativeTitleBar (false);
    window.setContentComponentSize (size.getWidth(), size.getHeight());
    window.setCentrePosition (centre);
}

void addAsQuestionToDesktop (juce::Component& window)
{
    if (auto* document = dynamic_cast<juce::DocumentWindow*> (&window))
        drawOwnTitleBar (*document);
    // Before the window exists: the framework makes a new one to change this later.
    window.setAlwaysOnTop (true);
    if (! window.isOnDesktop())
    {
        if (auto* topLevel = dynamic_cast<juce::TopLevelWindow*> (&window))
            topLevel->addToDesktop();
        else
            window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    }
    constexpr int notForQuestions = juce::ComponentPeer::windowHasMinimiseButton | juce::ComponentPeer::windowHasMaximiseButton
                                    | juce::ComponentPeer::windowIsResizable;
    if (auto* peer = window.getPeer(); peer != nullptr && (peer->getStyleFlags() & notForQuestions) != 0)
        window.addToDesktop (peer->getStyleFlags() & ~notForQuestions);
    if (auto* peer = window.getPeer())
        platform::markAsQuestionWindow (peer->getNativeHandle(), (peer->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) != 0);
}
} // namespace

void openQuestion (juce::Component& window, juce::Component* asker, std::function<void()> present)
{
    JUCE_ASSERT_MESSAGE_THREAD
    markAsQuestion (window);
    window.setVisible (false);
    addAsQuestionToDesktop (window);
    if (! present)
        present = [safe = juce::Component::SafePointer<juce::Component> (&window)]
        {
            if (safe != nullptr)
                showModal (*safe);
        };
    QuestionQueue::get().open (window, std::move (present), isInShownQuestion (asker));
}

void paintQuestionTitleBar (juce::DocumentWindow& window, juce::Graphics& g)
{
    if (window.isUsingNativeTitleBar())
        return;
    const auto height = window.getTitleBarHeight();
    window.getLookAndFeel().drawDocumentWindowTitleBar (window, g, window.getWidth(), height, 0, window.getWidth() - height, nullptr, false);
}

void markAsQuestion (juce::Component& window)
{
    window.getProperties().set (questionFlag, true);
}

bool isQuestion (const juce::Component& window)
{
    return window.getProperties()[questionFlag] || dynamic_cast<const juce::AlertWindow*> (&window) != nullptr;
}

bool isQuestionShown()
{
    for (auto* window : desktopWindows())
        if (window->isVisible() && isQuestion (*window))
            return true;
    return false;
}

void raiseQuestions()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Bringing one to the front reorders the desktop's list: collect them first.
    juce::Array<juce::Component::SafePointer<juce::Component>> questions;
    const auto windows = desktopWindows();
    platform::joinKitGroup (nativeHandlesOf (windows));
    for (auto* window : windows)
        if (window->isVisible() && isQuestion (*window))
            questions.add (window);
    // The framework's bring-to-front asks a window manager to activate the window, which raises
    // it there; without a manager it moves nothing, so the window system is asked to raise it too.
    juce::Array<juce::Component*> raised;
    for (auto& question : questions)
        if (question != nullptr)
        {
            question->setAlwaysOnTop (true);
            question->toFront (true);
            raised.add (question);
        }
    platform::raiseWindows (nativeHandlesOf (raised));
}
} // namespace gfx
