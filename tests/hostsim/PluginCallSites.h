#pragma once

#include <juce_core/juce_core.h>

#include <set>

namespace ov::test
{
/** Where a plug-in's text reaches host names: each name read or called after a point
    (`sel.TopStaff`, `score.SaveAs(...)`), each bare name read or called (`EndOfSystem`,
    `StrToNum(...)`) that is none of the plug-in's own methods and globals, and each typed loop
    (`for each Staff s in sel`). Texts and comments hold no call site. Names are kept as written:
    the kit's plug-ins write a host member as the host spells it, and a dictionary's own fields
    (`entry.time`) are then told apart from it.

    Where the text shows what a name is read on, the site knows its owner: `Sibelius.X`, a
    variable of a typed loop (`nr` of `for each NoteRest nr`), or one only ever given an object
    of one kind (`score = Sibelius.ActiveScore`, `bar = staff.NthBar(1)`). Elsewhere it may be any. */
class PluginCallSites
{
public:
    explicit PluginCallSites (const juce::File& pluginFile);

    /** Why the text could not be read; empty when it was. */
    const juce::String& error() const { return loadError; }
    /** Whether the text reaches the member the table names: "Selection.TopStaff" (a reading such
        as "Score.NthStaff:outside" counts as its member) after a point on a selection or on what
        the text does not show, "EndOfSystem" bare, "Selection.ForEach:Staff" as a typed loop. */
    bool reaches (const juce::String& qualifiedName) const;
    /** Whether a site that shows its owner reaches the member (or the typed loop): then the text
        relies on that very row, whichever other rows answer the same name. Never for a bare name
        or another reading. */
    bool reachesForCertain (const juce::String& qualifiedName) const;

    /** A name read after a point, or a loop's type word, with what it is read on ("" unknown). */
    struct Site
    {
        juce::String owner, name;
        bool operator< (const Site& other) const { return std::tie (owner, name) < std::tie (other.owner, other.name); }
    };

private:
    /** With ownerShown, only sites that show their owner count; otherwise any that may be on it. */
    bool reachesFrom (const juce::String& qualifiedName, bool ownerShown) const;

    std::set<Site> afterPoint, loops;
    std::set<juce::String> bare;
    juce::String loadError;
};
} // namespace ov::test
