/*
 * Checks the icon container built from an image and the desktop entries that start a product
 * directly. The icon tests read the bytes back by offset and decode each embedded picture. The
 * shortcut tests run against a temporary home with an executable path that contains a space, and
 * compare the entry's text and the icon files beside the executable. They also cover a missing
 * image, a repeated run and a folder that cannot be created.
 */
#include "core/StartMenuShortcuts.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Larger than the biggest icon size, 256, and cleared to transparent first, so the corners outside
// the ellipse keep zero alpha.
juce::Image makeSourceImage()
{
    juce::Image image (juce::Image::ARGB, 512, 512, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 0, 0, juce::Colours::darkblue, 512, 512, false));
    g.fillEllipse (16.0f, 16.0f, 480.0f, 480.0f);
    return image;
}

juce::MemoryBlock pngBytes (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// These readers take little-endian values, as the icon format stores them, and do not check
// bounds; the caller makes sure that the block is long enough.
int u16 (const juce::MemoryBlock& b, size_t at) { return (int) juce::ByteOrder::littleEndianShort (static_cast<const char*> (b.getData()) + at); }
int u32 (const juce::MemoryBlock& b, size_t at) { return (int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at); }
// The cast through an unsigned type keeps bytes of 0x80 and above from turning negative where char
// is signed.
int u8 (const juce::MemoryBlock& b, size_t at) { return (int) (juce::uint8) b[at]; }
} // namespace

TEST (IconFile, DirectoryAndImagesFollowTheIconLayout)
{
    const auto ico = utils::writeIcoFile (makeSourceImage());
    // The header takes 6 bytes and four directory entries take 16 each, 70 in total, so passing
    // this makes every directory read below stay inside the block.
    ASSERT_GT (ico.getSize(), 70u);

    // The header's three fields: a reserved zero, type 1 for an icon, and the number of images.
    EXPECT_EQ (u16 (ico, 0), 0);
    EXPECT_EQ (u16 (ico, 2), 1);
    EXPECT_EQ (u16 (ico, 4), 4);

    const int sizes[] = { 16, 32, 48, 256 };
    // Image data starts right after the directory. Each entry's offset must equal 70 plus the
    // lengths of the images before it, which leaves no gap or overlap.
    int expectedOffset = 70;
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (sizes[i]);
        const auto entry = 6 + 16 * i;
        // Width and height are one byte each, so 256 does not fit and the format writes it as 0.
        const int sizeByte = sizes[i] == 256 ? 0 : sizes[i];
        EXPECT_EQ (u8 (ico, entry + 0), sizeByte);
        EXPECT_EQ (u8 (ico, entry + 1), sizeByte);
        EXPECT_EQ (u8 (ico, entry + 2), 0);
        EXPECT_EQ (u8 (ico, entry + 3), 0);
        // One colour plane and 32 bits per pixel.
        EXPECT_EQ (u16 (ico, entry + 4), 1);
        EXPECT_EQ (u16 (ico, entry + 6), 32);
        const auto length = u32 (ico, entry + 8);
        EXPECT_EQ (u32 (ico, entry + 12), expectedOffset);

        // Each entry's bytes are a whole PNG image of the entry's size.
        ASSERT_LE ((size_t) (expectedOffset + length), ico.getSize());
        juce::MemoryInputStream png (static_cast<const char*> (ico.getData()) + expectedOffset, (size_t) length, false);
        juce::PNGImageFormat format;
        EXPECT_TRUE (format.canUnderstand (png));
        // Recognising the format reads from the stream, so it has to be rewound before decoding.
        png.setPosition (0);
        const auto decoded = format.decodeImage (png);
        EXPECT_EQ (decoded.getWidth(), sizes[i]);
        EXPECT_EQ (decoded.getHeight(), sizes[i]);
        expectedOffset += length;
    }
    // The last image must end exactly at the end of the file.
    EXPECT_EQ ((size_t) expectedOffset, ico.getSize());
}

TEST (IconFile, ImageWithoutAlphaStillGivesFourImages)
{
    // Neither square nor as large as the icon sizes, and without an alpha channel.
    juce::Image rgb (juce::Image::RGB, 40, 20, true);
    const auto ico = utils::writeIcoFile (rgb);
    EXPECT_EQ (u16 (ico, 4), 4);
    // Offset 54 is the width byte of the fourth entry, 6 + 3 * 16, where 0 stands for 256: the
    // largest size is written even for a 40 by 20 source.
    EXPECT_EQ (u8 (ico, 6 + 48), 0);
}

class ShortcutTest : public ::testing::Test
{
protected:
    ov::test::ScopedTempHome home;
    // Initialised from home, so it has to stay declared after it.
    juce::File exe = home.path().getChildFile ("opt/Orvanta Tools/bin/Orvanta Tools");
};

TEST_F (ShortcutTest, ProductShortcutIsADesktopEntryWithIcons)
{
    const auto png = pngBytes (makeSourceImage());
    ASSERT_TRUE (utils::createProductShortcutFor (exe, "KYR", "Kyrrin", { static_cast<const char*> (png.getData()), (int) png.getSize() }));

    // Icon files are named after the product code in lower case, so KYR gives kyr.ico and kyr.png.
    // Both are written, but the desktop entry refers to the PNG.
    const auto ico = exe.getSiblingFile ("icons").getChildFile ("kyr.ico");
    const auto pngIcon = exe.getSiblingFile ("icons").getChildFile ("kyr.png");
    ASSERT_TRUE (ico.existsAsFile());
    ASSERT_TRUE (pngIcon.existsAsFile());
    juce::MemoryBlock icoBytes;
    ico.loadFileAsData (icoBytes);
    EXPECT_EQ (u16 (icoBytes, 4), 4);

    const auto link = home.path().getChildFile (".local/share/applications/Orvanta/Kyrrin.desktop");
    ASSERT_EQ (utils::getProductShortcutFile ("Kyrrin"), link);
    ASSERT_TRUE (link.existsAsFile());
    const auto expected = juce::StringArray {
        "[Desktop Entry]",
        "Type=Application",
        "Version=1.0",
        "Name=Kyrrin",
        "Comment=Open Kyrrin without Sibelius",
        "Exec=\"" + exe.getFullPathName() + "\" --open-product KYR",
        "Path=" + exe.getParentDirectory().getFullPathName(),
        "Terminal=false",
        "Icon=" + pngIcon.getFullPathName(),
    }.joinIntoString ("\n") + "\n";
    EXPECT_EQ (link.loadFileAsString(), expected);
}

TEST_F (ShortcutTest, WithoutImageTheShortcutNamesNoIcon)
{
    ASSERT_TRUE (utils::createProductShortcutFor (exe, "KYR", "Kyrrin", {}));
    // Without image data not even the icons folder is made.
    EXPECT_FALSE (exe.getSiblingFile ("icons").exists());
    const auto text = utils::getProductShortcutFile ("Kyrrin").loadFileAsString();
    EXPECT_TRUE (text.contains ("Exec="));
    EXPECT_FALSE (text.contains ("Icon="));
}

TEST_F (ShortcutTest, RunningTwiceLeavesTheSameFiles)
{
    const auto png = pngBytes (makeSourceImage());
    const utils::EmbeddedData icon { static_cast<const char*> (png.getData()), (int) png.getSize() };
    ASSERT_TRUE (utils::createProductShortcutFor (exe, "KYR", "Kyrrin", icon));
    const auto first = utils::getProductShortcutFile ("Kyrrin").loadFileAsString();
    ASSERT_TRUE (utils::createProductShortcutFor (exe, "KYR", "Kyrrin", icon));
    EXPECT_EQ (utils::getProductShortcutFile ("Kyrrin").loadFileAsString(), first);
    // A second run must overwrite the entry instead of adding another beside it.
    EXPECT_EQ (utils::getProductShortcutFile ("Kyrrin").getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (ShortcutTest, ExecutablePathIsQuotedForTheLauncher)
{
    // The launcher unescapes the value first, then the quoting: a backslash needs four, a dollar one.
    const auto entry = utils::makeDesktopEntry (juce::File ("/opt/a\\b $x \"q\" 100%/kit"), "--open-product KYR",
                                                "Kyrrin", "Open", juce::File());
    // In the file the path's backslash becomes four, the dollar and the double quotes get two
    // backslashes in front, and the percent sign is doubled because a single one starts a field
    // code. For the dollar, the first pass turns \\$ into \$ and the second turns that into a
    // plain dollar.
    EXPECT_TRUE (entry.contains ("Exec=\"/opt/a\\\\\\\\b \\\\$x \\\\\"q\\\\\" 100%%/kit\" --open-product KYR\n"));
}

TEST_F (ShortcutTest, UnwritableFolderIsReported)
{
    // A file where the Start-menu folder should be makes the shortcut fail.
    const auto programs = home.path().getChildFile (".local/share/applications");
    // A fresh home may lack this parent, and the blocking file can only be written once it exists.
    programs.getParentDirectory().createDirectory();
    ASSERT_TRUE (programs.replaceWithText ("not a folder"));
    EXPECT_FALSE (utils::createProductShortcutFor (exe, "KYR", "Kyrrin", {}));
}
