#include "core/PanelPlacement.h"

#include "ui/GadgetCloseButton.h"
#include "ui/GadgetDrawerViewPort.h"
#include "ui/GadgetHead.h"
#include "ui/Painters.h"
#include "ui/QuestionWindows.h"

#include <algorithm>
#include <tuple>

namespace placement
{
namespace
{
constexpr int windowGap = 8;
// A window without a head or close button still has its top strip to be dragged by.
constexpr int plainTitleRow = 36;

// Menus and tips are temporary windows that go at the next click. A panel's drawer is one too, but
// stays out beside its panel for as long as the user keeps it open.
bool comesAndGoes (const juce::Component& window)
{
    const auto* peer = window.getPeer();
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0
           && dynamic_cast<const GadgetDrawerViewPort*> (&window) == nullptr;
}

bool takesClicks (const juce::Component& c)
{
    bool self = false, children = false;
    c.getInterceptsMouseClicks (self, children);
    return self;
}

bool isHeadOrClose (const juce::Component& c)
{
    return dynamic_cast<const GadgetHead*> (&c) != nullptr || dynamic_cast<const GadgetCloseButton*> (&c) != nullptr;
}

// The title row's foot and the controls, walking the window's shown components. A control is a
// shown component taking clicks whose own shown children take none, smaller than an eighth of the
// window: a button, a knob, a slider, a field; not a list or a drawing, which are the body.
void collect (const juce::Component& c, const juce::Component& window, int& titleFoot, KeepClear& keepClear)
{
    bool childTakesClicks = false;
    for (auto* child : c.getChildren())
    {
        if (! child->isVisible() || child->getWidth() <= 0 || child->getHeight() <= 0)
            continue;
        const auto inWindow = window.getLocalArea (child, child->getLocalBounds());
        if (isHeadOrClose (*child))
            titleFoot = std::max (titleFoot, inWindow.getBottom());
        if (dynamic_cast<const GadgetCloseButton*> (child) != nullptr)
            keepClear.closeButtons.push_back (inWindow + window.getScreenPosition());
        collect (*child, window, titleFoot, keepClear);
        childTakesClicks = childTakesClicks || takesClicks (*child);
    }
    const auto area = (juce::int64) c.getWidth() * c.getHeight();
    if (&c != &window && takesClicks (c) && ! childTakesClicks && area * 8 < (juce::int64) window.getWidth() * window.getHeight())
        keepClear.controls.push_back (window.getLocalArea (&c, c.getLocalBounds()) + window.getScreenPosition());
}

juce::int64 overlap (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    const auto common = a.getIntersection (b);
    return (juce::int64) common.getWidth() * common.getHeight();
}

struct Other
{
    juce::Rectangle<int> bounds;
    KeepClear keepClear;
};

int countCovered (juce::Rectangle<int> place, const std::vector<juce::Rectangle<int>>& parts)
{
    return (int) std::count_if (parts.begin(), parts.end(), [place] (const auto& part) { return place.intersects (part); });
}

// What a place covers, in the order it counts: close buttons first, then title rows, then
// controls (a control half hidden is as lost as a whole one), then all.
using Cost = std::tuple<int, juce::int64, int, juce::int64, int>;

Cost costOf (juce::Rectangle<int> place, juce::Point<int> wanted, const std::vector<Other>& others)
{
    juce::int64 titles = 0, all = 0;
    int closeButtons = 0, controls = 0;
    for (const auto& other : others)
    {
        if (! place.intersects (other.bounds))
            continue;
        all += overlap (place, other.bounds);
        titles += overlap (place, other.keepClear.titleRow);
        closeButtons += countCovered (place, other.keepClear.closeButtons);
        controls += countCovered (place, other.keepClear.controls);
    }
    return { closeButtons, titles, controls, all, place.getPosition().getDistanceSquaredFrom (wanted) };
}

// The left edges (or top edges) worth trying: the wanted one, against the screen's sides, beside
// each other window, and cascaded: below each title row, or one step in from a window's side.
std::vector<int> edgesToTry (int wanted, int size, juce::Range<int> screen, const std::vector<juce::Range<int>>& others,
                             const std::vector<int>& cascades)
{
    std::vector<int> edges { wanted, screen.getStart(), screen.getEnd() - size };
    for (const auto& other : others)
    {
        edges.push_back (other.getEnd() + windowGap);
        edges.push_back (other.getStart() - windowGap - size);
    }
    edges.insert (edges.end(), cascades.begin(), cascades.end());
    return edges;
}
} // namespace

KeepClear keepClearOf (const juce::Component& window)
{
    int titleFoot = std::min (plainTitleRow, window.getHeight());
    KeepClear keepClear;
    collect (window, window, titleFoot, keepClear);
    keepClear.titleRow = window.getScreenBounds().withHeight (titleFoot);
    return keepClear;
}

std::vector<const juce::Component*> windowsToKeepClearOf (const juce::Component& window)
{
    std::vector<const juce::Component*> others;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        const auto* other = desktop.getComponent (i);
        if (other == nullptr || other == &window || ! other->isVisible() || gfx::isQuestion (*other) || comesAndGoes (*other))
            continue;
        others.push_back (other);
    }
    return others;
}

juce::Rectangle<int> placeAmong (juce::Rectangle<int> wanted, const std::vector<const juce::Component*>& windows,
                                 juce::Rectangle<int> screens)
{
    std::vector<Other> others;
    std::vector<juce::Range<int>> across, down;
    std::vector<int> cascadesAcross, cascadesDown;
    for (const auto* window : windows)
    {
        const Other other { window->getScreenBounds(), keepClearOf (*window) };
        across.push_back (other.bounds.getHorizontalRange());
        down.push_back (other.bounds.getVerticalRange());
        cascadesAcross.push_back (other.bounds.getX() + other.keepClear.titleRow.getHeight());
        cascadesDown.push_back (other.keepClear.titleRow.getBottom() + windowGap);
        others.push_back (other);
    }
    auto best = gfx::constrainToDisplays (wanted);
    auto bestCost = costOf (best, wanted.getPosition(), others);
    for (const auto x : edgesToTry (wanted.getX(), wanted.getWidth(), screens.getHorizontalRange(), across, cascadesAcross))
        for (const auto y : edgesToTry (wanted.getY(), wanted.getHeight(), screens.getVerticalRange(), down, cascadesDown))
        {
            const auto place = gfx::constrainToDisplays (wanted.withPosition (x, y));
            if (const auto cost = costOf (place, wanted.getPosition(), others); cost < bestCost)
                std::tie (best, bestCost) = std::tuple (place, cost);
        }
    return best;
}
} // namespace placement
