/*
 * Checks whether a batch of commands fits what the user said, and returns a hint that tells the
 * model what to use instead. checkRequestIntent lower-cases the summary and request, runs four
 * independent checks and reports the first hint found. Matching rests on fixed word lists, either
 * as substrings through containsAny or as whole words through requestWords. The placement check
 * sees the request alone, so wording in the model's own summary cannot justify a placement the
 * user never asked for.
 */
#include "products/nvk/commands/GuardRails.h"

#include "products/nvk/commands/ArgumentCheckers.h"

namespace nvk
{
namespace
{
// Matches case-sensitive substrings, so callers pass lower-cased text and "span" also covers
// "spanning".
bool containsAny (const juce::String& text, std::initializer_list<const char*> parts)
{
    for (auto* part : parts)
        if (text.contains (juce::CharPointer_UTF8 (part)))
            return true;
    return false;
}

juce::String joinedBarlinesHint (const juce::Array<juce::var>& commands, const juce::String& text)
{
    // Both a word for barlines and a word for joining must occur. "Add a double barline at bar 8"
    // has only the first, so it raises no hint.
    if (! containsAny (text, { "barline", "bar line" })
        || ! containsAny (text, { "span", "join", "across", "through", "connect", "cross", "from staff" }))
        return {};
    for (auto& command : commands)
        if (command["type"].toString() == "addSpecialBarline" && command["barlineType"].toString() == "betweenStaves")
            return "addSpecialBarline betweenStaves only changes the style of one bar's barline (drawn between the "
                   "staves, not through them); it does not set which staves the barlines run through. Use "
                   "setBarlineGroup {fromStaffNum, toStaffNum, joined} for the whole score.";
    return {};
}

juce::String newInstrumentAsStaffHint (const juce::Array<juce::var>& commands, const juce::StringArray& words)
{
    static const char* instrumentWords[] = { "piccolo", "flute", "oboe", "clarinet", "bassoon", "sax", "saxophone",
                                             "horn", "trumpet", "cornet", "trombone", "tuba", "euphonium", "timpani",
                                             "marimba", "xylophone", "vibraphone", "harp", "piano", "organ",
                                             "celesta", "guitar", "violin", "viola", "cello", "bass", "soprano",
                                             "mezzo", "baritone", "choir", "voice" };
    for (auto& command : commands)
    {
        if (command["type"].toString() != "addStaff")
            continue;
        // The name is kept in its original case for the message, and a lower-cased copy serves the
        // comparison.
        auto instrument = command["instrument"].toString();
        auto inst = instrument.toLowerCase();
        // Fires when a listed instrument is in the request, singular or with an "s", but not in
        // the name of the instrument getting the staff. "Add a flute" with addStaff on "Violin" is
        // caught, while "add a staff to the flute" on "Flute" passes.
        for (juce::String w : instrumentWords)
            if ((words.contains (w) || words.contains (w + "s")) && ! inst.contains (w))
                return "the request names a new instrument (" + w + "); use searchInstrumentTypes and addInstrument "
                       "with where above/below and otherStaffNum, not addStaff (which gives " + instrument
                       + " an extra staff)";
    }
    return {};
}

juce::String placementHint (const juce::Array<juce::var>& commands, const juce::String& request)
{
    auto lowerRequest = request.toLowerCase();
    for (auto& command : commands)
    {
        if (command["type"].toString() != "addInstrument")
            continue;
        auto where = command["where"].toString();
        // The list includes German, French and Spanish words for above and below, so a request in
        // those languages can also justify the placement.
        if ((where == "above" || where == "below")
            && ! containsAny (lowerRequest, { "above", "below", "under", "beneath", "underneath", "over", "on top of",
                                              "unter", "über", "sous", "dessous", "au-dessus", "debajo", "encima" }))
            return "the user did not ask to place the new instrument above or below another one; use addInstrument "
                   "with where: \"default\" and otherStaffNum: null so Sibelius inserts it in traditional score order "
                   "(do not move it)";
        // The edge placements have their own test. It lower-cases the text itself, so the original
        // request can be passed.
        if ((where == "top" || where == "bottom") && ! mentionsScoreEdge (request))
            return "the user did not ask for the top or bottom of the score; use addInstrument with where: "
                   "\"default\" and otherStaffNum: null unless they explicitly request top or bottom";
    }
    return {};
}

juce::String wholeInstrumentRemovedHint (const juce::Array<juce::var>& commands, const juce::String& text)
{
    // A request that contains "instrument" is taken to mean the whole instrument and skips this
    // check.
    if (! containsAny (text, { "staff", "stave", "ossia" }) || text.contains ("instrument"))
        return {};
    for (auto& command : commands)
    {
        if (command["type"].toString() != "removeInstrument")
            continue;
        if (auto* instruments = command["instruments"].getArray())
            for (auto& entry : *instruments)
            {
                // The field is the one planInstrumentRemoval writes. A missing or unreadable count
                // becomes 0 and raises no hint, and so does an instrument with one staff, where
                // removing either comes to the same.
                auto staves = readInt (entry["staves"]).value_or (0);
                if (staves > 1)
                    return "removeInstrument deletes the whole " + entry["name"].toString() + " (" + juce::String (staves)
                           + " staves), but the request is about one staff or ossia. Use removeStaff on that staff, "
                             "or ask the user which staff they mean.";
            }
    }
    return {};
}
} // namespace

juce::StringArray requestWords (const juce::String& text)
{
    juce::StringArray words;
    // The empty last argument means no quote characters, so quotation marks split words like the
    // other separators. Hyphens are not separators: "b-flat" stays one word.
    words.addTokens (text.toLowerCase(), " ,.;:!?()\"'", {});
    words.removeEmptyStrings();
    return words;
}

bool mentionsScoreEdge (const juce::String& text)
{
    auto lower = text.toLowerCase();
    if (containsAny (lower, { "beginning of the score", "end of the score", "top of the score", "bottom of the score",
                              "at the top", "to the top", "at the bottom" }))
        return true;
    // Whole words are compared here, so "stop" does not count as "top".
    auto words = requestWords (lower);
    return words.contains ("top") || words.contains ("bottom");
}

juce::String checkRequestIntent (const juce::Array<juce::var>& commands, const juce::String& summary,
                                 const juce::String& request, const juce::var&)
{
    auto text = (summary + " " + request).toLowerCase();
    auto words = requestWords (text);
    // All four hints are computed before the loop starts, and their order decides which one is
    // reported when several apply.
    for (auto hint : { joinedBarlinesHint (commands, text), newInstrumentAsStaffHint (commands, words),
                       placementHint (commands, request), wholeInstrumentRemovedHint (commands, text) })
        if (hint.isNotEmpty())
            return hint;
    return {};
}
} // namespace nvk
