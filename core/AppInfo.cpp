/*
 * Turns the build's OV_APP_ macros into strings and splits version text into numbers; parseVersion
 * and the display version share parseVersionText, so both read a version the same way.
 */
#include "core/AppInfo.h"

namespace appinfo
{
juce::String getAppName() { return OV_APP_NAME; }
juce::String getAppCode() { return OV_APP_CODE; }
juce::String getAppVersion() { return OV_APP_VERSION; }
juce::String getDisplayVersion() { return displayVersionOf (getAppVersion()); }
juce::String getAppNameAndVersion() { return getAppName() + " " + getDisplayVersion(); }

void parseVersion (int& major, int& minor, int& patch)
{
    parseVersionText (getAppVersion(), major, minor, patch);
}

juce::String getMakerDomain() { return "orvanta.example"; }
juce::String getMakerWebsiteUrl() { return "https://www.orvanta.example"; }
juce::String getSupportEmail() { return "support@orvanta.example"; }

void parseVersionText (const juce::String& version, int& major, int& minor, int& patch)
{
    // "1.4.2" gives 1, then rest "4.2" gives 4 and 2. With no dot, rest is empty, so "3" reads 3,
    // 0, 0.
    major = version.upToFirstOccurrenceOf (".", false, false).getIntValue();
    const auto rest = version.fromFirstOccurrenceOf (".", false, false);
    minor = rest.upToFirstOccurrenceOf (".", false, false).getIntValue();
    const auto patchText = rest.fromFirstOccurrenceOf (".", false, false);
    patch = patchText.isNotEmpty() ? patchText.getIntValue() : 0;
}

juce::String displayVersionOf (const juce::String& version)
{
    int major = 0, minor = 0, patch = 0;
    parseVersionText (version, major, minor, patch);
    auto text = juce::String (major) + "." + juce::String (minor);
    // "2.1.0" shows as "2.1" and "2.1.3" in full; text after the patch number is dropped.
    return patch != 0 ? text + "." + juce::String (patch) : text;
}
} // namespace appinfo
