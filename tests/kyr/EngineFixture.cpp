/*
 * Builds the engine folder that the kyr tests work on and reads it back as raw bytes. The folder
 * lies either under a temporary HOME or at a path the test gives, and the file helpers resolve
 * their names against it. writeStandardFiles fills it and returns the same bytes, so a test can
 * compare them with a later read or snapshot. ScopedTimeZone is separate: it swaps TZ and puts it
 * back.
 */
#include "EngineFixture.h"

#include <cstdlib>
#include <ctime>

namespace kyr::test
{
EngineFixture::EngineFixture()
{
    // The home member is declared before folder, so its path exists here. ownsFolder stays false,
    // so the destructor does not delete this folder itself.
    folder = home.path().getChildFile (".local/share/Avid/Sibelius/PlogueEngine");
    folder.createDirectory();
}

EngineFixture::EngineFixture (juce::File engineFolderToUse) : folder (std::move (engineFolderToUse)), ownsFolder (true)
{
    folder.createDirectory();
}

EngineFixture::~EngineFixture()
{
    if (ownsFolder)
        folder.deleteRecursively();
}

void EngineFixture::write (const juce::String& name, const std::string& bytes) const
{
    // A name may hold a subfolder, so its parent is made first.
    file (name).getParentDirectory().createDirectory();
    file (name).replaceWithData (bytes.data(), bytes.size());
}

std::string bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    // A missing file and an empty one both come back as an empty string.
    return block.getSize() == 0 ? std::string() : std::string ((const char*) block.getData(), block.getSize());
}

std::string EngineFixture::read (const juce::String& name) const
{
    return bytesOf (file (name));
}

std::map<juce::String, std::string> EngineFixture::snapshot() const
{
    std::map<juce::String, std::string> files;
    // Goes into subfolders, so a backup gets a key such as "KyrrinBackups/..."; hidden files are
    // left out.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
        files[entry.getFile().getRelativePathFrom (folder)] = bytesOf (entry.getFile());
    return files;
}

std::string utf16le (const std::string& latin1, bool withMark)
{
    std::string out = withMark ? std::string ("\xff\xfe", 2) : std::string();
    for (const char c : latin1)
    {
        // A Latin-1 byte equals its code point, so "A" becomes 41 00 in hex.
        out += c;
        out += '\0';
    }
    return out;
}

std::map<juce::String, std::string> EngineFixture::writeStandardFiles() const
{
    const std::map<juce::String, std::string> files {
        // UTF-8 with a byte-order mark; a colon-form line and a line the format does not know.
        { "vstfilelist_x64.cache", "\xef\xbb\xbf/plugins/Alpha.so|1000|1700000000\r\n/plugins/Beta.so|2000|1700000001\r\n"
                                   "/plugins/Gamma.so:3000:1700000002\r\nnot a file-list line\r\n" },
        { "vst_filter_x64.cache", "/plugins/Gamma.so|3000|1700000002\r\n" },
        // Windows-1252 (0xE9 is e acute), LF line ends, an unknown line kept through rewrites.
        { "vst_x64.cache", "/plugins/Alpha.so;Alpha;Alpha Synth;Acme;1\n/plugins/Beta.so;Beta;;Bolt Audio;0\n"
                           "garbage\n/plugins/Delta.so;;;Caf\xe9 Audio;1\n" },
        // UTF-16 little-endian with its byte-order mark.
        { "au_x64.cache", utf16le ("aufx;7;Acme;Verb;a;b;c;d;Acme Audio;Space Verb;x\r\naumu;;Zed;Keys;a;b;c;d;Zed Labs;Zed Piano;x\r\n") },
        { "au_filter_x64.cache", "Old;Comp;aufx;1;Oldie\r\n" },
    };
    for (const auto& [name, bytes] : files)
        write (name, bytes);
    return files;
}

ScopedTimeZone::ScopedTimeZone (const char* zone)
{
    if (const char* current = std::getenv ("TZ"))
    {
        // Copied, because setenv may invalidate the pointer that getenv gave.
        old = current;
        had = true;
    }
    ::setenv ("TZ", zone, 1);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    // A TZ that was unset is removed again, not left as an empty string.
    if (had)
        ::setenv ("TZ", old.c_str(), 1);
    else
        ::unsetenv ("TZ");
    ::tzset();
}
} // namespace kyr::test
