/*
 * Reads and writes the account snapshot as properties of one child node of the state tree.
 * Wrappers for the same state share that node, so a value set through one shows at once in the
 * others. The getters supply a default while a property is absent, and the block setters turn a
 * service reply into plain numbers and texts before storing them. Writes pass no undo manager, so
 * they never become undo steps.
 */
#include "products/nvk/client/AccountStatus.h"

#include "products/music/VarToInt.h"

namespace nvk
{
AccountStatus::AccountStatus (juce::ValueTree wrapped) : tree (wrapped) {}

AccountStatus getAccountStatus (State state)
{
    return AccountStatus (state.getTree().getOrCreateChildWithName ("ACCOUNT_STATUS", nullptr));
}

bool AccountStatus::isSignedIn() const { return tree.getProperty ("signedIn", false); }
juce::String AccountStatus::getEmail() const { return tree["email"].toString(); }
bool AccountStatus::isKnown() const { return tree.getProperty ("known", false); }
juce::String AccountStatus::getPlan() const { return tree.getProperty ("plan", "none").toString(); }
int AccountStatus::getCreditsLeft() const { return getNumber ("creditsLeft"); }
int AccountStatus::getMonthlyAllowance() const { return getNumber ("monthlyAllowance"); }
int AccountStatus::getMonthlyBalance() const { return getNumber ("monthlyBalance"); }
int AccountStatus::getTopupBalance() const { return getNumber ("topupBalance"); }
int AccountStatus::getTrialBalance() const { return getNumber ("trialBalance"); }
int AccountStatus::getEstRequestsLeft() const { return getNumber ("estRequestsLeft"); }
juce::String AccountStatus::getPeriodEndsAt() const { return tree["periodEndsAt"].toString(); }
juce::String AccountStatus::getLink (const juce::Identifier& key) const { return tree[key].toString(); }

// Shared by the number getters. The tree does not fix a property's type, so the value is converted
// on reading as well as on writing.
int AccountStatus::getNumber (const char* key) const
{
    return music::varToInt (tree.getProperty (key, 0));
}

void AccountStatus::setSignedIn (bool signedIn) { tree.setProperty ("signedIn", signedIn, nullptr); }
void AccountStatus::setEmail (const juce::String& email) { tree.setProperty ("email", email, nullptr); }
void AccountStatus::setKnown (bool known) { tree.setProperty ("known", known, nullptr); }

void AccountStatus::setFromAccountBlock (const juce::var& block)
{
    tree.setProperty ("plan", block["plan"].toString(), nullptr);
    for (const auto* key : { "creditsLeft", "monthlyAllowance", "monthlyBalance", "topupBalance", "trialBalance", "estRequestsLeft" })
        tree.setProperty (key, music::varToInt (block[key]), nullptr);
    // Without the type check, a number such as 1700000000 would be stored as the text "1700000000"
    // and pass for a date.
    const auto periodEnd = block["periodEndsAt"];
    tree.setProperty ("periodEndsAt", periodEnd.isString() ? periodEnd.toString() : juce::String(), nullptr);
}

// Rewrites all four links together, so a block without "topup" clears the topupUrl of an earlier
// reply.
void AccountStatus::setFromLinksBlock (const juce::var& block)
{
    tree.setProperty ("upgradeUrl", block["upgrade"].toString(), nullptr);
    tree.setProperty ("topupUrl", block["topup"].toString(), nullptr);
    tree.setProperty ("manageUrl", block["manage"].toString(), nullptr);
    tree.setProperty ("downloadUrl", block["download"].toString(), nullptr);
}
} // namespace nvk
