#pragma once

#include "products/lmv/editor/shell/WizardWin.h"

#include <functional>
#include <memory>

namespace lmv
{
class ILumivar;

/** Owns and shows the welcome wizard. "Continue" and the window's close button run what waited
    for the wizard (only "Continue" records it as finished, so closing the window brings it back
    next time); "Close" runs nothing and tells the listener, which ends the product's opening.
    Message thread. */
class WizardManager : public WizardWin::Listener
{
public:
    static constexpr int windowClosedEvent = WzPageWelcome::continueEvent;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onWizardClosed (int result) = 0;
    };

    WizardManager (juce::ValueTree productState, Listener& listener, ILumivar& product);
    ~WizardManager() override;

    /** Replaces any wizard window by a new one at that page, shown always on top. */
    void show (int page, std::function<void()> onDone);
    WizardWin* getWindow() const { return window.get(); }

    void onWizardEvent (int event) override;

private:
    std::unique_ptr<WizardWin> window;
    juce::ValueTree state;
    Listener& listener;
    ILumivar& lumivar;
    std::function<void()> pending;
};
} // namespace lmv
