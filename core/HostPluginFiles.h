#pragma once

#include "core/GzipText.h"
#include "core/ProductInstallInfo.h"

#include <juce_core/juce_core.h>

/** Writing the kit's host plug-ins into the kit folder, which is the host's plug-in folder. */
namespace utils
{
/** The text that stands for the kit executable's path inside the companion plug-in. */
inline constexpr const char* appPathPlaceholder = "[ZEL_APP_PATH]";

/** The companion plug-in's text as built into the program. */
juce::String getCompanionPluginSource();

/** A text made safe for a single-quoted string of the host's plug-in language. */
juce::String escapeForPluginString (const juce::String& text);

/** The companion text with the placeholder replaced by the given executable's escaped path. */
juce::String companionPluginTextFor (const juce::String& source, const juce::File& executable);

/** The host plug-in of a product whose own plug-in is not written yet: one menu entry that
    asks the companion to open the product in the kit. */
juce::String makeTriggerPluginSource (const juce::String& code, const juce::String& menuText);

/** Writes a host plug-in text whole: UTF-8 without byte-order mark, CR LF line ends.
    Creates the missing folders; false when anything fails. */
bool writePluginFile (const juce::File& file, const juce::String& text);

/** "KLE.plg" in the kit folder. */
juce::File getCompanionPluginFile();

/** Writes "KLE.plg" for this executable; false when the text is empty or the write fails. */
bool installCompanionPlugin();
bool installCompanionPluginFor (const juce::File& executable);
/** "OV_<name>.plg" in the kit folder. */
juce::File getProductPluginFile (const juce::String& productName);

/** Writes the product's plug-in (its own text, or the stand-in that opens it from the host's
    menu) and deletes the older "LMV_<name>.plg". False when the plug-in could not be written. */
bool installProductPlugin (const ProductInstallInfo& product);
} // namespace utils
