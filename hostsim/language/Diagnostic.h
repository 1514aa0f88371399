#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** A finding about a plug-in text: a syntax error, or (in strict mode) reliance on a rule of the
    host that is not verified. `rule` is a short stable key tests can match. */
struct Diagnostic
{
    int line = 0;
    juce::String rule;
    juce::String message;

    juce::String describe() const { return "line " + juce::String (line) + ": " + message + " [" + rule + "]"; }
};
} // namespace hostsim
