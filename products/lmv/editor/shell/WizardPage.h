#pragma once

namespace lmv
{
/** The base of a welcome-wizard page: it tells its listener, the wizard window, what the user chose. */
class WizardPage
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onPageEvent (int event) = 0;
    };

    explicit WizardPage (Listener* listenerToUse) : pageListener (listenerToUse) {}
    virtual ~WizardPage() = default;

protected:
    Listener* pageListener;
};
} // namespace lmv
