#pragma once

#include "products/lmv/curves/automation/pref/AuPref.h"
#include "ui/AppMsgListener.h"
#include "ui/AppMsgSender.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace lmv
{
class ILumivar;

/** The main product's preferences window: the automation-tab rows and "Info.", "Save Preferences"
    and "Cancel". What the user does goes to the listener as an event: 0 close, 1 the rows were
    saved, 2 show the product's information. Messages of the content reach the window's own
    app-message listeners. Message thread. */
class ConfigWin : public juce::DocumentWindow, public legacy::AppMsgSender, public legacy::AppMsgListener
{
public:
    static constexpr int closeEvent = 0;
    static constexpr int savedEvent = 1;
    static constexpr int infoEvent = 2;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onConfigWinEvent (int event) = 0;
    };

    class Content : public juce::Component, public legacy::AppMsgSender
    {
    public:
        Content (Listener& listener, ILumivar& product);

        void resized() override;

        au::pref::AuPref& getPreferencesGroup() { return group; }
        juce::TextButton& getInfoButton() { return infoButton; }
        juce::TextButton& getSaveButton() { return saveButton; }
        juce::TextButton& getCancelButton() { return cancelButton; }

    private:
        void save();

        au::pref::AuPref group;
        std::map<juce::String, juce::Rectangle<int>> layout;
        juce::TextButton infoButton { "Info." }, saveButton { "Save Preferences" }, cancelButton { "Cancel" };
        Listener& listener;
    };

    ConfigWin (Listener& listener, ILumivar& product);

    /** The window's height: the rows and the buttons under them. */
    static int contentHeight();

    void resized() override;
    void closeButtonPressed() override;
    void onAppMsg (const legacy::AppMsg& message) override { send (message); }

    Content& getContent() { return content; }

private:
    Content content;
    Listener& listener;
};
} // namespace lmv
