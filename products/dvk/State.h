#pragma once

#include "core/NamedIdentifier.h"
#include "products/dvk/SnapSettings.h"
#include "products/dvk/TransferMode.h"

#include <juce_data_structures/juce_data_structures.h>

namespace dvk
{
/** A handle on the product's DVK_STATE tree; every copy changes the same tree. Chip contents are
    kept as JSON text and read back as vars (void for empty or unreadable text). */
class State
{
public:
    explicit State (juce::ValueTree stateTree);

    juce::ValueTree getTree() const { return tree; }

    TransferMode getTransferMode() const;
    void setTransferMode (TransferMode mode);
    SnapSettings getSnapSettings() const;
    void setSnapSettings (const SnapSettings& settings);
    bool hasSnapSettings() const { return tree.hasProperty (snapSettings); }
    /** True when absent. */
    bool getIncludeAutomation() const;
    void setIncludeAutomation (bool include);

    juce::var getExportChipContent() const { return readJson (exportChipContent); }
    void setExportChipContent (const juce::var& content) { writeJson (exportChipContent, content); }
    juce::var getImportChipContent() const { return readJson (importChipContent); }
    void setImportChipContent (const juce::var& content) { writeJson (importChipContent, content); }
    juce::String getImportFileToWatch() const { return tree.getProperty (importFileToWatch).toString(); }
    void setImportFileToWatch (const juce::String& path) { tree.setProperty (importFileToWatch, path, nullptr); }

    /** The chip of the current mode. */
    juce::var getCurrentChipContent() const;
    /** Fills the current mode's chip and empties the other's (an export also forgets the watched file). */
    void setCurrentChipContent (const juce::var& content);
    /** The clip library child, made when missing. */
    juce::ValueTree getClipLibrary();

    static constexpr utils::NamedIdentifier<"DVK_STATE"> type {};
    static constexpr utils::NamedIdentifier<"transferMode"> transferMode {};
    static constexpr utils::NamedIdentifier<"snapSettings"> snapSettings {};
    static constexpr utils::NamedIdentifier<"includeAutomation"> includeAutomation {};
    static constexpr utils::NamedIdentifier<"exportChipContent"> exportChipContent {};
    static constexpr utils::NamedIdentifier<"importChipContent"> importChipContent {};
    static constexpr utils::NamedIdentifier<"importFileToWatch"> importFileToWatch {};
    static constexpr utils::NamedIdentifier<"CLIP_LIBRARY"> clipLibrary {};

private:
    juce::var readJson (const juce::Identifier& property) const;
    void writeJson (const juce::Identifier& property, const juce::var& content);

    juce::ValueTree tree;
};
} // namespace dvk
