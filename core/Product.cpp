/*
 * Gives a kit panel its link to the kit, its files and its way onto the screen. Outgoing requests
 * go through the kit with their callbacks wrapped, so a reply reaches the product only while it
 * still exists. State files are kept in folders named after the product. Opening hands over to
 * onOpenInterface, and the show methods place a window first and put it on the desktop afterwards.
 * Sending, opening and showing belong on the message thread.
 */
#include "core/Product.h"

#include "core/IActionSender.h"
#include "core/HostPluginFiles.h"
#include "core/KitFolders.h"
#include "core/PanelPlacement.h"
#include "core/StateFiles.h"
#include "hostlink/Comm.h"
#include "hostlink/WebSocketAction.h"
#include "ui/Dialogs.h"
#include "ui/Gadget.h"
#include "ui/Gadget2.h"
#include "ui/Painters.h"
#include "ui/QuestionWindows.h"
#include "ui/StandardWindow.h"

#include <OvResources.h>

#include <utility>
#include <vector>

// An empty callback stays empty instead of becoming a wrapper, so whoever receives it can still
// tell that no reply is wanted.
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
    // Put back so that sending the same action again wraps the caller's callback once more, not
    // the wrapper of the previous send.
    action.callback = std::move (own);
}

void Product::sendActionLimited (WebSocketAction& action)
{
    sendAction (action, true);
}

// Without a kit the callback is dropped uncalled, so a caller must not wait for it.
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

// Used for loading as well as saving, so even a first read of preferences leaves the folder
// behind; getPreferencesFolder only names the path.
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
    // Only a first opening blocks calls that arrive while onOpenInterface is still running, and
    // the payload of such a call is dropped. Later openings leave the flag false, so a nested one
    // goes through.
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

// Unlike savePreferences, this does not create the folder before handing the path on.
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
// The window must have its final size by now, as centring and the search for a free place both use
// it. A state with only one of x and y counts as having no place.
void placeWindow (juce::Component& window, const juce::ValueTree& state)
{
    // A place saved on a larger or another screen is brought onto one the user has now; without
    // one the window is centred. Either way it then moves clear of the windows already open.
    if (state.hasProperty (GadgetState::x) && state.hasProperty (GadgetState::y))
        window.setTopLeftPosition (state[GadgetState::x], state[GadgetState::y]);
    else
        window.centreWithSize (window.getWidth(), window.getHeight());
    const auto wanted = gfx::constrainToDisplays (window.getBounds());
    // A window 300 wide wanted at x 100, over one spanning 50 to 450, is also tried at 458, just
    // past that one's right edge with a gap of 8. Only the position is taken over, so the size
    // stays.
    const auto place = placement::placeAmong (wanted, placement::windowsToKeepClearOf (window), gfx::getDisplaysArea());
    window.setTopLeftPosition (place.getPosition());
}

void showOnDesktop (juce::Component& window, const juce::String& title)
{
    window.setName (title); // the window system's title of the panel
    // No style flags: the window gets no native title bar or border, so the panel draws its own.
    window.addToDesktop (0);
    window.setAlwaysOnTop (true);
    window.toFront (true);
    window.setVisible (true);
    // Has to come last: the panel was just brought to the front as an always-on-top window and
    // could otherwise cover an open question.
    gfx::raiseQuestions();
}
} // namespace

// A maximised gadget skips placement, so its saved position and the windows already open play no
// part. The pointer is not kept here; ownership stays with the caller.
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
    // Comes after placing, so any bounds the window restores from the state itself win over the
    // place found above.
    window->setState (state);
    showOnDesktop (*window, getDisplayName());
}

void Product::tellUser (const juce::String& text, juce::Component* parent) const
{
    gfx::showMessageFrom (getDisplayName(), text, parent);
}

// The product does not delete itself but leaves that to the handler; with none set, the call does
// nothing.
void Product::requestRemoval()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (removeRequest)
        removeRequest();
}
