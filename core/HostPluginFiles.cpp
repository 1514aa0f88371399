#include "core/HostPluginFiles.h"

#include "core/KitFolders.h"

#include <OvResources.h>

namespace utils
{
juce::String getCompanionPluginSource()
{
    return decompressGzipText ({ OvResources::KLE_plg_gz, OvResources::KLE_plg_gzSize });
}

juce::String escapeForPluginString (const juce::String& text)
{
    // Backslashes first, so the one put before a quote is not doubled.
    return text.replace ("\\", "\\\\").replace ("'", "\\'");
}

juce::String companionPluginTextFor (const juce::String& source, const juce::File& executable)
{
    return source.replace (appPathPlaceholder, escapeForPluginString (executable.getFullPathName()));
}

juce::String makeTriggerPluginSource (const juce::String& code, const juce::String& menuText)
{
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
    const auto crlf = text.replace ("\r\n", "\n").replace ("\r", "\n");
    return file.replaceWithText (crlf, false, false, "\r\n");
}

juce::File getCompanionPluginFile()
{
    return getKitFolder().getChildFile ("KLE.plg");
}

bool installCompanionPluginFor (const juce::File& executable)
{
    const auto source = getCompanionPluginSource();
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
