/*
 * Changes PATH for the object's lifetime, so that a program looked up by name is found in the
 * fresh bin folder first; the script there answers through a file that nextArguments polls for,
 * reads and deletes, so each run is reported once.
 */
#include "RecordingOpener.h"

#include "tests/support/TestSupport.h"

#include <cstdlib>

namespace kyr::test
{
RecordingOpener::RecordingOpener() : folder (ov::test::makeUniqueTempFolder ("opener"))
{
    const auto script = folder.getChildFile ("bin/xdg-open");
    script.getParentDirectory().createDirectory();
    const auto out = record().getFullPathName();
    // The arguments go to a .part file that mv then renames, so the polled name appears only once
    // its text is complete.
    script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + out + ".part\"\nmv \"" + out + ".part\" \"" + out + "\"\n",
                            false, false, "\n");
    script.setExecutePermission (true);
    oldPath = std::getenv ("PATH");
    ::setenv ("PATH", (script.getParentDirectory().getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
}

RecordingOpener::~RecordingOpener()
{
    ::setenv ("PATH", oldPath.toRawUTF8(), 1);
    folder.deleteRecursively();
}

std::optional<juce::StringArray> RecordingOpener::nextArguments (int timeoutMs)
{
    if (! ov::test::runUntil ([this] { return record().existsAsFile(); }, timeoutMs))
        return std::nullopt;
    auto lines = juce::StringArray::fromLines (record().loadFileAsString().trimEnd());
    record().deleteFile();
    return lines;
}
} // namespace kyr::test
