#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace ov::test
{
/** A top-level window that another process (the kit program) shows on this test's display, given
    input as the window system delivers it: button and key events sent to that very window, so
    that another test's window taking the pointer or the focus cannot catch them. */
class ForeignWindow
{
public:
    ~ForeignWindow();
    ForeignWindow (ForeignWindow&&) noexcept;
    ForeignWindow& operator= (ForeignWindow&&) noexcept;

    /** The mapped top-level window of the process with exactly this size; none when it shows no
        such window (yet). */
    static std::optional<ForeignWindow> find (int processId, juce::Point<int> size);

    /** A left press and release at a point of the window. */
    void click (juce::Point<int> at);
    /** One key press and release; the key is a character or one of juce::KeyPress's codes for
        Return, and Control is the only modifier read. */
    void press (const juce::KeyPress& key);
    /** The characters as key presses (shift added where the keyboard needs it). */
    void type (const juce::String& text);

private:
    struct Connection;
    ForeignWindow (std::unique_ptr<Connection> connection, unsigned long window);
    void sendKey (unsigned long keySymbol, unsigned int modifiers);
    void sendKeyEvent (int type, unsigned long keySymbol, unsigned int state);

    std::unique_ptr<Connection> connection;
    unsigned long window = 0;
};
} // namespace ov::test
