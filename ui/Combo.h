#pragma once

#include "ui/ComboItem.h"
#include "ui/ComboPopUpMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ui
{
/** The kit's compact drop-down selector. A pick in its list is reported through onChange; the
    owner adopts it with setSelectedId. While the selection equals the reference id (a neutral
    setting such as "off") the box is drawn lighter; any other selection gets a heavier outline. */
class Combo : public juce::Component
{
public:
    /** Closes the list on a press anywhere on the desktop outside the box and the list. */
    class ComboOutsideClickListener : public juce::MouseListener
    {
    public:
        explicit ComboOutsideClickListener (Combo& owner);
        void mouseDown (const juce::MouseEvent&) override;

    private:
        Combo* combo;
    };

    std::function<void (juce::String)> onChange;

    Combo();
    ~Combo() override;

    void addItem (juce::String id, juce::String label);
    /** The first item with the id, or null. */
    const ComboItem* findItem (const juce::String& id) const;

    void setSelectedId (juce::String id);
    juce::String getSelectedId() const { return selectedId; }
    void setReferenceId (juce::String id) { referenceId = std::move (id); }

    void setBackgroundColour (juce::Colour c) { backgroundColour = c; }
    void setReferenceBackgroundColour (juce::Colour c) { referenceBackgroundColour = c; }
    void setOutlineColour (juce::Colour c) { outlineColour = c; }
    void setTextColour (juce::Colour c) { textColour = c; }

    /** What a pick does: reports a different id; the selection itself stays. */
    void choose (const juce::String& id);

    bool isPopUpShowing() const;
    void showPopUpMenu();
    /** Stops listening to the desktop, takes the list off it and deletes it. */
    void closePopUp();
    /** Stops listening to the desktop and deletes a list that is no longer showing. */
    void disposePopUp();
    ComboPopUpMenu* getPopUp() const { return popUp.get(); }

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    std::vector<ComboItem> items;
    juce::String referenceId;
    juce::String selectedId;
    juce::Colour backgroundColour { 0xff666666 };
    juce::Colour referenceBackgroundColour { 0xff888888 };
    juce::Colour outlineColour { 0xff000000 };
    juce::Colour textColour { 0xffffffff };
    std::unique_ptr<ComboOutsideClickListener> outsideClickListener;
    std::unique_ptr<ComboPopUpMenu> popUp;
    bool hover = false;

    void stopListeningToDesktop();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Combo)
};
} // namespace ui
