/*
 * Keeps accounts and sign-in tokens in two maps: a token leads to an e-mail address, and the
 * address to a JSON account block. The first sign-in of an address clones the template, so later
 * charges touch that one account. A charge compares the cost with the total first, then spreads it
 * over three balances in an order set by the plan. Callers receive clones of the block.
 */
#include "aisim/AccountBook.h"

#include <array>

namespace aisim
{
juce::String AccountBook::signIn (const juce::String& email, const juce::var& accountTemplate)
{
    if (accounts.find (email) == accounts.end())
        accounts[email] = accountTemplate.clone();
    juce::String token ("tok_");
    // Each value is padded to 8 hex digits, so a token is "tok_" plus 32 digits. The generator has
    // a fixed seed: a new book issues the same tokens in the same order.
    for (int i = 0; i < 4; ++i)
        token << juce::String::toHexString (tokenSource.nextInt()).paddedLeft ('0', 8);
    tokens[token] = email;
    return token;
}

std::optional<juce::String> AccountBook::emailFor (const juce::String& token) const
{
    auto it = tokens.find (token);
    if (it == tokens.end())
        return std::nullopt;
    return it->second;
}

void AccountBook::revoke (const juce::String& token)
{
    tokens.erase (token);
}

void AccountBook::take (juce::DynamicObject& account, const char* balance, int& remaining)
{
    const int have = account.getProperty (balance);
    // A negative balance counts as 0. With 30 held and 50 remaining, 30 are taken here and 20 are
    // left for the next balance.
    const int used = juce::jmin (juce::jmax (have, 0), remaining);
    if (account.hasProperty (balance))
        account.setProperty (balance, have - used);
    remaining -= used;
}

bool AccountBook::charge (const juce::String& email, int cost, int stepCost)
{
    auto* account = accounts[email].getDynamicObject();
    if (account == nullptr)
        return false;
    const int left = account->getProperty ("creditsLeft");
    // Nothing has been changed yet, so a refusal leaves the balances as they were.
    if (cost > left)
        return false;
    int remaining = cost;
    static constexpr std::array<const char*, 3> trialFirst { "trialBalance", "monthlyBalance", "topupBalance" };
    static constexpr std::array<const char*, 3> monthlyFirst { "monthlyBalance", "topupBalance", "trialBalance" };
    const bool trial = account->getProperty ("plan").toString() == "trial";
    for (auto* balance : trial ? trialFirst : monthlyFirst)
        take (*account, balance, remaining);
    account->setProperty ("creditsLeft", left - cost);
    // Whole steps only: 95 credits at 10 a step give 9. Without a positive step cost there is
    // nothing to divide by, so the credits themselves are stored.
    account->setProperty ("estRequestsLeft", stepCost > 0 ? (left - cost) / stepCost : left - cost);
    return true;
}

juce::var AccountBook::block (const juce::String& email, std::optional<int> lastCost) const
{
    auto it = accounts.find (email);
    if (it == accounts.end())
        return {};
    auto copy = it->second.clone();
    // Set on the clone, so "lastCost" appears in this reply but does not stay in the account.
    if (lastCost)
        copy.getDynamicObject()->setProperty ("lastCost", *lastCost);
    return copy;
}
} // namespace aisim
