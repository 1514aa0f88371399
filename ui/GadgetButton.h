#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A rounded push or toggle button in the gadget style, optionally bound to a boolean property
    of a state tree (it then shows and toggles the property). Settings are public fields. */
class GadgetButton : public juce::Component, private juce::ValueTree::Listener
{
public:
    using Setter = std::function<void (juce::ValueTree, juce::Identifier, bool)>;
    using Getter = std::function<bool (juce::ValueTree, juce::Identifier)>;

    GadgetButton();
    ~GadgetButton() override;

    /** When set, called on mouse down instead of the built-in press handling. */
    std::function<void()> onMouseDown;
    std::function<void()> onClick;
    std::function<void (juce::Graphics&)> onPaint;

    static constexpr juce::uint32 defaultColour = 0xff666666, defaultTextColour = 0xffcccccc, defaultOnColour = 0xfff9d023;
    static constexpr float defaultCornerSize = 4.0f;

    /** Rounded corners, clockwise from the top-left. */
    bool topLeft = true, topRight = true, bottomRight = true, bottomLeft = true;
    bool active = true;
    bool on = false;
    juce::String text { "Button" };
    juce::Colour colour { defaultColour }, textColour { defaultTextColour }, onColour { defaultOnColour };
    /** 1: releasing the mouse changes nothing; the owner clears the light with setOn. */
    int latching = 0;
    /** True fires clicked on mouse down, false on mouse up inside the button. A click on the press
        that closes or hides the button's window leaves that to gfx::callAfterMouseRelease: the
        window must still be there to receive the release. */
    bool firesOnPress = true;
    float cornerSize = defaultCornerSize;

    void setOn (bool shouldBeOn);
    void setCornersRounded (bool tl, bool tr, bool br, bool bl);

    /** Binds the button to a boolean property (setter and getter may be empty: the property is
        then read and written directly). Binding makes the button latching. */
    void bindTo (juce::ValueTree tree, const juce::Identifier& property, Setter setter, Getter getter);
    void refreshFromTree();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    virtual void paintOverlay (juce::Graphics&) {}
    virtual void clicked();

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    bool readProperty() const;

    bool pressLit = false;
    juce::ValueTree boundTree;
    juce::Identifier boundProperty;
    Setter setter;
    Getter getter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetButton)
};
