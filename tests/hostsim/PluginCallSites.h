#pragma once

#include <juce_core/juce_core.h>

#include <set>

namespace ov::test
{
/** Where a plug-in's text reaches host names: each name read or called after a point
    (`sel.TopStaff`, `score.SaveAs(...)`) and each bare name read or called (`EndOfSystem`,
    `StrToNum(...)`) that is none of the plug-in's own methods and globals. Texts and comments
    hold no call site. Names are kept as written: the kit's plug-ins write a host member as the
    host spells it, and a dictionary's own fields (`entry.time`) are then told apart from it. */
class PluginCallSites
{
public:
    explicit PluginCallSites (const juce::File& pluginFile);

    /** Why the text could not be read; empty when it was. */
    const juce::String& error() const { return loadError; }
    /** Whether the text reaches the member the table names: "Selection.TopStaff" (a reading such
        as "Score.NthStaff:outside" counts as its member) after a point, "EndOfSystem" bare. */
    bool reaches (const juce::String& qualifiedName) const;

private:
    std::set<juce::String> afterPoint, bare;
    juce::String loadError;
};
} // namespace ov::test
