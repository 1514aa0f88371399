#pragma once

#include <juce_core/juce_core.h>

/** Crash reports without a debugger: the stand-in for a minidump written by a top-level
    exception filter. */
namespace platform
{
/** On a fatal signal (segmentation fault, bus error, illegal instruction, arithmetic fault,
    abort, bad system call) writes a text report (heading, signal, fault address, thread,
    back-trace) to reportFile, creates markerFile, and lets the process die of the signal.
    Everything the handler needs is prepared here, so the handler itself only makes
    async-signal-safe calls. A later call replaces the files the handler writes. */
void installCrashReport (const juce::File& reportFile, const juce::File& markerFile, const juce::String& heading);

/** Adds a line naming the cause to the report of a crash that follows (for example the
    exception that ended the process). Not for use inside a signal handler. */
void noteCrashReason (const juce::String& reason);
} // namespace platform
