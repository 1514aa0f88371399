#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Where the evidence for each attested member is written down: a section of the host-language
    evidence note (`../shared/host-language.md`), which names the public plug-ins that use it, or a
    public plug-in written for the host that uses it. A member with no entry here has no evidence
    and is registered as assumed. */
struct AttestedSources
{
    /** The citation for a qualified member name ("3.4 Bar"); empty when there is none. */
    static juce::String citationFor (const juce::String& qualifiedName);
    /** What a row's note carries to cite it: "seen: host-language 3.4 Bar", or "seen: public
        plug-in ..." for a form a public plug-in written for the host uses. */
    static juce::String cite (const juce::String& citation)
    {
        return citation.startsWith ("public plug-in") ? "seen: " + citation : "seen: host-language " + citation;
    }
    /** Where the evidence shows a property written, cited as a row's note carries it; empty when it
        shows the property read only. */
    static juce::String writeCitationFor (const juce::String& qualifiedName);
};
} // namespace hostsim
