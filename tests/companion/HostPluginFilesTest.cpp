/*
 * Checks how plug-in text gets from the program onto disk: unpacking gzip data, escaping the
 * application's path for a plug-in string, and writing the companion and product plug-ins into the
 * kit folder. Tests that write files first create a temporary home, then compare what was written
 * with the source text. Line endings matter throughout, since the sources use LF and the installed
 * files CR LF. Failures are provoked by putting a file where a folder belongs, or a folder where a
 * file belongs.
 */
#include "core/HostPluginFiles.h"
#include "core/KitFolders.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Packs the text's UTF-8 bytes, without a terminating zero, as input for the decompression tests.
juce::MemoryBlock gzip (const juce::String& text)
{
    juce::MemoryOutputStream out;
    {
        // The inner block destroys the compressor before the buffer is read; its destructor writes
        // the last compressed bytes and the gzip trailer, and without them the data would be cut
        // short. The window setting selects a gzip header instead of a zlib one.
        juce::GZIPCompressorOutputStream zip (out, 9, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        zip.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    return out.getMemoryBlock();
}

juce::String sourceKle()
{
    return juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins/KLE.plg").loadFileAsString();
}
} // namespace

TEST (GzipText, DecompressesTextAsUtf8)
{
    // Holds a two-byte and a three-byte UTF-8 sequence, so decoding the bytes one by one as
    // characters would give a different string.
    const juce::String text = juce::CharPointer_UTF8 ("line one\nZ\xc3\xbcrich \xe2\x99\xaf\n");
    const auto packed = gzip (text);
    EXPECT_EQ (utils::decompressGzipText ({ static_cast<const char*> (packed.getData()), (int) packed.getSize() }), text);
    EXPECT_EQ (utils::decompressGzipText ({}), juce::String());
}

TEST (GzipText, DamagedDataGivesNoMoreThanWasThere)
{
    const juce::String text = "abc";
    auto packed = gzip (text);
    // A gzip header alone takes ten bytes, so five bytes end before any compressed data and the
    // result is empty.
    EXPECT_EQ (utils::decompressGzipText ({ static_cast<const char*> (packed.getData()), 5 }), juce::String());
    const char notGzip[] = "plain text, not packed";
    EXPECT_EQ (utils::decompressGzipText ({ notGzip, (int) sizeof (notGzip) }), juce::String());
}

TEST (CompanionPlugin, BuiltInTextIsTheSourceFile)
{
    const auto text = utils::getCompanionPluginSource();
    EXPECT_EQ (text, sourceKle());
    // Equal first and last positions mean the placeholder occurs at most once, but they are also
    // equal, at -1, when it is absent. The next check rules that out and requires the single
    // quotes that make the inserted path a string literal.
    EXPECT_EQ (text.indexOf (utils::appPathPlaceholder), text.lastIndexOf (utils::appPathPlaceholder));
    EXPECT_TRUE (text.contains (juce::String ("'") + utils::appPathPlaceholder + "'"));
}

TEST (CompanionPlugin, PathEscapingForSingleQuotedStrings)
{
    // Backslashes are doubled and apostrophes get a backslash. Double quotes enclose a method's
    // body in a .plg file, so a double quote in the path has to leave the literal and come back as
    // Chr(34); tab and newline do the same with Chr(9) and Chr(10). The input a\'b becomes a\\\'b:
    // two characters for the backslash, two for the apostrophe. Escaping the apostrophe first and
    // backslashes afterwards would double the added backslash too.
    struct Case { const char* path; const char* escaped; };
    const Case cases[] = {
        { "/opt/Orvanta Tools/kit", "/opt/Orvanta Tools/kit" },
        { "/home/o'brien/kit", "/home/o\\'brien/kit" },
        { "C:\\Program Files\\Orvanta\\kit.exe", "C:\\\\Program Files\\\\Orvanta\\\\kit.exe" },
        { "C:\\It's\\kit.exe", "C:\\\\It\\'s\\\\kit.exe" },
        { "a\\'b", "a\\\\\\'b" },
        { "/opt/\"Orvanta\"/kit", "/opt/' & Chr(34) & 'Orvanta' & Chr(34) & '/kit" },
        { "/opt/tab\there\nkit", "/opt/tab' & Chr(9) & 'here' & Chr(10) & 'kit" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (utils::escapeForPluginString (c.path), juce::String (c.escaped)) << c.path;
}

TEST (CompanionPlugin, InstallWritesPathIntoKitFolderWithCrLf)
{
    ov::test::ScopedTempHome home;
    // The apostrophe in the folder name makes the installed text depend on the escaping.
    const auto exe = home.path().getChildFile ("it's here/Orvanta Tools");
    ASSERT_TRUE (utils::installCompanionPluginFor (exe));

    const auto file = utils::getKitFolder().getChildFile ("KLE.plg");
    ASSERT_TRUE (file.existsAsFile());
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto raw = bytes.toString();
    EXPECT_NE ((juce::uint8) bytes[0], 0xef) << "no byte-order mark";
    // With every CR LF pair removed, a remaining newline would be one written without its carriage
    // return.
    EXPECT_FALSE (raw.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_FALSE (raw.contains (utils::appPathPlaceholder));
    EXPECT_TRUE (raw.contains ("'" + exe.getFullPathName().replace ("'", "\\'") + "'"));
    // Turning the endings back to LF lets the whole file be compared, so a change anywhere other
    // than at the path would show.
    EXPECT_EQ (raw.replace ("\r\n", "\n"), utils::companionPluginTextFor (sourceKle(), exe));

    // Installing again gives the same file.
    ASSERT_TRUE (utils::installCompanionPluginFor (exe));
    EXPECT_EQ (file.loadFileAsString(), raw);
}

TEST (CompanionPlugin, FailedWriteIsReported)
{
    ov::test::ScopedTempHome home;
    const auto kitFolder = utils::getKitFolder();
    // The parent folder has to exist before a plain file can be written in the kit folder's place.
    kitFolder.getParentDirectory().createDirectory();
    ASSERT_TRUE (kitFolder.replaceWithText ("a file where the kit folder should be"));
    EXPECT_FALSE (utils::installCompanionPluginFor (home.path().getChildFile ("kit")));
}

class ProductPluginTest : public ::testing::Test
{
protected:
    ov::test::ScopedTempHome home;
    // Tests may alter this record, because each test gets a fixture of its own.
    ProductInstallInfo corvane { "CVN", "Corvane", "Corvane 2026.10", "{\n\tRun \"() {\n}\"\n}\n", false, {} };
};

TEST_F (ProductPluginTest, WritesOwnTextAndRemovesTheOlderFile)
{
    const auto legacy = utils::getKitFolder().getChildFile ("LMV_Corvane.plg");
    legacy.getParentDirectory().createDirectory();
    ASSERT_TRUE (legacy.replaceWithText ("old"));

    ASSERT_TRUE (utils::installProductPlugin (corvane));
    const auto file = utils::getKitFolder().getChildFile ("OV_Corvane.plg");
    EXPECT_EQ (file, utils::getProductPluginFile ("Corvane"));
    EXPECT_EQ (file.loadFileAsString(), corvane.pluginSource.replace ("\n", "\r\n"));
    EXPECT_FALSE (legacy.exists());
}

TEST_F (ProductPluginTest, ProductWithoutOwnTextGetsAMenuEntryThatTriggersIt)
{
    // An empty source makes the installer generate a plug-in: a menu entry with the menu text,
    // apostrophe escaped, whose action hands the product's code to KLE.
    corvane.pluginSource = {};
    corvane.menuText = "Corvane's harp 2026.10";
    ASSERT_TRUE (utils::installProductPlugin (corvane));
    const auto text = utils::getProductPluginFile ("Corvane").loadFileAsString();
    EXPECT_TRUE (text.contains ("AddToPluginsMenu('Corvane\\'s harp 2026.10', 'Run');"));
    EXPECT_TRUE (text.contains ("KLE.UserTriggerProduct('CVN', '');"));
}

TEST_F (ProductPluginTest, FailedWriteIsReportedAndTheOlderFileStillGoes)
{
    const auto target = utils::getProductPluginFile ("Corvane");
    // A folder with content where the file should be cannot be replaced.
    ASSERT_TRUE (target.getChildFile ("inside").create());
    const auto legacy = utils::getKitFolder().getChildFile ("LMV_Corvane.plg");
    ASSERT_TRUE (legacy.replaceWithText ("old"));
    // The write fails, yet the older file is removed, so its removal does not depend on the new
    // one being in place.
    EXPECT_FALSE (utils::installProductPlugin (corvane));
    EXPECT_FALSE (legacy.exists());
}
