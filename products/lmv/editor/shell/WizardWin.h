#pragma once

#include "products/lmv/editor/shell/WzPageWelcome.h"

namespace lmv
{
class ILumivar;
class WizardManager;

/** The welcome wizard's window: hosts the page and passes the page's events, and its own close
    button as event 0, on to the manager, which deletes it. */
class WizardWin : public juce::DocumentWindow, public WizardPage::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onWizardEvent (int event) = 0;
    };

    WizardWin (juce::ValueTree productState, WizardManager* manager, ILumivar& product);

    /** There is one page whatever the number; it is shown without resizing the window. */
    void setPage (int page);
    juce::Rectangle<int> getPreferredSize() const { return preferredSize; }
    WzPageWelcome& getWelcomePage() { return welcomePage; }

    void onPageEvent (int event) override;
    void closeButtonPressed() override;

private:
    static juce::String title();

    juce::Rectangle<int> preferredSize { 0, 0, 600, 400 };
    WzPageWelcome welcomePage;
    WizardManager* manager;
    int currentPage = 1;
};
} // namespace lmv
