#pragma once

#include "products/lmv/curves/automation/AuTabConfig.h"

#include <vector>

namespace lmv
{
class ILumivar;

/** The user's automation tabs (at most 12), kept in the preferences as the TABs of the
    "automation" map, with six built-in tabs when the preferences hold none. */
class AuTabSvc
{
public:
    static constexpr int maxTabs = 12;

    explicit AuTabSvc (ILumivar& product) : lumivar (product) {}

    /** From the preferences, or the built-in tabs when no TAB there has any setting. A TAB without
        label or controller is skipped but keeps its number. The active tab stays. */
    void reload();
    /** Writes every tab at its list position and saves the preferences file; when the file cannot
        be written the preferences are put back as they were. */
    juce::Result save();
    static std::vector<AuTabConfig> makeDefaults();
    void clear() { entries.clear(); }
    /** Appends while the list holds fewer than maxCount tabs. */
    void add (const AuTabConfig& tab, int maxCount);
    void setActiveTab (int index) { activeTab = index; }
    int getActiveTab() const { return activeTab; }
    const std::vector<AuTabConfig>& getEntries() const { return entries; }

private:
    std::vector<AuTabConfig> entries;
    int activeTab = 0;
    ILumivar& lumivar;
};
} // namespace lmv
