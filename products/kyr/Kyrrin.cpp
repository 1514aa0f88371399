/*
 * Runs the life of the scan-list window and carries out its pending moves through the catalog.
 * Opening loads the catalog, builds the window and wires its buttons; Apply checks the host first,
 * then runs the restore pass before the blacklist pass and tells the window which moves to forget.
 * Exits and dialog answers wait for the mouse release, and hold a weak pointer to alive so that
 * they do nothing once this object is gone.
 */
#include "products/kyr/Kyrrin.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "products/kyr/EnginePaths.h"
#include "platform/UrlLauncher.h"
#include "ui/Dialogs.h"
#include "ui/MouseRelease.h"
#include "ui/QuestionWindows.h"

#include <OvResources.h>

namespace kyr
{
static const StaticProductRegistration<Kyrrin> registration;

Kyrrin::Kyrrin() : Kyrrin (findEngineFolder()) {}

Kyrrin::Kyrrin (juce::File engineFolder) : catalog (std::move (engineFolder))
{
    loadTempState (state, "Kyrrin.xml");
}

Kyrrin::~Kyrrin()
{
    *alive = false;
    // The dialogs go first because they were opened over the window, and the window goes before
    // the catalog it points to.
    closeHostDialog.reset();
    confirmExitDialog.reset();
    gadget.reset();
}

juce::String Kyrrin::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Kyrrin_plg_gz, OvResources::OV_Kyrrin_plg_gzSize });
}

utils::EmbeddedData Kyrrin::getLogoImage() const
{
    return { OvResources::kyrrinlogo_png, OvResources::kyrrinlogo_pngSize };
}

utils::EmbeddedData Kyrrin::shortcutIcon()
{
    return { OvResources::kyrrinshortcut_png, OvResources::kyrrinshortcut_pngSize };
}

void Kyrrin::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Kyrrin::createAndShowGadget()
{
    // A second trigger must not throw away what the user has lined up in the open window.
    if (gadget != nullptr)
    {
        gadget->setVisible (true);
        gadget->toFront (true);
        gfx::raiseQuestions();
        return;
    }
    // Loaded before the window is built, since its constructor already fills the lists from the
    // catalog.
    catalog.load();
    gadget = std::make_unique<KyrGadget> (State (state), catalog);
    // An exit deletes the window, so it waits for the release of the button that asked for it:
    // "Cancel and Exit" fires on the press.
    auto exitLater = [this, weak = std::weak_ptr<bool> (alive)]
    {
        gfx::callAfterMouseRelease ([this, weak]
        {
            if (! weak.expired())
                onExitRequested();
        });
    };
    // Closing the window and pressing the exit button take the same path, so both ask before
    // pending moves are lost.
    gadget->onClose = exitLater;
    gadget->onExit = exitLater;
    gadget->onApply = [this] { onApplyRequested(); };
    gadget->onOpenFolder = [this] { openEngineFolder(); };
    showGadget (gadget.get(), state);
}

void Kyrrin::closeGadget()
{
    // Emptying the slots also stops a dialog answer still waiting for the mouse release, which
    // finds its dialog gone.
    closeHostDialog.reset();
    confirmExitDialog.reset();
    if (gadget != nullptr)
    {
        saveTempState (state, "Kyrrin.xml");
        gadget.reset();
    }
    requestRemoval();
}

void Kyrrin::openEngineFolder()
{
    const auto folder = catalog.getEngineFolder();
    juce::String status = "PlogueEngine folder not found.";
    if (folder.isDirectory())
        status = platform::UrlLauncher::openPath (folder.getFullPathName()) ? "Opened PlogueEngine folder in Explorer/Finder."
                                                                             : "Could not open the PlogueEngine folder.";
    if (gadget != nullptr)
        gadget->showStatus (status);
}

void Kyrrin::onApplyRequested()
{
    if (gadget == nullptr)
        return;
    // Tested before the host, so an Apply with nothing to do never asks the user to close
    // Sibelius.
    if (! gadget->hasPendingChanges())
        gadget->showNothingPending();
    else if (const auto host = catalog.checkHost(); host == platform::ProcessPresence::running)
        showRequestCloseSibeliusDialog();
    else if (host == platform::ProcessPresence::unknown)
        reportOutcome ("Could not tell whether Sibelius is running, so nothing was changed.",
                  { "Could not tell whether Sibelius is running, so nothing was changed. Please close Sibelius and try again." });
    else
        applyPendingChanges();
}

void Kyrrin::applyPendingChanges()
{
    // Checked again because the close-host dialog can call this well after the Apply click.
    if (gadget == nullptr)
        return;
    const auto restoreIds = gadget->getPendingRestore(), blacklistIds = gadget->getPendingBlacklist();
    if (restoreIds.isEmpty() && blacklistIds.isEmpty())
    {
        gadget->showNothingPending();
        return;
    }
    juce::StringArray texts, problems;
    // An empty set counts as done, so an Apply with only blacklist moves gets past the
    // restoresDone test below.
    bool restoresDone = restoreIds.isEmpty(), blacklistsDone = blacklistIds.isEmpty();
    // A refused pass changed nothing, so its pending changes stay for the next Apply.
    auto run = [&] (bool (PloguePluginCatalogMgr::*pass) (const juce::StringArray&), const juce::StringArray& ids)
    {
        (catalog.*pass) (ids);
        texts.add (catalog.getStatusText());
        problems.addArray (catalog.getErrors());
        return ! catalog.wasRefused();
    };
    if (! restoreIds.isEmpty())
        restoresDone = run (&PloguePluginCatalogMgr::restore, restoreIds);
    // A refused restore holds back the blacklist pass too: with two restores and three
    // blacklistings pending, both flags stay false and all five moves remain.
    if (! blacklistIds.isEmpty() && restoresDone)
        blacklistsDone = run (&PloguePluginCatalogMgr::applyBlacklist, blacklistIds);
    gadget->settlePending (restoresDone, blacklistsDone);
    reportOutcome (texts.joinIntoString (" | "), problems);
}

void Kyrrin::reportOutcome (const juce::String& status, const juce::StringArray& details)
{
    if (gadget != nullptr)
        gadget->showStatus (status);
    if (! details.isEmpty())
        tellUser (status + "\n\n" + details.joinIntoString ("\n"), gadget.get());
}

template <typename Dialog>
void Kyrrin::showDialog (std::unique_ptr<Dialog>& slot, std::function<void()> confirmed)
{
    // Assigning deletes a dialog still in the slot, so each slot holds one at most.
    slot = std::make_unique<Dialog>();
    auto* dialog = slot.get();
    // The dialog is deleted once its button, which fires on the press, has been released.
    auto later = [&slot, dialog, weak = std::weak_ptr<bool> (alive)] (std::function<void()> then)
    {
        gfx::callAfterMouseRelease ([&slot, dialog, weak, then]
        {
            // The weak pointer comes first: slot refers to a member of this object and may be read
            // only while that exists. The second test drops an answer whose dialog was already
            // closed or replaced.
            if (weak.expired() || slot.get() != dialog)
                return;
            // Emptied before the action runs, so the dialog is gone when changes are applied or
            // the window closes. The action is this callback's own copy and survives the dialog
            // that held the first one.
            slot.reset();
            if (then)
                then();
        });
    };
    // A null action only closes the dialog; the window and its pending moves stay as they were.
    dialog->onCancel = [later] { later (nullptr); };
    dialog->onConfirm = [later, confirmed] { later (confirmed); };
    dialog->centreWithSize (480, 200);
    gfx::openQuestion (*dialog, gadget.get());
}

void Kyrrin::showRequestCloseSibeliusDialog()
{
    showDialog (closeHostDialog, [this] { applyPendingChanges(); });
    // Try Again does nothing while the host still runs (or may run): the dialog stays.
    auto confirm = closeHostDialog->onConfirm;
    // Wraps the handler that showDialog set, so it was copied first. Each press asks for the
    // host's presence afresh.
    closeHostDialog->onConfirm = [this, confirm]
    {
        if (catalog.checkHost() == platform::ProcessPresence::absent)
            confirm();
    };
}

void Kyrrin::onExitRequested()
{
    // The request arrives after the mouse release, when the window may already have been closed.
    if (gadget == nullptr)
        return;
    if (gadget->hasPendingChanges())
        showConfirmExitDialog();
    else
        closeGadget();
}

void Kyrrin::showConfirmExitDialog()
{
    showDialog (confirmExitDialog, [this] { closeGadget(); });
}
} // namespace kyr
