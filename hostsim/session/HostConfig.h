#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Settings of one simulated host. */
struct HostConfig
{
    /** year*10000 + minor*100 + revision*10, as the host encodes releases from 2020 on. */
    int programVersion = 20250300;
    /** The host's operating-system text; the host being simulated runs on Windows. */
    juce::String osVersionText = "Windows 10 Pro";
    /** Refuse reliance on unverified rules and assumed members. */
    bool strict = false;
    /** Assumed members the project has decided to rely on (qualified names, e.g. "utils.Pos"). */
    juce::StringArray trustedMembers;
    /** Really start programs on LaunchApplication (they are always logged). */
    bool launchForReal = true;
    /** Print a line to stdout as a program is launched, a call arrives and its reply is ready, so a
        measurement can date each step of an open. */
    bool logTimings = false;
    /** Answer given by YesNoMessageBox when no scripted answer is queued. */
    bool defaultYesNoAnswer = true;
    /** The playback clock also runs with the wall clock (the program; tests advance it). */
    bool realTimePlayback = false;
    long long maxSteps = 20'000'000;
    int maxDepth = 300;
    /** Processor time one call may use before it stops with an error (a call slowed by a busy
        machine runs on): steps alone do not bound it, since a step may scan a long text. Far above
        the largest score's fetch in a Debug build. */
    int maxCallMs = 60'000;
    /** Memory the plug-ins may hold, counted as the host's resident memory past what it held at its
        start (so what earlier calls left counts too): a call that goes past it stops with an error
        naming its line. Several times what the largest score's fetch needs, far below what the
        machine has. */
    size_t maxCallBytes = size_t { 2 } << 30;
    /** The largest answer one call may send, as JSON text; past it the call fails and says so. As
        much as the kit's link reads from the host in one message. */
    size_t maxReplyBytes = size_t { 256 } << 20;

    /** Strict, trusting exactly these assumed members: what the plug-ins a host runs rely on. The
        tests keep one list per kit plug-in beside its tests (tests/support/AssumedMemberLists.h). */
    static HostConfig strictTrusting (juce::StringArray trusted)
    {
        HostConfig c;
        c.strict = true;
        c.trustedMembers = std::move (trusted);
        return c;
    }
};
} // namespace hostsim
