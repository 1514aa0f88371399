#include "core/Product.h"

#include "core/IActionSender.h"
#include "core/HostPluginFiles.h"
#include "core/KitFolders.h"
#include "core/StateFiles.h"
#include "hostlink/Comm.h"
#include "hostlink/WebSocketAction.h"
#include "ui/Dialogs.h"
#include "ui/Gadget.h"
#include "ui/Gadget2.h"
#include "ui/GadgetDrawerViewPort.h"
#include "ui/Painters.h"
#include "ui/QuestionWindows.h"
#include "ui/StandardWindow.h"

#include <OvResources.h>

#include <tuple>
#include <utility>
#include <vector>

std::function<void (juce::var)> Product::whileAlive (std::function<void (juce::var)> callback)
{
    if (! callback)
        return {};
    // A reply may arrive after the product manager removed this product.
    juce::WeakReference<Product> self (this);
    return [self, callback = std::move (callback)] (juce::var reply)
    {
        if (self.get() != nullptr)
            callback (std::move (reply));
    };
}

void Product::sendAction (WebSocketAction& action, bool limited)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (kit == nullptr)
        return;
    // The sender copies the callback, so the caller's action keeps its own.
    auto own = std::exchange (action.callback, whileAlive (action.callback));
    kit->send (getProductName(), action, limited);
    action.callback = std::move (own);
}

void Product::sendActionLimited (WebSocketAction& action)
{
    sendAction (action, true);
}

void Product::connectRequest (std::function<void (juce::var)> callback)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (kit != nullptr)
        kit->connectRequest (whileAlive (std::move (callback)));
}

void Product::discardPendingReplies()
{
    if (comm != nullptr)
        comm->discardPendingReplies();
}

juce::File Product::getPreferencesFolder() const
{
    return utils::getKitFolder().getChildFile ("Preferences").getChildFile (getProductName());
}

juce::File Product::getOrCreatePreferencesFolder() const
{
    auto folder = getPreferencesFolder();
    folder.createDirectory();
    return folder;
}

utils::EmbeddedData Product::getLogoImage() const
{
    return { OvResources::defaultlogo_png, OvResources::defaultlogo_pngSize };
}

void Product::openInterface (juce::String payload)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (opening)
        return;

    const bool firstOpen = ! openedOnce;
    juce::Logger::writeToLog ("Opening product " + getProductCode() + (firstOpen ? " (first open)" : ""));
    opening = firstOpen;
    try
    {
        onOpenInterface (firstOpen, payload);
        // Only an opening that worked counts: after a failed one the next is a first one again.
        openedOnce = true;
    }
    catch (const std::exception& e)
    {
        juce::Logger::writeToLog ("Product " + getProductCode() + " failed to open: " + e.what());
    }
    opening = false;
}

juce::File Product::getTempFolder() const
{
    return utils::getKitTempFolder().getChildFile (getProductName());
}

juce::File Product::getPluginFile() const
{
    return utils::getProductPluginFile (getProductName());
}

bool Product::saveTempState (const juce::ValueTree& tree, const juce::String& fileName, bool ownerOnly) const
{
    return utils::saveStateFile (tree, getTempFolder().getChildFile (fileName), ownerOnly, getProductCode());
}

bool Product::loadTempState (juce::ValueTree& tree, const juce::String& fileName, const utils::TreeNames& unmarked) const
{
    return utils::loadStateFile (tree, getTempFolder().getChildFile (fileName), getProductCode(), unmarked);
}

bool Product::savePreferences (const juce::ValueTree& tree, const juce::String& fileName, bool ownerOnly) const
{
    return utils::saveStateFile (tree, getOrCreatePreferencesFolder().getChildFile (fileName), ownerOnly, getProductCode());
}

bool Product::loadPreferences (juce::ValueTree& tree, const juce::String& fileName, const utils::TreeNames& unmarked) const
{
    return utils::loadStateFile (tree, getOrCreatePreferencesFolder().getChildFile (fileName), getProductCode(), unmarked);
}

namespace
{
constexpr int windowGap = 8;

// Menus and tips are temporary windows that go at the next click. A panel's drawer is one too, but
// stays out beside its panel for as long as the user keeps it open.
bool comesAndGoes (const juce::Component& window)
{
    const auto* peer = window.getPeer();
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0
           && dynamic_cast<const GadgetDrawerViewPort*> (&window) == nullptr;
}

// The kit's windows a window being placed must not cover: shown ones, less the questions, which
// stay above the panels wherever they are, and the menus and tips.
std::vector<juce::Rectangle<int>> othersToKeepClearOf (const juce::Component& window)
{
    std::vector<juce::Rectangle<int>> others;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        const auto* other = desktop.getComponent (i);
        if (other == nullptr || other == &window || ! other->isVisible() || gfx::isQuestion (*other) || comesAndGoes (*other))
            continue;
        others.push_back (other->getScreenBounds());
    }
    return others;
}

juce::int64 coveredArea (juce::Rectangle<int> place, const std::vector<juce::Rectangle<int>>& others)
{
    juce::int64 area = 0;
    for (const auto& other : others)
    {
        const auto common = place.getIntersection (other);
        area += (juce::int64) common.getWidth() * common.getHeight();
    }
    return area;
}

// The left edges (or top edges) worth trying: the wanted one, beside each other window, and
// against the screen's sides.
std::vector<int> edgesToTry (int wanted, int size, const std::vector<juce::Range<int>>& others, juce::Range<int> screen)
{
    std::vector<int> edges { wanted, screen.getStart(), screen.getEnd() - size };
    for (const auto& other : others)
    {
        edges.push_back (other.getEnd() + windowGap);
        edges.push_back (other.getStart() - windowGap - size);
    }
    return edges;
}

// The place on the screens nearest the wanted one that covers none of the others; where every
// place covers some, the one covering least. A handful of windows make a small grid of tries.
juce::Rectangle<int> placeClearOf (juce::Rectangle<int> wanted, const std::vector<juce::Rectangle<int>>& others)
{
    const auto screens = gfx::getDisplaysArea();
    std::vector<juce::Range<int>> across, down;
    for (const auto& other : others)
    {
        across.push_back (other.getHorizontalRange());
        down.push_back (other.getVerticalRange());
    }
    auto best = wanted;
    auto bestCover = coveredArea (wanted, others);
    auto bestDistance = 0;
    for (const auto x : edgesToTry (wanted.getX(), wanted.getWidth(), across, screens.getHorizontalRange()))
        for (const auto y : edgesToTry (wanted.getY(), wanted.getHeight(), down, screens.getVerticalRange()))
        {
            const auto place = gfx::constrainToDisplays (wanted.withPosition (x, y));
            const auto cover = coveredArea (place, others);
            const auto distance = place.getPosition().getDistanceSquaredFrom (wanted.getPosition());
            if (cover < bestCover || (cover == bestCover && distance < bestDistance))
                std::tie (best, bestCover, bestDistance) = std::tuple (place, cover, distance);
        }
    return best;
}

void placeWindow (juce::Component& window, const juce::ValueTree& state)
{
    // A place saved on a larger or another screen is brought onto one the user has now; without
    // one the window is centred. Either way it then moves clear of the windows already open.
    if (state.hasProperty (GadgetState::x) && state.hasProperty (GadgetState::y))
        window.setTopLeftPosition (state[GadgetState::x], state[GadgetState::y]);
    else
        window.centreWithSize (window.getWidth(), window.getHeight());
    const auto wanted = gfx::constrainToDisplays (window.getBounds());
    window.setTopLeftPosition (placeClearOf (wanted, othersToKeepClearOf (window)).getPosition());
}

void showOnDesktop (juce::Component& window, const juce::String& title)
{
    window.setName (title); // the window system's title of the panel
    window.addToDesktop (0);
    window.setAlwaysOnTop (true);
    window.toFront (true);
    window.setVisible (true);
    gfx::raiseQuestions();
}
} // namespace

void Product::showGadget (Gadget2* gadget, juce::ValueTree state)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (gadget == nullptr)
        return;
    if (state.getProperty (GadgetState::maximized, false))
        gadget->maximise();
    else
        placeWindow (*gadget, state);
    showOnDesktop (*gadget, getDisplayName());
}

void Product::showFixedGadget (Gadget* gadget, juce::ValueTree state)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (gadget == nullptr)
        return;
    placeWindow (*gadget, state);
    showOnDesktop (*gadget, getDisplayName());
}

void Product::showStandardWindow (StandardWindow* window, juce::ValueTree state)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (window == nullptr)
        return;
    placeWindow (*window, state);
    window->setState (state);
    showOnDesktop (*window, getDisplayName());
}

void Product::tellUser (const juce::String& text, juce::Component* parent) const
{
    gfx::showMessageFrom (getDisplayName(), text, parent);
}

void Product::requestRemoval()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (removeRequest)
        removeRequest();
}
