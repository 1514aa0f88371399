/*
 * Asks the X server directly how it sees the application's windows, over a connection separate
 * from the framework's own, so tests can compare the two views. Queries start from the component's
 * native window and give an empty, zero, false or -1 result when it has none. Clicks and minimise
 * requests also go through the server, and their effects arrive later, so callers must pump
 * messages before checking them. The methods need a display that was opened successfully.
 */
#include "ServerWindows.h"

#include "TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace ov::test
{
namespace
{
Window nativeWindowOf (juce::Component& window)
{
    // A component has a peer only while it is in a window on the desktop; 0 stands for no window.
    auto* peer = window.getPeer();
    return peer != nullptr ? (Window) peer->getNativeHandle() : 0;
}
} // namespace

ServerWindows::ServerWindows() : display (XOpenDisplay (nullptr)) {}

ServerWindows::~ServerWindows()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

juce::Rectangle<int> ServerWindows::screenArea() const
{
    const auto screen = DefaultScreen (display);
    return { 0, 0, DisplayWidth (display, screen), DisplayHeight (display, screen) };
}

unsigned long ServerWindows::topLevelOf (juce::Component& window) const
{
    // A window manager puts each top-level into a frame of its own: the frame is what the root stacks.
    auto current = nativeWindowOf (window);
    // Climbs until the parent is the root: with root, frame, window it returns the frame, and
    // without a frame the window itself. The list of children is allocated by each query and must
    // be freed, though only the parent is used.
    while (current != 0)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, current, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree (children);
        if (parent == root)
            return current;
        current = parent;
    }
    return 0;
}

juce::Rectangle<int> ServerWindows::geometryOf (juce::Component& window) const
{
    const auto native = nativeWindowOf (window);
    Window root = 0, child = 0;
    int x = 0, y = 0, screenX = 0, screenY = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // XGetGeometry gives a position relative to the parent, which may be the window manager's
    // frame. Translating the window's own 0, 0 to the root gives the place on screen: 4, 24 inside
    // a borderless frame at 100, 100 becomes 104, 124.
    if (native == 0 || XGetGeometry (display, native, &root, &x, &y, &width, &height, &border, &depth) == 0
        || XTranslateCoordinates (display, native, root, 0, 0, &screenX, &screenY, &child) == 0)
        return {};
    return { screenX, screenY, (int) width, (int) height };
}

bool ServerWindows::isViewable (juce::Component& window) const
{
    XWindowAttributes attributes {};
    const auto native = nativeWindowOf (window);
    // IsViewable also requires every ancestor to be mapped, so a mapped window inside an unmapped
    // frame does not count.
    return native != 0 && XGetWindowAttributes (display, native, &attributes) != 0 && attributes.map_state == IsViewable;
}

int ServerWindows::stackingIndexOf (juce::Component& window) const
{
    const auto top = topLevelOf (window);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (top == 0 || XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return -1;
    // The server lists children from bottom to top, so of two windows the one with the higher
    // index is in front. The index is meant for such comparisons, as it shifts when other windows
    // come and go.
    int index = -1;
    for (unsigned int i = 0; i < count; ++i)
        if (children[i] == top)
            index = (int) i;
    if (children != nullptr)
        XFree (children);
    return index;
}

juce::StringArray ServerWindows::atomsOf (juce::Component& window, const char* property) const
{
    juce::StringArray names;
    const auto native = nativeWindowOf (window);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 atoms. If the property is missing or of another type, the call still
    // succeeds but with a count of 0, so the list is empty.
    if (native != 0
        && XGetWindowProperty (display, native, XInternAtom (display, property, False), 0, 64, False, XA_ATOM, &type, &format,
                               &count, &after, &data) == Success
        && data != nullptr)
    {
        // Xlib hands over 32-bit property items as longs, the size of an Atom, whatever the width
        // of a long.
        const auto* atoms = reinterpret_cast<const Atom*> (data);
        for (unsigned long i = 0; i < count; ++i)
            if (auto* name = XGetAtomName (display, atoms[i]))
            {
                names.add (name);
                XFree (name);
            }
    }
    // The buffer is freed outside the branch above because it may be allocated even when it holds
    // no items.
    if (data != nullptr)
        XFree (data);
    return names;
}

unsigned long ServerWindows::transientForOf (juce::Component& window) const
{
    // Stays 0 when the window has no transient hint.
    Window owner = 0;
    const auto native = nativeWindowOf (window);
    return native != 0 && XGetTransientForHint (display, native, &owner) != 0 ? owner : 0;
}

bool ServerWindows::clickAt (juce::Point<int> onScreen) const
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (XTestQueryExtension (display, &event, &error, &major, &minor) == 0)
        return false;
    // The desktop's listeners hear every press, a window's that a modal one holds included.
    struct Presses final : juce::MouseListener
    {
        Presses() { juce::Desktop::getInstance().addGlobalMouseListener (this); }
        ~Presses() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }
        void mouseDown (const juce::MouseEvent&) override { ++count; }
        int count = 0;
    } presses;
    // The listener is already registered here, so the press cannot be missed. These are real
    // server events at a screen position: they reach whichever window is on top there.
    XTestFakeMotionEvent (display, DefaultScreen (display), onScreen.x, onScreen.y, CurrentTime);
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    // Waits until the server has handled the three requests; the framework still has to receive
    // the events through its own connection.
    XSync (display, False);
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    // The press must have been heard and the button be up again, so the release is handled too.
    // Messages posted by the click's handlers are run before returning.
    return runUntil ([&] { return presses.count > 0 && ! mouse.isDragging(); }) && runPostedMessages();
}

void ServerWindows::askToMinimise (juce::Component& window) const
{
    // This is the ICCCM request to iconify: a client message about the window, sent to the root
    // with the masks a window manager listens on. The window manager decides whether and when to
    // act, so the result has to be awaited with isMinimised.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = nativeWindowOf (window);
    event.xclient.message_type = XInternAtom (display, "WM_CHANGE_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = IconicState;
    XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync (display, False);
}

bool ServerWindows::isMinimised (juce::Component& window) const
{
    const auto state = XInternAtom (display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const auto native = nativeWindowOf (window);
    // WM_STATE is written by the window manager, and its first item is the state. Without a window
    // manager the property is missing, and the answer is false.
    const bool iconic = native != 0
                        && XGetWindowProperty (display, native, state, 0, 2, False, state, &type, &format, &count, &after, &data) == Success
                        && data != nullptr && count > 0 && *reinterpret_cast<const long*> (data) == IconicState;
    if (data != nullptr)
        XFree (data);
    return iconic;
}

juce::Image ServerWindows::capture (juce::Rectangle<int> area) const
{
    // Copies the screen as shown, including other windows that cover the area. The area must lie
    // within the screen, or the server rejects the request.
    auto* shot = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                            (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // Takes the pixel as red, green and blue bytes from high to low: 0x3366cc gives 0x33,
            // 0x66 and 0xcc. The screen must use that layout for the colours to be right.
            const auto value = XGetPixel (shot, x, y);
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value >> 16) & 0xff), (juce::uint8) ((value >> 8) & 0xff),
                                                       (juce::uint8) (value & 0xff)));
        }
    XDestroyImage (shot);
    return image;
}

::testing::AssertionResult ServerWindows::waitUntilSettled (juce::Component& window) const
{
    // A window manager may place a window after it is shown, so the server's geometry and the
    // framework's bounds can differ for a while. Both are read anew at each check, and the second
    // function describes them for the failure message.
    return runUntil ([&] { return isViewable (window) && geometryOf (window) == window.getScreenBounds(); }, [&]
    {
        return std::string ("viewable ") + (isViewable (window) ? "yes" : "no") + ", at " + geometryOf (window).toString().toStdString()
               + " on the server, " + window.getScreenBounds().toString().toStdString() + " for the framework";
    });
}
} // namespace ov::test
