#pragma once

#include "core/EmbeddedData.h"
#include "core/IProductActionSender.h"

/** A product's description, files and opening, handed to its panels and widgets. */
class IProduct : public IProductActionSender
{
public:
    /** The upper-case registry key and trigger code, e.g. "LMV". */
    virtual juce::String getProductCode() const = 0;
    /** The name in folder and host plug-in names, e.g. "Corvane". */
    virtual juce::String getProductName() const = 0;
    /** The name shown to the user. */
    virtual juce::String getDisplayName() const = 0;
    /** <kit folder>/Preferences/<product name>; not created. */
    virtual juce::File getPreferencesFolder() const = 0;
    /** The preferences folder, created with its parents when missing. */
    virtual juce::File getOrCreatePreferencesFolder() const = 0;
    /** The full text of the product's host plug-in. */
    virtual juce::String getHostPluginSource() const = 0;
    virtual utils::EmbeddedData getLogoImage() const = 0;
    /** True while the product keeps the kit running without the host. */
    virtual bool keepsKitAlive() const = 0;
    /** True when the product gets a Start-menu shortcut and "--open-product" opens it. */
    virtual bool hasStartMenuShortcut() const = 0;
    /** The image the shortcut's icon is made from; empty when there is none. */
    virtual utils::EmbeddedData getShortcutIcon() const = 0;

protected:
    /** Opens or brings up the product's user interface. */
    virtual void onOpenInterface (bool firstOpen, juce::String payload) = 0;
};
