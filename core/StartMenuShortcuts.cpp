/*
 * Builds a product's start-menu entry: it writes icon files into a folder beside the executable,
 * then a desktop entry that starts the executable with the product's code. The icons must come
 * first, because makeDesktopEntry names the PNG only when it finds it on disk. An icon that cannot
 * be written does not stop the shortcut; the result depends on the link's folder and file alone.
 */
#include "core/StartMenuShortcuts.h"

#include "platform/FileWriting.h"
#include "platform/Platform.h"

namespace utils
{
namespace
{
constexpr int iconSizes[] = { 16, 32, 48, 256 };
// Six bytes of header plus a 16-byte directory record per size: 6 + 16 * 4 = 70, where the first
// image starts. The 4 must match the length of iconSizes, or the offsets written to the directory
// would be wrong.
constexpr int iconHeaderSize = 6 + 16 * 4;

juce::MemoryBlock pngOf (const juce::Image& image, int size)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image.rescaled (size, size, juce::Graphics::highResamplingQuality), png);
    return png.getMemoryBlock();
}

// Desktop entry values: backslash, line breaks and tabs are escaped.
juce::String escapeValue (const juce::String& text)
{
    // Backslashes go first; replaced last, they would also double the ones just added for line
    // breaks and tabs.
    return text.replace ("\\", "\\\\").replace ("\n", "\\n").replace ("\r", "\\r").replace ("\t", "\\t");
}

// One Exec argument in double quotes; then the value escaping above applies on top, as the format asks.
juce::String quoteExecArgument (const juce::String& argument)
{
    juce::String quoted;
    for (auto c : argument)
    {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted << '\\';
        quoted << c;
    }
    // A percent sign is doubled because a single one starts a field code in Exec. The path /a$b%c
    // becomes /a\$b%c in the loop, /a\$b%%c here, and escapeValue then doubles the backslash,
    // giving /a\\$b%%c inside the quotes.
    return escapeValue ("\"" + quoted.replace ("%", "%%") + "\"");
}

juce::File pngIconBeside (const juce::File& iconFile)
{
    // The writer and makeDesktopEntry both derive the PNG's name here, so kyr.ico and kyr.png stay
    // a pair.
    return iconFile.withFileExtension ("png");
}

void writeIconFiles (const juce::File& iconFile, const juce::Image& image)
{
    // Without a valid image nothing is written, so a PNG from an earlier run stays and the
    // shortcut still names it.
    if (! image.isValid() || ! iconFile.getParentDirectory().createDirectory())
        return;
    const auto ico = writeIcoFile (image);
    platform::replaceFileContent (iconFile, ico.getData(), ico.getSize(), false, false);
    const auto png = pngOf (image, 256);
    platform::replaceFileContent (pngIconBeside (iconFile), png.getData(), png.getSize(), false, false);
}
} // namespace

juce::MemoryBlock writeIcoFile (const juce::Image& image)
{
    const auto argb = image.convertedToFormat (juce::Image::ARGB);
    std::vector<juce::MemoryBlock> pngs;
    for (auto size : iconSizes)
        pngs.push_back (pngOf (argb, size));

    juce::MemoryOutputStream out;
    // The icon header is three 16-bit values, reserved 0, type 1 for an icon and the image count,
    // in the little-endian order these stream calls write.
    out.writeShort (0);
    out.writeShort (1);
    out.writeShort ((short) pngs.size());
    auto offset = iconHeaderSize;
    for (size_t i = 0; i < pngs.size(); ++i)
    {
        // A dimension has one byte in the directory, where 0 stands for 256.
        const auto dimension = (char) (iconSizes[i] >= 256 ? 0 : iconSizes[i]);
        out.writeByte (dimension);
        out.writeByte (dimension);
        // No palette and a reserved byte; then come one colour plane and 32 bits per pixel.
        out.writeByte (0);
        out.writeByte (0);
        out.writeShort (1);
        out.writeShort (32);
        out.writeInt ((int) pngs[i].getSize());
        out.writeInt (offset);
        // Images follow the directory in the same order: after a first PNG of 500 bytes, the
        // second starts at 70 + 500 = 570.
        offset += (int) pngs[i].getSize();
    }
    for (const auto& png : pngs)
        out.write (png.getData(), png.getSize());
    return out.getMemoryBlock();
}

juce::String makeDesktopEntry (const juce::File& target, const juce::String& arguments,
                               const juce::String& name, const juce::String& description,
                               const juce::File& iconFile)
{
    // Only the executable is quoted as one argument; the arguments are merely escaped, so
    // "--open-product KYR" arrives as two. An argument containing spaces would need its own
    // quoting by the caller.
    juce::StringArray lines { "[Desktop Entry]",
                              "Type=Application",
                              "Version=1.0",
                              "Name=" + escapeValue (name),
                              "Comment=" + escapeValue (description),
                              "Exec=" + quoteExecArgument (target.getFullPathName()) + " " + escapeValue (arguments),
                              "Path=" + escapeValue (target.getParentDirectory().getFullPathName()),
                              "Terminal=false" };
    if (const auto png = pngIconBeside (iconFile); png.existsAsFile())
        lines.add ("Icon=" + escapeValue (png.getFullPathName()));
    return lines.joinIntoString ("\n") + "\n";
}

bool writeShellLink (const juce::File& link, const juce::File& target, const juce::String& arguments,
                     const juce::String& description, const juce::File& iconFile)
{
    if (! link.getParentDirectory().createDirectory())
        return false;
    // The displayed name comes from the link's file name, so Kyrrin.desktop shows as Kyrrin.
    const auto entry = makeDesktopEntry (target, arguments, link.getFileNameWithoutExtension(), description, iconFile);
    return platform::replaceFileText (link, entry, false, false);
}

juce::File getProductShortcutFile (const juce::String& name)
{
    return platform::getStartMenuProgramsFolder().getChildFile ("Orvanta").getChildFile (name + ".desktop");
}

bool createProductShortcutFor (const juce::File& executable, const juce::String& code,
                               const juce::String& name, EmbeddedData icon)
{
    const auto image = icon.isEmpty() ? juce::Image() : juce::ImageFileFormat::loadFrom (icon.data, (size_t) icon.size);
    const auto iconFile = executable.getSiblingFile ("icons").getChildFile (code.toLowerCase() + ".ico");
    writeIconFiles (iconFile, image);

    const auto link = getProductShortcutFile (name);
    return writeShellLink (link, executable, "--open-product " + code, "Open " + name + " without Sibelius", iconFile);
}

bool createProductShortcut (const juce::String& code, const juce::String& name, EmbeddedData icon)
{
    return createProductShortcutFor (juce::File::getSpecialLocation (juce::File::currentExecutableFile), code, name, icon);
}
} // namespace utils
