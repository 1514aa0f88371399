#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

namespace aisim
{
/** Accounts and device tokens, in memory. Each e-mail address gets its own copy of the script's
    account block at its first sign-in; chat steps are paid from it. */
class AccountBook
{
public:
    /** Issues a new live token for the address, creating its account from the template. */
    juce::String signIn (const juce::String& email, const juce::var& accountTemplate);
    /** The account's address for a live token. */
    std::optional<juce::String> emailFor (const juce::String& token) const;
    void revoke (const juce::String& token);

    /** Takes cost credits; false (and nothing taken) when the account has fewer left. */
    bool charge (const juce::String& email, int cost, int stepCost);
    /** The account block ("nvk"), with "lastCost" when given. */
    juce::var block (const juce::String& email, std::optional<int> lastCost = {}) const;

private:
    static void take (juce::DynamicObject& account, const char* balance, int& remaining);

    std::map<juce::String, juce::var> accounts;
    std::map<juce::String, juce::String> tokens;
    juce::Random tokenSource { 0x0a15c0de };
};
} // namespace aisim
