#pragma once

#include "core/EmbeddedData.h"

#include <juce_graphics/juce_graphics.h>

/** Start-menu shortcuts for the products that run without the host, with their icons.
    A shortcut is a freedesktop desktop entry in the user's applications folder. */
namespace utils
{
/** Icon file bytes: four PNG images (16, 32, 48 and 256 pixels) behind an icon directory. */
juce::MemoryBlock writeIcoFile (const juce::Image& image);

/** The desktop entry that starts target with the arguments. The icon is the PNG image beside
    iconFile when one exists (launchers cannot show icon files), otherwise none is named. */
juce::String makeDesktopEntry (const juce::File& target, const juce::String& arguments,
                               const juce::String& name, const juce::String& description,
                               const juce::File& iconFile);

/** Writes the desktop entry to link, replacing it; false when the folder or the file cannot be written. */
bool writeShellLink (const juce::File& link, const juce::File& target, const juce::String& arguments,
                     const juce::String& description, const juce::File& iconFile);

/** Shortcut "Orvanta/<name>" that opens the product with "--open-product <code>"; false on failure. */
bool createProductShortcut (const juce::String& code, const juce::String& name, EmbeddedData icon);
bool createProductShortcutFor (const juce::File& executable, const juce::String& code,
                               const juce::String& name, EmbeddedData icon);

/** The shortcut file of a product: <Start-menu Programs>/Orvanta/<name>.desktop. */
juce::File getProductShortcutFile (const juce::String& name);
} // namespace utils
