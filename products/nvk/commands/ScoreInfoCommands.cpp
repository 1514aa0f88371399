/*
 * Builds three command specs for score-wide settings: Score Info texts, multirest display and a
 * bar number change. Each spec pairs the parameters offered to the model with two callbacks:
 * validate copies checked arguments into out or sets error, and describe turns the resulting
 * command into a readable sentence. The describe callbacks read the property names that validate
 * wrote, so the two must change together. The Score Info parameters and their validation both walk
 * scoreInfoFields(), which keeps them on the same names in the same order.
 */
#include "products/nvk/commands/ScoreInfoCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
// Counted after cleaning: a text of 200 characters passes, one of 201 is refused rather than cut.
constexpr int maxFieldLength = 200;
constexpr int maxBarNumber = 99999;

// Collects the given fields as {field, value} pairs. Every check comes before the first write to
// out, so a refused command leaves out untouched.
void validateScoreInfo (const juce::var& args, juce::DynamicObject& out, juce::String& error)
{
    juce::Array<juce::var> fields;
    for (auto& field : scoreInfoFields())
    {
        // A void value means "leave unchanged" and is skipped. An empty string is not void, so it
        // goes through as an empty value.
        const auto value = args[juce::Identifier (field)];
        if (value.isVoid())
            continue;
        const auto text = cleanText (value.toString());
        if (text.length() > maxFieldLength)
        {
            error = field + " is too long";
            return;
        }
        // The object is reference-counted; the var built around it below takes ownership, so it
        // needs no delete.
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("field", field);
        entry->setProperty ("value", text);
        fields.add (juce::var (entry));
    }
    if (fields.isEmpty())
    {
        // The names are spelled out by hand here, so a field added to scoreInfoFields() has to be
        // added to this message too.
        error = "give at least one of title, subtitle, composer, lyricist or dedication";
        return;
    }
    out.setProperty ("fields", fields);
    out.setProperty ("showOnScore", (bool) args["showOnScore"]);
}

juce::String describeScoreInfo (const juce::var& command, const juce::var&)
{
    juce::StringArray pieces;
    if (auto* fields = command["fields"].getArray())
        for (auto& entry : *fields)
            pieces.add ("the " + entry["field"].toString() + " to " + quoted (entry["value"].toString(), utils::shownLineLength));
    return "Set " + pieces.joinIntoString (", ") + ((bool) command["showOnScore"] ? ", shown on the first page" : "");
}

void validateBarNumber (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int bar = 0;
    if (! requireBar (args, "bar", context, bar, error))
        return;
    const auto number = readInt (args["number"]);
    // The empty case is tested first, so *number is only read when there is a value. The message
    // repeats maxBarNumber as digits and has to follow it.
    if (! number || *number < 1 || *number > maxBarNumber)
    {
        error = "number must be between 1 and 99999";
        return;
    }
    out.setProperty ("bar", bar);
    out.setProperty ("number", *number);
}

ParamSpec nullableText (const juce::String& name, const juce::String& description)
{
    auto p = stringParam (name, description);
    p.nullable = true;
    return p;
}

std::vector<ParamSpec> scoreInfoParams()
{
    std::vector<ParamSpec> params;
    for (auto& field : scoreInfoFields())
        params.push_back (nullableText (field, "New " + field + ". null = leave unchanged."));
    params.push_back (boolParam ("showOnScore", "true = also create (or update) the text at the top of the first page, on the system "
                                                "staff, in the matching Sibelius text style."));
    return params;
}
} // namespace

const juce::StringArray& scoreInfoFields()
{
    static const juce::StringArray fields { "title", "subtitle", "composer", "lyricist", "dedication" };
    return fields;
}

CommandSpec setScoreInfo()
{
    auto spec = makeCommandSpec ("setScoreInfo",
                                 "Set the title, subtitle, composer, lyricist and/or dedication in File > Score Info, and optionally "
                                 "show them as text on the first page.",
                                 { "- setScoreInfo: \"add the title My Song\" -> {title: \"My Song\", other fields null, showOnScore: true};",
                                   "\"add the subtitle Testing things\" -> {subtitle: \"Testing things\", other fields null, showOnScore: true}; \"set the",
                                   "composer in Score Info\" -> showOnScore false. Use showOnScore true whenever the user wants to see the text on the",
                                   "score. Title, subtitle, composer, lyricist and dedication each have their own Sibelius text style: never ask which",
                                   "style to use." },
                                 scoreInfoParams());
    spec.usesBars = false;
    // The lambda drops the context and the accepted commands, which validateScoreInfo does not
    // use.
    spec.validate = [] (const juce::var& args, const juce::var&, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String& error) { validateScoreInfo (args, out, error); };
    spec.describe = describeScoreInfo;
    return spec;
}

CommandSpec setMultirests()
{
    auto spec = makeCommandSpec ("setMultirests", "Show or hide multirests (Layout > Show Multirests).", {},
                                 { boolParam ("show", "true = show multirests.") });
    spec.usesBars = false;
    spec.validate = [] (const juce::var& args, const juce::var&, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String&) { out.setProperty ("show", (bool) args["show"]); };
    spec.describe = [] (const juce::var& command, const juce::var&)
    { return juce::String ((bool) command["show"] ? "Show multirests" : "Hide multirests"); };
    return spec;
}

CommandSpec setBarNumber()
{
    auto spec = makeCommandSpec ("setBarNumber",
                                 "Add a bar number change: the bar gets a new printed number and later bars continue from it.",
                                 { "- setBarNumber: \"renumber so bar 5 is bar 1\" -> {bar: 5, number: 1}." },
                                 { intParam ("bar", "Bar that gets the new number.", false),
                                   intParam ("number", "New printed number of that bar (1 or more).", false) });
    // validateBarNumber takes no accepted commands; withoutBatch fits it to the validate
    // callback's signature.
    spec.validate = withoutBatch (validateBarNumber);
    // The command stores the bar's index, but the text shows its printed number: if bar 5 prints
    // as "3", the result is "Number bar 3 as 1".
    spec.describe = [] (const juce::var& command, const juce::var& context)
    { return "Number bar " + printedBarOf (context, intField (command, "bar")) + " as " + juce::String (intField (command, "number")); };
    return spec;
}
} // namespace nvk
