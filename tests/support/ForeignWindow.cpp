/*
 * Drives a window of another process through X11, as a user's mouse and keyboard would. It opens
 * its own display connection, finds the window by process id and exact size, and then posts
 * made-up button and key events to it. Text and key presses both end in sendKey, which wraps the
 * key in the modifier events it needs. Events are queued in the connection and go out when click
 * or sendKey flushes it.
 */
#include "ForeignWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace
{
// The X names of the key events collide with the framework's key class.
constexpr int xKeyPressEvent = KeyPress;
// Both constants must be taken before the #undef lines, which free the name for juce::KeyPress.
constexpr int xKeyReleaseEvent = KeyRelease;
} // namespace
#undef KeyPress
#undef KeyRelease

namespace ov::test
{
// Owns the display connection and closes it once, hence no copies. The display is null when none
// could be opened, which find checks before using it.
struct ForeignWindow::Connection
{
    Connection() : display (XOpenDisplay (nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    Connection (const Connection&) = delete;
    Connection& operator= (const Connection&) = delete;

    Display* display;
};

namespace
{
/** The process id the framework stamps on each window it makes; 0 when there is none. */
long processOf (Display* display, Window w)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", False);
    long pid = 0;
    // Xlib hands back format 32 items as unsigned long, even where that is 64 bits wide, so the
    // value is read as one.
    if (XGetWindowProperty (display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) == Success
        && data != nullptr && format == 32 && count == 1)
        pid = static_cast<long> (*reinterpret_cast<unsigned long*> (data));
    // The buffer is Xlib's and has to be freed even when its type or count was refused.
    if (data != nullptr)
        XFree (data);
    return pid;
}

XEvent eventFor (Display* display, Window w, int type)
{
    XEvent e {};
    e.type = type;
    e.xany.display = display;
    e.xany.window = w;
    e.xany.send_event = True;
    return e;
}
} // namespace

ForeignWindow::ForeignWindow (std::unique_ptr<Connection> c, unsigned long w) : connection (std::move (c)), window (w) {}
// Defaulted here, where Connection is complete, because unique_ptr needs the full type to delete
// it.
ForeignWindow::~ForeignWindow() = default;
ForeignWindow::ForeignWindow (ForeignWindow&&) noexcept = default;
ForeignWindow& ForeignWindow::operator= (ForeignWindow&&) noexcept = default;

std::optional<ForeignWindow> ForeignWindow::find (int processId, juce::Point<int> size)
{
    auto c = std::make_unique<Connection>();
    if (c->display == nullptr)
        return std::nullopt;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    // Looks at the root's direct children, not deeper, and takes the first that fits.
    if (XQueryTree (c->display, DefaultRootWindow (c->display), &root, &parent, &children, &count) != 0)
        for (unsigned int i = 0; i < count && ! found; ++i)
        {
            // A window may vanish between the listing and this query, so a failed query just skips
            // it. The process id is asked for last, when state and size already fit.
            XWindowAttributes a {};
            if (XGetWindowAttributes (c->display, children[i], &a) != 0 && a.map_state == IsViewable && a.width == size.x
                && a.height == size.y && processOf (c->display, children[i]) == processId)
                found = children[i];
        }
    if (children != nullptr)
        XFree (children);
    if (! found)
        return std::nullopt;
    // The connection moves along with the window id, so the result keeps the display open for
    // later events.
    return ForeignWindow (std::move (c), *found);
}

void ForeignWindow::click (juce::Point<int> at)
{
    auto* d = connection->display;
    Window child = 0;
    int rootX = 0, rootY = 0;
    // The event carries the point twice, relative to the window and to the root, so the root
    // position is worked out first.
    XTranslateCoordinates (d, window, DefaultRootWindow (d), at.x, at.y, &rootX, &rootY, &child);
    for (const auto type : { ButtonPress, ButtonRelease })
    {
        auto e = eventFor (d, window, type);
        e.xbutton.root = DefaultRootWindow (d);
        e.xbutton.time = CurrentTime;
        e.xbutton.x = at.x;
        e.xbutton.y = at.y;
        e.xbutton.x_root = rootX;
        e.xbutton.y_root = rootY;
        e.xbutton.button = Button1;
        // The state tells what was held just before the event: nothing at the press, button 1 at
        // the release.
        e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        e.xbutton.same_screen = True;
        XSendEvent (d, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    // XSendEvent only queues; without the flush the click could wait in the connection's buffer.
    XFlush (d);
}

void ForeignWindow::sendKeyEvent (int type, unsigned long keySymbol, unsigned int state)
{
    auto* d = connection->display;
    auto e = eventFor (d, window, type);
    e.xkey.root = DefaultRootWindow (d);
    e.xkey.time = CurrentTime;
    e.xkey.state = state;
    // An event carries a key code, not a symbol; the receiver turns it back into a character with
    // the state.
    e.xkey.keycode = XKeysymToKeycode (d, keySymbol);
    e.xkey.same_screen = True;
    XSendEvent (d, window, True, type == xKeyPressEvent ? KeyPressMask : KeyReleaseMask, &e);
}

void ForeignWindow::sendKey (unsigned long keySymbol, unsigned int modifiers)
{
    auto* d = connection->display;
    // A symbol that is not the key's first one needs shift (upper case, most punctuation).
    if (XkbKeycodeToKeysym (d, XKeysymToKeycode (d, keySymbol), 0, 0) != keySymbol)
        modifiers |= ShiftMask;
    // The framework follows the modifier keys' own events, not the state a key event carries.
    const std::pair<unsigned int, unsigned long> modifierKeys[] = { { ControlMask, XK_Control_L }, { ShiftMask, XK_Shift_L } };
    // Holds the modifiers down before the next event. For Ctrl and Shift, the Ctrl press carries
    // 0, the Shift press carries Ctrl, and the key itself carries both.
    unsigned int held = 0;
    for (const auto& [mask, symbol] : modifierKeys)
        if ((modifiers & mask) != 0)
        {
            sendKeyEvent (xKeyPressEvent, symbol, held);
            held |= mask;
        }
    sendKeyEvent (xKeyPressEvent, keySymbol, held);
    sendKeyEvent (xKeyReleaseEvent, keySymbol, held);
    for (const auto& [mask, symbol] : modifierKeys)
        if ((held & mask) != 0)
        {
            held &= ~mask;
            // A release still counts its own modifier as held, so the bit just cleared is put back
            // for this one event.
            sendKeyEvent (xKeyReleaseEvent, symbol, held | mask);
        }
    XFlush (d);
}

void ForeignWindow::press (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    // Return needs its X symbol; other codes are passed on as they are, which fits Latin-1
    // characters, whose symbols equal their codes.
    const auto symbol = code == juce::KeyPress::returnKey ? static_cast<unsigned long> (XK_Return) : static_cast<unsigned long> (code);
    // Of the key's modifiers just Ctrl is passed on; Shift is worked out in sendKey from the
    // symbol.
    sendKey (symbol, key.getModifiers().isCtrlDown() ? ControlMask : 0);
}

void ForeignWindow::type (const juce::String& text)
{
    // Each character is a full press and release, in order, with its own Shift where it needs one.
    for (const auto c : text)
        sendKey (static_cast<unsigned long> (c), 0);
}
} // namespace ov::test
