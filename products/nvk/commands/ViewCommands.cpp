/*
 * Defines the commands that steer playback and the view without editing the score: playback,
 * showPart, goTo and closeParts. All four specs start from viewSpec, which marks them as not
 * changing the score. Their validators write plain numbers in which 0 stands for "not given": no
 * start bar, no staff or no page. The describers test for that same 0 to choose their wording, so
 * both sides have to change together.
 */
#include "products/nvk/commands/ViewCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
void validatePlayback (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const auto action = args["action"].toString();
    // The schema's enum is filled from the same list, so an action added there is offered and
    // accepted alike. Without a text of its own in describePlayback it would read as "Play",
    // though.
    if (! transportActions().contains (action))
    {
        error = "unknown playback action " + quoted (action);
        return;
    }
    int bar = 0;
    // The bar matters only for play. For the other actions fromBar is not even read and goes out
    // as 0, so a stray value cannot make "stop" fail.
    if (action == "play")
    {
        if (! barFromArg (args, "fromBar", context, bar, error))
            return;
        // 0 after the first read means that no bar was given, which is allowed here and means
        // playing from the current line. Only a bar that was given goes through the stricter
        // requireBar.
        if (bar != 0 && ! requireBar (args, "fromBar", context, bar, error))
            return;
    }
    out.setProperty ("action", action);
    out.setProperty ("fromBar", bar);
}

juce::String describePlayback (const juce::var& command, const juce::var& context)
{
    const auto action = command["action"].toString();
    if (action == "stop")
        return "Stop playback";
    if (action == "goToStart")
        return "Move the playback line to the start";
    if (action == "goToEnd")
        return "Move the playback line to the end";
    // Only play is left at this point. The stored bar is converted to its printed number for the
    // text.
    const auto bar = intField (command, "fromBar");
    return bar > 0 ? "Play from bar " + printedBarOf (context, bar) : juce::String ("Play");
}

void validateShowPart (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0;
    juce::String name;
    // A JSON null arrives as a void var and asks for the full score, so it skips the staff check
    // and leaves staff 0 and an empty name.
    if (! args["staffNum"].isVoid())
    {
        if (! readStaffNum (args, "staffNum", context, staff, error))
            return;
        name = instrumentLabel (context, staff);
    }
    out.setProperty ("staffNum", staff);
    out.setProperty ("name", name);
}

void validateGoTo (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int bar = 0;
    const auto page = readInt (args["page"]);
    // This tests whether a page was given, not its value: page 0 is refused with an error and does
    // not fall through to the bar. A given page also wins over a bar, which is then not read.
    // {bar: null, page: 3} yields bar 0 and page 3, {bar: 40, page: null} yields page 0 and the
    // resolved bar.
    if (page)
    {
        if (*page < 1)
        {
            error = "page must be 1 or higher";
            return;
        }
    }
    else if (! requireBar (args, "bar", context, bar, error))
    {
        return;
    }
    out.setProperty ("bar", bar);
    out.setProperty ("page", page.value_or (0));
}

juce::String describeGoTo (const juce::var& command, const juce::var& context)
{
    const auto page = intField (command, "page");
    // Page is tested first because the validator leaves bar at 0 whenever a page was given.
    if (page > 0)
        return "Go to page " + juce::String (page);
    return "Go to bar " + printedBarOf (context, intField (command, "bar"));
}

/** A view command: it leaves the score alone and so never asks for confirmation by itself. */
CommandSpec viewSpec (const juce::String& name, const juce::String& description, const juce::StringArray& guide,
                      std::vector<ParamSpec> params, bool usesBars)
{
    auto spec = makeCommandSpec (name, description, guide, std::move (params));
    spec.usesBars = usesBars;
    // This is what sets view commands apart from edits, so a new view command should be built
    // through this helper too.
    spec.changesScore = false;
    return spec;
}
} // namespace

const juce::StringArray& transportActions()
{
    static const juce::StringArray actions { "play", "stop", "goToStart", "goToEnd" };
    return actions;
}

CommandSpec playback()
{
    auto spec = viewSpec ("playback", "Control Sibelius playback: play, stop, or move the playback line to the start or end.",
                          { "- playback: \"play\" -> {action: \"play\", fromBar: null}; \"play from bar 9\" -> fromBar 9; \"play from the",
                            "beginning\" -> the first bar; \"play the selection\" -> the selection's first bar; \"stop\" -> {action: \"stop\"}." },
                          { enumParam ("action", transportActions(), "play, stop, goToStart or goToEnd."),
                            intParam ("fromBar", "Only for play: bar to start from. null = from the current playback line.", true) },
                          true);
    spec.validate = withoutBatch (validatePlayback);
    spec.describe = describePlayback;
    return spec;
}

CommandSpec showPart()
{
    auto spec = viewSpec ("showPart", "Show an instrument's part, or the full score, in Sibelius.",
                          { "- showPart: \"show/open the trumpet part\" -> {staffNum: trumpet}; \"back to the score\" -> {staffNum: null}.",
                            "createParts is only for \"create/make parts\"." },
                          { intParam ("staffNum", "A staff of the instrument whose part to show. null = the full score.", true) }, false);
    spec.validate = withoutBatch (validateShowPart);
    // The return type is deduced, so both returns must be juce::String; a bare literal in the
    // first would not compile.
    spec.describe = [] (const juce::var& command, const juce::var&)
    {
        if (intField (command, "staffNum") <= 0)
            return juce::String ("Show the full score");
        return "Show the " + command["name"].toString() + " part";
    };
    return spec;
}

CommandSpec goTo()
{
    auto spec = viewSpec ("goTo", "Scroll the Sibelius view to a bar or a page (selects the bar).",
                          { "- goTo: \"go to bar 40\" -> {bar: 40, page: null}; \"go to page 3\" -> {bar: null, page: 3}." },
                          { intParam ("bar", "Bar to go to. null when page is given.", true),
                            intParam ("page", "Page number (1 = first page) to go to. null when bar is given.", true) },
                          true);
    spec.validate = withoutBatch (validateGoTo);
    spec.describe = describeGoTo;
    return spec;
}

CommandSpec closeParts()
{
    auto spec = viewSpec ("closeParts", "Close every open part tab in Sibelius (the parts themselves are kept).",
                          { "- closeParts: \"close the parts\" -> closeParts {}, then showPart {staffNum: null}. Never deletes parts." }, {},
                          false);
    // There are no arguments to check. The empty body adds no fields and leaves error untouched,
    // which accepts the command. It spells out all five parameters itself, where the other specs
    // use withoutBatch to adapt a validator that takes no accepted commands.
    spec.validate = [] (const juce::var&, const juce::var&, const AcceptedCommands&, juce::DynamicObject&, juce::String&) {};
    spec.describe = [] (const juce::var&, const juce::var&) { return juce::String ("Close the part tabs"); };
    return spec;
}
} // namespace nvk
