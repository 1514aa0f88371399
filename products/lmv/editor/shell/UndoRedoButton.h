/*
 * Keeps the state of a mouse-driven button and leaves its action to the subclasses. The mouse
 * handlers all change the state through setState, which repaints, and mouseDown alone also calls
 * sendRequest.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
class ILumivar;

/** A small button on the window's mini bar that sends the product's undo or redo request. */
class UndoRedoButton : public juce::Component
{
public:
    // The values index the fill colours in paint, so a new state needs a colour there.
    enum State
    {
        normal = 0,
        hovered = 1,
        pressed = 2
    };

    int getState() const { return state; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override { setState (hovered); }
    void mouseExit (const juce::MouseEvent&) override { setState (normal); }
    void mouseUp (const juce::MouseEvent&) override { setState (hovered); }
    void mouseDown (const juce::MouseEvent&) override;

protected:
    UndoRedoButton (ILumivar& product, std::unique_ptr<juce::Drawable> icon);
    // Called by mouseDown with the product the base holds, so subclasses need no reference of
    // their own.
    virtual void sendRequest (ILumivar& product) = 0;

private:
    void setState (int newState);

    ILumivar& lumivar;
    // May be null; the button then shows only its fill and outline.
    std::unique_ptr<juce::Drawable> icon;
    int state = normal;
};

class UndoButton final : public UndoRedoButton
{
public:
    explicit UndoButton (ILumivar& product);

private:
    void sendRequest (ILumivar& product) override;
};

class RedoButton final : public UndoRedoButton
{
public:
    explicit RedoButton (ILumivar& product);

private:
    void sendRequest (ILumivar& product) override;
};
} // namespace lmv
