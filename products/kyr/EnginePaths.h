#pragma once

#include "platform/Platform.h"

#include <array>

/** Where the host's plug-in engine keeps its files, the names of every file the scan-list
    manager reads or writes, the key under which plug-in paths are compared, and whether the
    host runs. */
namespace kyr
{
/** <user data>/Avid/Sibelius and <user data>/Avid/Sibelius 7.5, in this order. */
std::array<juce::File, 2> hostDataFolder();

/** The first candidate's "PlogueEngine" folder that exists; else the first candidate's, though missing. */
juce::File findEngineFolder();

/** VST filter file, VST file list, VST cache, engine log. */
std::array<juce::File, 4> vstPaths (const juce::File& engineFolder);
/** AU filter file, AU cache, engine log. */
std::array<juce::File, 3> auPaths (const juce::File& engineFolder);

/** <engine folder>/KyrrinBackups */
juce::File backupFolder (const juce::File& engineFolder);
/** The backup folders of the two earlier tools, read only. */
juce::File tessbrinBackupFolder (const juce::File& engineFolder);
juce::File quorvelBackupFolder (const juce::File& engineFolder);
/** "restorable-known.json" in a backup folder (the own one when given the engine folder). */
juce::File restorableStoreFile (const juce::File& engineFolder);
juce::File storeFileIn (const juce::File& anyBackupFolder);

/** Trimmed, backslashes as forward slashes, lower-cased. */
juce::String pathKey (const juce::String& path);
juce::juce_wchar keySeparator();
juce::String newLine();

/** Whether a process named like the host runs; unknown when the process table cannot be read. */
platform::ProcessPresence sibeliusPresence();
/** Fails closed: true unless the host is known not to run. */
bool isSibeliusRunning();
} // namespace kyr
