#pragma once

#include "products/nvk/client/State.h"

namespace nvk
{
/** The last account snapshot of the AI service: the "ACCOUNT_STATUS" child of the state tree.
    Missing numbers read 0 and a missing plan "none". A value wrapper sharing the one tree. */
class AccountStatus
{
public:
    explicit AccountStatus (juce::ValueTree tree);

    bool isSignedIn() const;
    juce::String getEmail() const;
    bool isKnown() const;
    juce::String getPlan() const;
    int getCreditsLeft() const;
    int getMonthlyAllowance() const;
    int getMonthlyBalance() const;
    int getTopupBalance() const;
    int getTrialBalance() const;
    int getEstRequestsLeft() const;
    juce::String getPeriodEndsAt() const;
    /** A link of the links block: "upgradeUrl", "topupUrl", "manageUrl" or "downloadUrl". */
    juce::String getLink (const juce::Identifier& key) const;

    void setSignedIn (bool signedIn);
    void setEmail (const juce::String& email);
    void setKnown (bool known);
    /** Copies the account block's members (missing numbers give 0, a period end that is not a
        text gives empty). */
    void setFromAccountBlock (const juce::var& block);
    /** Copies the links block's "upgrade", "topup", "manage" and "download". */
    void setFromLinksBlock (const juce::var& block);

    juce::ValueTree getTree() const { return tree; }

private:
    int getNumber (const char* key) const;

    juce::ValueTree tree;
};

/** The snapshot of the state, its child created when missing. */
AccountStatus getAccountStatus (State state);
} // namespace nvk
