#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace lmv
{
class ILumivar;

/** Shows the welcome wizard. Finishing it records welcomeWizardFinished in LMV_STATE and runs what
    waited for it; closing it unfinished only tells the listener. Message thread. */
class WizardManager
{
public:
    static constexpr int finishedResult = 0;
    static constexpr int closedResult = 1;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onWizardClosed (bool finished) = 0;
    };

    WizardManager (juce::ValueTree lmvState, Listener& listener, ILumivar& product);
    ~WizardManager();

    /** Replaces any wizard window by a new one at that page. */
    void show (int page, std::function<void()> onDone);
    bool isShowing() const { return window != nullptr; }
    /** The wizard window's end: finishedResult or closedResult. */
    void onWindowEnded (int result);

private:
    juce::ValueTree state;
    Listener& listener;
    ILumivar& lumivar;
    std::unique_ptr<juce::AlertWindow> window;
    std::function<void()> pending;
};
} // namespace lmv
