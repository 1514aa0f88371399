/*
 * Builds the control images from SVG text written in place, parsing it anew on each call and
 * giving the caller a drawable of its own. The lever's text is put together around the height of
 * its ball; the other three are fixed.
 */
#include "products/lmv/curves/tempo/TempoIcons.h"

namespace lmv::tempoicons
{
namespace
{
// The text must be well-formed XML, since the parsed element is dereferenced; the assertion
// reports a broken string in debug builds.
std::unique_ptr<juce::Drawable> fromSvg (const juce::String& svg)
{
    const auto xml = juce::parseXML (svg);
    jassert (xml != nullptr);
    return juce::Drawable::createFromSVG (*xml);
}

// The knob's ball end sits at these heights for the three positions; the shaft pivots at the base.
constexpr const char* leverBallY[] = { "12", "37.5", "63" };
} // namespace

std::unique_ptr<juce::Drawable> lever (int position)
{
    // Positions outside 1 to 3 take the nearest end: 0 draws as 1, and 5 becomes 3, index 2, with
    // the ball at 63. Being a juce::String, ballY also makes the + signs below join text.
    const juce::String ballY = leverBallY[juce::jlimit (1, 3, position) - 1];
    return fromSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" width="45" height="75" viewBox="0 0 45 75">)"
                    R"(<rect x="17" y="30" width="11" height="15" rx="2" fill="#cccccc" stroke="#666666"/>)"
                    R"(<line x1="22.5" y1="37.5" x2="33" y2=")" + ballY + R"(" stroke="#432918" stroke-width="3" stroke-linecap="round"/>)"
                    R"(<circle cx="33" cy=")" + ballY + R"(" r="7" fill="#7f3014" stroke="#4c2b0f" stroke-width="1.5"/>)"
                    R"(</svg>)");
}

// The first path is the bar's outline, raised between x 7 and 13; the second cuts teeth 2 deep
// into its top.
std::unique_ptr<juce::Drawable> chomp()
{
    return fromSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
                    R"(<path d="M2 14 H7 V6 H13 V14 H18" fill="none" stroke="#432918" stroke-width="2"/>)"
                    R"(<path d="M7 6 L8.5 8 L10 6 L11.5 8 L13 6" fill="none" stroke="#432918" stroke-width="1"/>)"
                    R"(</svg>)");
}

std::unique_ptr<juce::Drawable> step()
{
    // The outline is a path of its own because a stroke on the rectangle would also draw its right
    // and bottom sides.
    return fromSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
                    R"(<rect x="2" y="4" width="16" height="14" fill="#995939"/>)"
                    R"(<path d="M2 18 V4 H18" fill="none" stroke="#432918" stroke-width="2"/>)"
                    R"(</svg>)");
}

std::unique_ptr<juce::Drawable> ramp()
{
    // The triangle is closed for the fill, while the stroke follows the slope alone.
    return fromSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
                    R"(<path d="M2 18 L18 2 V18 Z" fill="#995939"/>)"
                    R"(<path d="M2 18 L18 2" fill="none" stroke="#432918" stroke-width="2"/>)"
                    R"(</svg>)");
}
} // namespace lmv::tempoicons
