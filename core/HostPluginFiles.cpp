/*
 * Builds the text of host plug-ins and writes it into the kit folder. Two routes meet in
 * writePluginFile: the companion's unpacked text gets the executable's path put in, while a
 * product brings its own text or gets a generated trigger. Paths, codes and menu texts pass
 * through escapeForPluginString before they enter a literal. A trigger's Run calls into KLE, so it
 * needs KLE.plg installed as well.
 */
#include "core/HostPluginFiles.h"

#include "core/KitFolders.h"
#include "platform/FileWriting.h"

#include <OvResources.h>
#include <string>

namespace utils
{
juce::String getCompanionPluginSource()
{
    return decompressGzipText ({ OvResources::KLE_plg_gz, OvResources::KLE_plg_gzSize });
}

juce::String escapeForPluginString (const juce::String& text)
{
    // A method body is itself a double-quoted string, so a double quote (or a control character)
    // leaves the literal and is joined in as a character code.
    juce::String escaped;
    for (const auto c : text)
    {
        // C:\Kit becomes C:\\Kit, and a"b becomes a' & Chr(34) & 'b, which closes the literal,
        // joins the character and reopens it. The result therefore fits only between single
        // quotes.
        if (c == '\\' || c == '\'')
            escaped << '\\' << juce::String::charToString (c);
        else if (c == '"' || c < 32 || c == 127)
            escaped << "' & Chr(" << (int) c << ") & '";
        else
            escaped << juce::String::charToString (c);
    }
    return escaped;
}

juce::String companionPluginTextFor (const juce::String& source, const juce::File& executable)
{
    // Every occurrence is replaced; a source without the placeholder comes back unchanged.
    return source.replace (appPathPlaceholder, escapeForPluginString (executable.getFullPathName()));
}

juce::String makeTriggerPluginSource (const juce::String& code, const juce::String& menuText)
{
    // Each method is one double-quoted string closed after its brace, so the inserted texts must
    // not bring in a bare double quote.
    return juce::StringArray {
        "{",
        "\tInitialize \"() {",
        "AddToPluginsMenu('" + escapeForPluginString (menuText) + "', 'Run');",
        "}\"",
        "\tRun \"() {",
        "KLE.UserTriggerProduct('" + escapeForPluginString (code) + "', '');",
        "}\"",
        "}",
    }.joinIntoString ("\n") + "\n";
}

bool writePluginFile (const juce::File& file, const juce::String& text)
{
    if (! file.getParentDirectory().createDirectory())
        return false;
    // One pass: replacing each line end in place takes time growing with the square of the text.
    const auto lf = text.replace ("\r\n", "\n").replace ("\r", "\n").toStdString();
    std::string crlf;
    crlf.reserve (lf.size() + lf.size() / 16);
    for (const char c : lf)
    {
        // Line ends are lone LFs by now, so an existing CR LF cannot become CR CR LF.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return platform::replaceFileContent (file, crlf.data(), crlf.size(), false, false);
}

juce::File getCompanionPluginFile()
{
    return getKitFolder().getChildFile ("KLE.plg");
}

bool installCompanionPluginFor (const juce::File& executable)
{
    const auto source = getCompanionPluginSource();
    // Leaves before writing, so an existing KLE.plg is not replaced by an empty one.
    if (source.isEmpty())
        return false;
    return writePluginFile (getCompanionPluginFile(), companionPluginTextFor (source, executable));
}

bool installCompanionPlugin()
{
    return installCompanionPluginFor (juce::File::getSpecialLocation (juce::File::currentExecutableFile));
}

juce::File getProductPluginFile (const juce::String& productName)
{
    return getKitFolder().getChildFile ("OV_" + productName + ".plg");
}

bool installProductPlugin (const ProductInstallInfo& product)
{
    const auto text = product.pluginSource.isNotEmpty() ? product.pluginSource
                                                        : makeTriggerPluginSource (product.code, product.menuText);
    const auto written = writePluginFile (getProductPluginFile (product.name), text);
    if (const auto legacy = getKitFolder().getChildFile ("LMV_" + product.name + ".plg"); legacy.existsAsFile())
        legacy.deleteFile();
    return written;
}
} // namespace utils
