#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Thrown by StopPlugin and ExitPlugin to end the whole run; the host catches it at the edge. */
struct RunStop
{
    juce::String message; // shown by StopPlugin; empty for ExitPlugin
    bool byStopPlugin = false;
};
} // namespace hostsim
