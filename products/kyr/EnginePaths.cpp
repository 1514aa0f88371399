/*
 * Builds the paths of the engine's files, the key for comparing plug-in paths and the answer to
 * whether the host runs. The engine folder is the root: findEngineFolder picks it and callers hand
 * it to the other path functions. Those only join names, so a returned file need not exist.
 */
#include "products/kyr/EnginePaths.h"

#include <cstring>
#include <string>

namespace kyr
{
std::array<juce::File, 2> hostDataFolder()
{
    const auto avid = platform::getUserAppDataFolder().getChildFile ("Avid");
    return { avid.getChildFile ("Sibelius"), avid.getChildFile ("Sibelius 7.5") };
}

juce::File findEngineFolder()
{
    const auto candidates = hostDataFolder();
    for (const auto& candidate : candidates)
        if (candidate.getChildFile ("PlogueEngine").isDirectory())
            return candidate.getChildFile ("PlogueEngine");
    // With no engine folder on disk the result still names a place, so callers test for it
    // themselves, as Kyrrin::openEngineFolder does with isDirectory.
    return candidates[0].getChildFile ("PlogueEngine");
}

std::array<juce::File, 4> vstPaths (const juce::File& engineFolder)
{
    return { engineFolder.getChildFile ("vst_filter_x64.cache"), engineFolder.getChildFile ("vstfilelist_x64.cache"),
             engineFolder.getChildFile ("vst_x64.cache"), engineFolder.getChildFile ("PlogueEngine_x64.log") };
}

std::array<juce::File, 3> auPaths (const juce::File& engineFolder)
{
    return { engineFolder.getChildFile ("au_filter_x64.cache"), engineFolder.getChildFile ("au_x64.cache"),
             engineFolder.getChildFile ("PlogueEngine_x64.log") };
}

juce::File backupFolder (const juce::File& engineFolder) { return engineFolder.getChildFile ("KyrrinBackups"); }
juce::File tessbrinBackupFolder (const juce::File& engineFolder) { return engineFolder.getChildFile ("TessbrinBackups"); }
juce::File quorvelBackupFolder (const juce::File& engineFolder) { return engineFolder.getChildFile ("QuorvelBackups"); }
juce::File storeFileIn (const juce::File& anyBackupFolder) { return anyBackupFolder.getChildFile ("restorable-known.json"); }
juce::File restorableStoreFile (const juce::File& engineFolder) { return storeFileIn (backupFolder (engineFolder)); }

juce::String pathKey (const juce::String& path)
{
    // Plain ASCII, the usual case, is changed byte by byte in one loop the compiler can vectorise;
    // a key is made for every line read, so the library's per-character calls would dominate reading a file.
    const auto trimmed = path.trim();
    // Points into trimmed's own storage, so trimmed must stay alive and unchanged until the loop
    // ends.
    const char* text = trimmed.toRawUTF8();
    const auto size = std::strlen (text);
    thread_local std::string key; // keeps its capacity from key to key
    key.resize (size);
    auto* out = key.data();
    unsigned char high = 0;
    for (size_t i = 0; i < size; ++i)
    {
        const auto c = text[i];
        // Collects the bits of the whole text, so one test after the loop tells whether any byte
        // was not ASCII.
        high |= (unsigned char) c;
        // "C:\VST\A.dll" becomes "c:/vst/a.dll"; bytes outside A to Z and the backslash pass
        // through unchanged.
        out[i] = c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? (char) (c + ('a' - 'A')) : c;
    }
    // Byte-wise lowering misses letters such as É, so the buffer is dropped and whole characters
    // are converted instead.
    if (high >= 0x80)
        return trimmed.replaceCharacter ('\\', '/').toLowerCase();
    return juce::String (juce::CharPointer_UTF8 (key.data()), juce::CharPointer_UTF8 (key.data() + size));
}

juce::juce_wchar keySeparator() { return '|'; }
juce::String newLine() { return "\r\n"; }

platform::ProcessPresence sibeliusPresence()
{
    return platform::findProcess (platform::hostProcessName());
}

bool isSibeliusRunning()
{
    return sibeliusPresence() != platform::ProcessPresence::absent;
}
} // namespace kyr
