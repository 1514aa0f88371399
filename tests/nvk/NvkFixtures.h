#pragma once

#include "products/nvk/commands/CommandTable.h"

#include <juce_core/juce_core.h>

namespace nvk::test
{
/** Parses JSON written in a test (single quotes stand for double quotes to keep fixtures short). */
inline juce::var json (const juce::String& text)
{
    return juce::JSON::parse (text.replaceCharacter ('\'', '"'));
}

/** A staff entry as the host writes it. */
inline juce::var staff (int num, int top, const juce::String& name, bool ossia = false, int from = 0, int to = 0)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("staffNum", num);
    o->setProperty ("instrumentTopStaffNum", top);
    o->setProperty ("fullInstrumentName", name);
    o->setProperty ("shortInstrumentName", name.substring (0, 3) + ".");
    o->setProperty ("hasPart", false);
    o->setProperty ("kind", ossia ? "ossia" : "normal");
    o->setProperty ("ossiaFromBar", from);
    o->setProperty ("ossiaToBar", to);
    return o;
}

/** A context of the given staves and bars; printed numbers equal internal ones unless given. */
inline juce::var context (juce::Array<juce::var> staves, int barCount = 10, juce::StringArray printed = {})
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("success", true);
    o->setProperty ("title", "Test");
    o->setProperty ("barCount", barCount);
    juce::Array<juce::var> printedBars, lengths;
    for (int i = 1; i <= barCount; ++i)
    {
        printedBars.add (printed.isEmpty() ? juce::String (i) : printed[i - 1]);
        lengths.add (1024);
    }
    o->setProperty ("printedBars", printedBars);
    o->setProperty ("barLengths", lengths);
    o->setProperty ("staffList", staves);
    o->setProperty ("barlineGroups", juce::Array<juce::var>());
    o->setProperty ("selection", json ("{'isPassage': false}"));
    return o;
}

/** A command record whose validator copies the listed integer fields, or fails with a fixed text. */
inline CommandSpec command (const juce::String& name, juce::String failure = {})
{
    CommandSpec spec;
    spec.name = name;
    spec.description = "Test command " + name + ".";
    spec.validate = [failure] (const juce::var& args, const juce::var&, const AcceptedCommands&,
                               juce::DynamicObject& out, juce::String& error)
    {
        if (failure.isNotEmpty())
            error = failure;
        else
            out.setProperty ("value", args["value"]);
    };
    spec.describe = [name] (const juce::var&, const juce::var&) { return "Do " + name + "."; };
    return spec;
}
} // namespace nvk::test
