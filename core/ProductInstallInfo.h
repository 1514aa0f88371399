#pragma once

#include "core/EmbeddedData.h"

#include <juce_core/juce_core.h>

/** A product's fixed names, declared by its class as `static constexpr ProductIdentity identity`
    so that the kit can install and describe it without constructing it. */
struct ProductIdentity
{
    const char* code;        // "KYR"
    const char* name;        // "Kyrrin": names the plug-in file "OV_Kyrrin.plg", the shortcut and the preferences folder
    const char* displayName; // "Kyrrin": what the host menu shows, before the version
    bool hasStartMenuShortcut = false;
};

/** What installing a product's host side needs to know of it, copied out of the product
    so that installing keeps no product alive. */
struct ProductInstallInfo
{
    juce::String code;          // "KYR"
    juce::String name;          // "Kyrrin": names the plug-in file "OV_Kyrrin.plg" and the shortcut
    juce::String menuText;      // the host menu entry of the stand-in plug-in
    juce::String pluginSource;  // the product's own host plug-in text; empty when not written yet
    bool hasStartMenuShortcut = false;
    utils::EmbeddedData shortcutIcon;
};
