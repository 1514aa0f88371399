#pragma once

#include "HangLimit.h"
#include "JucePrinting.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <string>

namespace ov::test
{
/** What a wait shows of the state it waited on when it gives up. */
using StatePrinter = std::function<std::string()>;

/** Pumps the message loop until the condition holds or the time runs out; returns the condition.
    A wait that gives up says where it stood in the source, how long it waited and, given a
    printer, what it saw; the process's watchdog knows of it while it lasts. */
::testing::AssertionResult runUntil (const std::function<bool()>& condition, const StatePrinter& seen, int timeoutMs = hangLimitMs,
                                     const char* file = __builtin_FILE(), int line = __builtin_LINE());
::testing::AssertionResult runUntil (const std::function<bool()>& condition, int timeoutMs = hangLimitMs,
                                     const char* file = __builtin_FILE(), int line = __builtin_LINE());

/** Runs every message posted to the message thread before this call, and those they post in
    turn up to the given depth, then returns (false if that takes longer than the time-out). */
bool runPostedMessages (int depth = 1, int timeoutMs = hangLimitMs);

/** Pumps the message loop for a fixed time, for checks that something does NOT happen. */
void pumpFor (int ms);

/** Creates a fresh folder under the temp directory whose name no other process can take
    (mkdtemp), so parallel test processes never share or delete each other's files. */
juce::File makeUniqueTempFolder (const juce::String& prefix);

/** Points HOME (and the XDG folders) at a fresh temporary folder for the life of the object. */
class ScopedTempHome
{
public:
    ScopedTempHome();
    ~ScopedTempHome();
    ScopedTempHome (const ScopedTempHome&) = delete;
    ScopedTempHome& operator= (const ScopedTempHome&) = delete;

    const juce::File& path() const { return home; }

private:
    juce::File home;
    juce::String oldHome, oldDataHome, oldConfigHome;
};

/** A folder under the build tree where tests leave PNG snapshots for people to look at. */
juce::File snapshotFolder();

/** Writes an image as PNG under snapshotFolder(); returns the file. */
juce::File writeSnapshot (const juce::Image& image, const juce::String& name);

/** Reads a child's stdout up to the first line end (stand-in programs print their port line first). */
juce::String readFirstLine (juce::ChildProcess& child);

/** A socket listening on a local TCP port, as /proc/net/tcp and tcp6 list it. */
struct Listener
{
    juce::String address; // as the kernel writes it, e.g. "0100007F" for 127.0.0.1
    juce::String inode;
};

/** The sockets listening on the local TCP port. */
juce::Array<Listener> listenersOn (int port);

/** Who listens on the local TCP port: "process 793 (python3)", "a process this test cannot
    inspect" when the socket belongs to none it can see, or empty when nothing listens there. */
juce::String portHolder (int port);

/** A file's permission bits (after following links), or -1 when it cannot be read. */
int permissionsOf (const juce::File& file);

/** True when an X display is available (tests that need real windows skip otherwise). */
bool hasDisplay();
} // namespace ov::test
