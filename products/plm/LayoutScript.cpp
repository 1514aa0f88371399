/*
 * Turns a layout script into an object of pages and systems, and a page tree back into a script.
 * parseLayoutScript splits the text into entries, reads two numbers from each and has
 * buildSystemList divide the page's bars; each page starts at the bar after the previous page's
 * last. Its result is what endsAPage and describeCut inspect. Parsing adds to bar numbers in 64
 * bits, as a number from the script may lie at the end of the int range.
 */
#include "products/plm/LayoutScript.h"

#include "products/plm/PlmState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plm
{
namespace
{
// A page can never need more; a runaway count (or a float step too small to move the position)
// would otherwise fill memory.
constexpr int layoutMaxSystemsPerPage = 10000;
// Far beyond any score; without it a few kilobytes of large system counts take gigabytes.
constexpr int layoutMaxSystemsPerScript = 100000;

int layoutClampToInt (juce::int64 value)
{
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(), value);
}

juce::var layoutSystem (int firstBar, int lastBar)
{
    auto* system = new juce::DynamicObject();
    system->setProperty ("firstBar", firstBar);
    system->setProperty ("lastBar", lastBar);
    return juce::var (system);
}

juce::String layoutSyntaxError (int pageNumber, const juce::String& entry)
{
    return "Could not recognize syntax of page " + juce::String (pageNumber) + ": '" + entry
         + "'. Write " + layoutEntryForm + ".";
}

juce::String layoutTooManySystemsError (int pageNumber)
{
    return "Too many systems by page " + juce::String (pageNumber) + ": a layout script may ask for at most "
         + juce::String (layoutMaxSystemsPerScript) + " systems in all.";
}

juce::StringArray layoutEntries (const juce::String& script)
{
    juce::StringArray entries;
    // Every "-" separates, so an entry never holds a minus sign. Blank pieces are dropped, so "8a2
    // -- 12a1" is two entries and page numbers count only those with text.
    entries.addTokens (script, "-\n", "");
    entries.trim();
    entries.removeEmptyStrings (true);
    return entries;
}
} // namespace

int readLeadingInt (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    juce::int64 value = 0;
    // Lies beyond both ends of the int range, negated or not. Holding the value here after each
    // digit keeps it far from the 64-bit limit, while the final clamp still gives the int limits.
    constexpr juce::int64 beyondInt = (juce::int64) std::numeric_limits<int>::max() + 2;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min (beyondInt, value * 10 + (*p - '0'));
    return layoutClampToInt (negative ? -value : value);
}

juce::var buildSystemList (int firstBar, int lastBar, int systemCount)
{
    juce::var systems { juce::Array<juce::var>() };
    auto bars = (juce::int64) lastBar + 1 - firstBar;
    // A last bar before the first leaves the list empty: for bars 13 to 5 the position starts at
    // 13, past the limit of 6, and the loop does not run.
    if (bars < 0)
        bars = 1;
    const int count = systemCount <= 0 ? 1 : systemCount;
    const float step = (float) bars / (float) count;
    const float limit = (float) ((juce::int64) lastBar + 1);
    float position = (float) firstBar;
    // The position itself stays unrounded, so uneven lengths spread over the page. Bars 1 to 10 in
    // 4 systems step by 2.5 and give 1-3, 4-5, 6-8 and 9-10.
    while (position < limit && systems.size() < layoutMaxSystemsPerPage)
    {
        const auto first = layoutClampToInt ((juce::int64) std::round (position));
        const float next = position + step;
        // A 32-bit float at 16777216 does not move when 1 is added; without this exit the loop
        // would repeat the same bars up to the page limit.
        if (next == position)
            break;
        position = next;
        const auto last = std::min ((juce::int64) lastBar, (juce::int64) std::round (position) - 1);
        systems.append (layoutSystem (first, (int) last));
    }
    return systems;
}

juce::var parseLayoutScript (const juce::String& script)
{
    juce::var pages { juce::Array<juce::var>() };
    juce::String error;
    juce::int64 nextFirstBar = 1;
    int systemTotal = 0;
    const auto entries = layoutEntries (script);
    for (int i = 0; i < entries.size(); ++i)
    {
        juce::StringArray parts;
        parts.addTokens (entries[i], "a", "");
        // "12" gives one part and "1a2a3" three, both errors; a lone "a" gives two empty parts,
        // which read as 0.
        if (parts.size() != 2)
        {
            error = layoutSyntaxError (i + 1, entries[i]);
            break;
        }
        const int firstBar = layoutClampToInt (nextFirstBar);
        const int lastBar = readLeadingInt (parts[0]);
        const int systemCount = readLeadingInt (parts[1]);
        const auto systems = buildSystemList (firstBar, lastBar, systemCount);
        // buildSystemList gives at most 10000 systems and the total is checked after each page, so
        // the sum cannot pass 110000.
        systemTotal += systems.size();
        if (systemTotal > layoutMaxSystemsPerScript)
        {
            error = layoutTooManySystemsError (i + 1);
            break;
        }
        auto* page = new juce::DynamicObject();
        page->setProperty ("index", i);
        page->setProperty ("firstBar", firstBar);
        page->setProperty ("lastBar", lastBar);
        // Kept as written: "8a0" stores 0 here although its list holds one system.
        page->setProperty ("systemCount", systemCount);
        page->setProperty ("systemList", systems);
        pages.append (juce::var (page));
        nextFirstBar = (juce::int64) lastBar + 1;
    }
    auto* result = new juce::DynamicObject();
    if (error.isNotEmpty())
        result->setProperty ("error", error);
    result->setProperty ("pageList", pages);
    return juce::var (result);
}

bool endsAPage (const juce::var& parsed)
{
    const auto* pages = parsed["pageList"].getArray();
    return pages != nullptr && std::any_of (pages->begin(), pages->end(), [] (const juce::var& page) { return (int) page["lastBar"] >= 1; });
}

juce::String describeCut (const juce::var& parsed, int barCount)
{
    const auto* pages = parsed["pageList"].getArray();
    if (pages == nullptr)
        return {};
    int lastAsked = barCount;
    juce::StringArray shortened;
    int firstPageOut = 0, lastPageOut = 0;
    for (int i = 0; i < pages->size(); ++i)
    {
        const auto* systems = (*pages)[i]["systemList"].getArray();
        if (systems == nullptr || systems->isEmpty())
            continue;
        // A system counts as kept when it starts within the score, even if it ends past it. With
        // "12a4 - 22a3" on 14 bars, page 2 has systems starting at 13, 16 and 20, so it keeps 1 of
        // 3.
        int kept = 0;
        for (const auto& system : *systems)
        {
            lastAsked = std::max (lastAsked, (int) system["lastBar"]);
            kept += (int) system["firstBar"] <= barCount ? 1 : 0;
        }
        if (kept == 0)
        {
            firstPageOut = firstPageOut == 0 ? i + 1 : firstPageOut;
            lastPageOut = i + 1;
        }
        else if (kept < systems->size())
        {
            shortened.add ("page " + juce::String (i + 1) + " has " + juce::String (kept) + (kept == 1 ? " system" : " systems")
                           + " instead of " + juce::String (systems->size()));
        }
    }
    if (lastAsked <= barCount)
        return {};
    if (firstPageOut == lastPageOut && firstPageOut > 0)
        shortened.add ("page " + juce::String (firstPageOut) + " is left out");
    else if (firstPageOut > 0)
        shortened.add ("pages " + juce::String (firstPageOut) + " to " + juce::String (lastPageOut) + " are left out");
    return "The score ends at bar " + juce::String (barCount) + ", so bars " + juce::String (barCount + 1) + " to "
         + juce::String (lastAsked) + " were left out" + (shortened.isEmpty() ? "" : ": " + shortened.joinIntoString (", ")) + ".";
}

juce::String buildLayoutScript (const juce::ValueTree& pageList)
{
    juce::String script;
    for (const auto& page : pageList)
    {
        if (! page.hasType (PlmState::Page))
            continue;
        if (script.isNotEmpty())
            script << " - ";
        // A page with first bar 13 and 10 bars ends at 13 + 10 - 1 = 22.
        const auto lastBar = (juce::int64) (int) page[PlmState::firstBar] + (int) page[PlmState::barCount] - 1;
        script << juce::String (lastBar) << "a" << juce::String ((int) page[PlmState::systemCount]);
    }
    return script;
}
} // namespace plm
