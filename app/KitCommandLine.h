#pragma once

#include <juce_core/juce_core.h>

/** The kit's command line: options are whole tokens, compared exactly, anywhere on the line;
    the first occurrence counts. */
class KitCommandLine
{
public:
    explicit KitCommandLine (const juce::String& commandLine);

    /** Splits at spaces, tabs, CRs and LFs; a stretch in double quotes stays in its token,
        quotes included. */
    static juce::StringArray tokenise (const juce::String& commandLine);

    bool has (const juce::String& option) const;

    /** The token after the first "--open-product" with its quotes and surrounding white space
        removed; empty when the option is missing or last. */
    juce::String getProductCode() const;

    /** The token after the first occurrence of the option, unquoted and trimmed as above. */
    juce::String getValueOf (const juce::String& option) const;

private:
    juce::StringArray tokens;
};
