#include "products/nvk/client/Preferences.h"

namespace nvk
{
static const juce::Identifier preferencesType ("NVK_PREFERENCES");
static const juce::Identifier preferencesTokenKey ("deviceToken");
static const juce::Identifier preferencesEmailKey ("accountEmail");
static const juce::Identifier preferencesWarnedKey ("warnedPeriodEnd");
static const juce::Identifier preferencesConfirmKey ("confirmBeforeExecute");
static const juce::Identifier preferencesLogKey ("logUsage");

Preferences::Preferences() : tree (preferencesType) {}

Preferences::Preferences (juce::ValueTree wrapped)
    : tree (wrapped.hasType (preferencesType) ? wrapped : juce::ValueTree (preferencesType))
{
}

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
