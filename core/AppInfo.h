#pragma once

#include <juce_core/juce_core.h>

/** The application's name, code, version and the maker's addresses. */
namespace appinfo
{
juce::String getAppName();
juce::String getAppCode();
juce::String getAppVersion();
juce::String getDisplayVersion();
juce::String getAppNameAndVersion();
void parseVersion (int& major, int& minor, int& patch);

juce::String getMakerDomain();
juce::String getMakerWebsiteUrl();
juce::String getSupportEmail();

/** The numbers of a version text "major.minor.patch" (missing parts read 0). */
void parseVersionText (const juce::String& version, int& major, int& minor, int& patch);
/** "major.minor.patch", or "major.minor" when patch is 0. */
juce::String displayVersionOf (const juce::String& version);
} // namespace appinfo
