/*
 * Reads and writes the assistant's settings as named properties of one juce::ValueTree, with the
 * keys kept together at the top. Each getter looks its property up afresh, so a value set through
 * one copy is seen through the others that share the tree. The setters pass no UndoManager, so a
 * changed preference is never an undo step.
 */
#include "products/nvk/client/Preferences.h"

#include "core/NamedIdentifier.h"

namespace nvk
{
constexpr utils::NamedIdentifier<"NVK_PREFERENCES"> preferencesType {};
constexpr utils::NamedIdentifier<"deviceToken"> preferencesTokenKey {};
constexpr utils::NamedIdentifier<"accountEmail"> preferencesEmailKey {};
constexpr utils::NamedIdentifier<"warnedPeriodEnd"> preferencesWarnedKey {};
constexpr utils::NamedIdentifier<"confirmBeforeExecute"> preferencesConfirmKey {};
constexpr utils::NamedIdentifier<"logUsage"> preferencesLogKey {};

Preferences::Preferences() : tree (preferencesType) {}

// An invalid tree has no type, so it fails the test too and is replaced; the object then shares
// nothing with what the caller passed.
Preferences::Preferences (juce::ValueTree wrapped)
    : tree (wrapped.hasType (preferencesType) ? wrapped : juce::ValueTree (preferencesType))
{
}

// A property that was never set reads as an empty string, so callers cannot tell it from one set
// to empty.
juce::String Preferences::getDeviceToken() const { return tree[preferencesTokenKey].toString(); }
void Preferences::setDeviceToken (const juce::String& token) { tree.setProperty (preferencesTokenKey, token, nullptr); }
juce::String Preferences::getAccountEmail() const { return tree[preferencesEmailKey].toString(); }
void Preferences::setAccountEmail (const juce::String& email) { tree.setProperty (preferencesEmailKey, email, nullptr); }
juce::String Preferences::getWarnedPeriodEnd() const { return tree[preferencesWarnedKey].toString(); }
void Preferences::setWarnedPeriodEnd (const juce::String& key) { tree.setProperty (preferencesWarnedKey, key, nullptr); }
bool Preferences::getConfirmBeforeExecute() const { return tree.getProperty (preferencesConfirmKey, true); }
void Preferences::setConfirmBeforeExecute (bool confirm) { tree.setProperty (preferencesConfirmKey, confirm, nullptr); }
bool Preferences::getLogUsage() const { return tree.getProperty (preferencesLogKey, true); }
void Preferences::setLogUsage (bool log) { tree.setProperty (preferencesLogKey, log, nullptr); }
} // namespace nvk

#include "core/NamedIdentifier.h"
