#include "ServerWindows.h"

#include "TestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ov::test
{
namespace
{
Window nativeWindowOf (juce::Component& window)
{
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
    if (native == 0 || XGetGeometry (display, native, &root, &x, &y, &width, &height, &border, &depth) == 0
        || XTranslateCoordinates (display, native, root, 0, 0, &screenX, &screenY, &child) == 0)
        return {};
    return { screenX, screenY, (int) width, (int) height };
}

bool ServerWindows::isViewable (juce::Component& window) const
{
    XWindowAttributes attributes {};
    const auto native = nativeWindowOf (window);
    return native != 0 && XGetWindowAttributes (display, native, &attributes) != 0 && attributes.map_state == IsViewable;
}

int ServerWindows::stackingIndexOf (juce::Component& window) const
{
    const auto top = topLevelOf (window);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (top == 0 || XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return -1;
    int index = -1;
    for (unsigned int i = 0; i < count; ++i)
        if (children[i] == top)
            index = (int) i;
    if (children != nullptr)
        XFree (children);
    return index;
}

juce::Image ServerWindows::capture (juce::Rectangle<int> area) const
{
    auto* shot = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                            (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto value = XGetPixel (shot, x, y);
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value >> 16) & 0xff), (juce::uint8) ((value >> 8) & 0xff),
                                                       (juce::uint8) (value & 0xff)));
        }
    XDestroyImage (shot);
    return image;
}

bool ServerWindows::waitUntilSettled (juce::Component& window) const
{
    return runUntil ([&] { return isViewable (window) && geometryOf (window) == window.getScreenBounds(); });
}
} // namespace ov::test
