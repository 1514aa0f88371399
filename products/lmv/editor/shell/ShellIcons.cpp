/*
 * Builds the icons in two ways: SVG text parsed into scalable drawables, and small images painted
 * in code. The create functions all go through fromSvg and can give null, so their callers check
 * before use. The get functions paint a new image at each call, with drawIcon supplying the canvas
 * and drawBox each window shape.
 */
#include "products/lmv/editor/shell/ShellIcons.h"

namespace lmv::icons
{
namespace
{
std::unique_ptr<juce::Drawable> fromSvg (const juce::String& text)
{
    const auto xml = juce::XmlDocument::parse (text);
    // The SVG text is built in, so a parse failure is a coding error: it trips the assertion in a
    // debug build and gives null in a release build.
    jassert (xml != nullptr);
    return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
}

constexpr const char* clockSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 14.1 13.4" width="14.1" height="13.4">
<circle cx="7.05" cy="6.7" r="5.9" fill="none" stroke="#63daea" stroke-width="1.6"/>
<path d="M7.05 3.1 V6.9 H9.9" fill="none" stroke="#63daea" stroke-width="1.6" stroke-linecap="round"/></svg>)svg";

constexpr const char* noteSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20" width="20" height="20">
<ellipse cx="6.5" cy="14.5" rx="3.6" ry="2.6" transform="rotate(-20 6.5 14.5)" fill="#f9b233"/>
<rect x="9.3" y="2" width="1.5" height="12.6" fill="#f9b233"/>
<path d="M10.8 2 C12 5 15.5 5.5 14.5 9.5 C14.2 7 12.5 6.2 10.8 6 Z" fill="#f9b233"/></svg>)svg";

/** The undo arrow, drawn as is or mirrored for redo. */
juce::String arrowSvg (bool mirrored)
{
    // The mirror matrix maps x to 20 - x and keeps y, so the arrow stays inside the 20 unit view
    // box: its tip moves from x = 1.5 to 18.5.
    return juce::String (R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20" width="20" height="20"><g transform=")svg")
           + (mirrored ? "matrix(-1 0 0 1 20 0)" : "matrix(1 0 0 1 0 0)")
           + R"svg("><path d="M5 4 L1.5 7.5 L5 11 Z" fill="#333333"/>
<path d="M4.5 7.5 H11 C14 7.5 15.5 9.3 15.5 11.5 C15.5 13.7 14 15.5 11 15.5 H7" fill="none" stroke="#333333" stroke-width="2"/></g></svg>)svg";
}

juce::Image drawIcon (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    // The true clears the pixels, so whatever draw leaves untouched stays transparent.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

void drawBox (juce::Graphics& g, juce::Rectangle<float> box)
{
    g.drawRect (box, 1.0f);
    // The band covers the outline's top line and reads as a title bar.
    g.fillRect (box.withHeight (2.5f));
}
} // namespace

std::unique_ptr<juce::Drawable> createClock() { return fromSvg (clockSvg); }
std::unique_ptr<juce::Drawable> createNote() { return fromSvg (noteSvg); }
std::unique_ptr<juce::Drawable> createUndo() { return fromSvg (arrowSvg (false)); }
std::unique_ptr<juce::Drawable> createRedo() { return fromSvg (arrowSvg (true)); }

juce::Image getMaximize()
{
    return drawIcon (12, 12, [] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        drawBox (g, { 0.5f, 0.5f, 11.0f, 11.0f });
    });
}

juce::Image getMaximizeHover()
{
    return drawIcon (14, 14, [] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        drawBox (g, { 0.5f, 0.5f, 13.0f, 13.0f });
    });
}

juce::Image getRestore()
{
    return drawIcon (21, 21, [] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        drawBox (g, { 8.5f, 4.5f, 9.0f, 9.0f });
        // The two boxes overlap in a 5 x 5 square from 8.5 to 13.5 each way. Both outlines show
        // there, as drawBox leaves the inside below its band unfilled.
        drawBox (g, { 4.5f, 8.5f, 9.0f, 9.0f });
    });
}
} // namespace lmv::icons
