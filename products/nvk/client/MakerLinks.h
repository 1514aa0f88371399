#pragma once

#include <juce_core/juce_core.h>

namespace nvk
{
/** True for a link that may be opened in the browser: an https address on the maker's own site
    (its domain or a subdomain), with no user part, an optional numeric port, and no white space,
    control or shell characters. Links come from service replies, so nothing else is trusted. */
bool isMakerSiteLink (const juce::String& url);
} // namespace nvk
