/*
 * Owns the assistant's long-lived parts and its window. State and preferences are loaded first,
 * then the account client and the chat controller are built on them. The window comes and goes:
 * opening it creates and wires it, closing it saves the state and deletes it, while the controller
 * and the client live on until the product is destroyed.
 */
#include "products/nvk/Nuvik.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "ui/MouseRelease.h"
#include "ui/QuestionWindows.h"

#include <OvResources.h>

namespace nvk
{
static const StaticProductRegistration<Nuvik> registration;

Nuvik::Nuvik()
    : state (loadState (*this)), preferences (loadPreferencesFile (*this)),
      accountClient (std::make_unique<AccountClient> (state, preferences, [this] { savePreferencesFile(); }))
{
    // The controller reaches the host only through this function, and it holds a reference to the
    // account client, so the client has to exist before it.
    auto post = [this] (WebSocketAction& action) { sendAction (action, false); };
    controller = std::make_unique<ChatController> (state, preferences, *accountClient, post,
                                                   getPreferencesFolder().getChildFile (TurnLog::fileName));
}

Nuvik::~Nuvik()
{
    // Users go before what they use: the window and the controller were both handed the account
    // client, so it is destroyed last.
    gadget.reset();
    saveTempState (state.getTree(), "Nuvik.xml", true);
    controller.reset();
    accountClient.reset();
}

State Nuvik::loadState (const Nuvik& product)
{
    // Runs inside the constructor's initialiser list, before the members exist, which is why it is
    // static and takes the product just for the inherited loading call.
    auto loaded = State().getTree();
    product.loadTempState (loaded, "Nuvik.xml");
    return State::fromLoaded (loaded);
}

Preferences Nuvik::loadPreferencesFile (const Nuvik& product)
{
    auto loaded = Preferences().getTree();
    product.loadPreferences (loaded, Preferences::fileName);
    return Preferences (loaded);
}

juce::String Nuvik::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Nuvik_plg_gz, OvResources::OV_Nuvik_plg_gzSize });
}

bool Nuvik::savePreferencesFile() const
{
    return savePreferences (preferences.getTree(), Preferences::fileName, true);
}

void Nuvik::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Nuvik::createAndShowGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (gadget != nullptr)
    {
        gadget->toFront (true);
        gfx::raiseQuestions();
        return;
    }
    gadget = std::make_unique<NvkGadget> (state, preferences, *accountClient);
    // The callbacks are set before the window is shown, so no click can meet an empty one.
    wireGadget (*gadget);
    showStandardWindow (gadget.get(), state.getTree());
    controller->promptSignInIfNeeded();
    accountClient->fetchAccount();
}

void Nuvik::wireGadget (NvkGadget& window)
{
    // The deferred call may run after the product is gone, so the raw pointer is used only once
    // the weak reference has been checked.
    window.onClose = [product = juce::WeakReference<Product> (this), this]
    {
        // The close button is the window's own child: delete the window after its click is over.
        gfx::callAfterMouseRelease ([product, this]
        {
            if (product != nullptr)
                closeGadget();
        });
    };
    // These callbacks can capture a plain pointer because the window holding them is owned by the
    // product and destroyed first.
    window.onSend = [this] (juce::String text) { controller->send (text); };
    window.onExecute = [this] { controller->confirmProposal(); };
    window.onCancel = [this] { controller->cancelProposal(); };
    window.onUndo = [this] { controller->undo(); };
    window.onClear = [this] { controller->clearConversation(); };
    window.onPreferencesChanged = [this] { savePreferencesFile(); };
    window.getFeedbackDraft = [this] { return controller->lastTurnDraft(); };
    window.submitFeedback = [this] (FeedbackDraft draft, juce::String expected, bool details, bool anonymous,
                                    ChatController::FeedbackDone done)
    { controller->submitFeedback (draft, expected, details, anonymous, std::move (done)); };
}

void Nuvik::closeGadget()
{
    // The state holds the conversation and the account's e-mail: its owner alone reads it.
    saveTempState (state.getTree(), "Nuvik.xml", true);
    gadget.reset();
}
} // namespace nvk
