/*
 * Turns a parsed JSON script into the model answers to play back, or refuses it with a message
 * naming the offending member's path. load checks the top-level members and hands each step to
 * readStep, which fills one ChatStep with the help of readKind and readExpectations. An empty
 * string means success throughout, so each caller passes on the first non-empty result and reading
 * stops there. Once a script is loaded, stepsFor finds a conversation by its request text.
 */
#include "aisim/ChatScript.h"

namespace aisim
{
namespace
{
constexpr int scriptVersion = 1;

// A number written with a fraction, such as 1.0, is held as a double and refused here, so the
// casts to int that follow this test never cut a fraction off.
bool isWholeNumber (const juce::var& v)
{
    return v.isInt() || v.isInt64();
}

juce::String needs (const juce::String& path, const juce::String& what)
{
    return path + ": " + what;
}
} // namespace

juce::String ChatScript::load (const juce::var& json)
{
    if (json.getDynamicObject() == nullptr)
        return needs ("script", "must be a JSON object");
    if (! isWholeNumber (json["version"]) || (int) json["version"] != scriptVersion)
        return needs ("script.version", "must be " + juce::String (scriptVersion));
    if (! json["code"].isString() || json["code"].toString().isEmpty())
        return needs ("script.code", "must be a non-empty text");
    if (json.hasProperty ("stepCost") && (! isWholeNumber (json["stepCost"]) || (int) json["stepCost"] < 0))
        return needs ("script.stepCost", "must be a whole number of at least 0");
    // Only the kind of these two blocks is checked; their members are kept as the script wrote
    // them.
    for (auto* block : { "account", "urls" })
        if (json[block].getDynamicObject() == nullptr)
            return needs (juce::String ("script.") + block, "must be an object");
    auto* requests = json["requests"].getDynamicObject();
    if (requests == nullptr)
        return needs ("script.requests", "must be an object");

    // Steps are gathered in a local map, so an error in a late step can return without having
    // touched the conversations already loaded.
    std::map<juce::String, std::vector<ChatStep>> read;
    for (auto& entry : requests->getProperties())
    {
        // Errors carry the full route to the member: a bad delay in the second step for "hi" is
        // reported at script.requests["hi"][1].delayMs.
        const auto path = "script.requests[\"" + entry.name.toString() + "\"]";
        if (! entry.value.isArray() || entry.value.size() == 0)
            return needs (path, "must be a non-empty array of steps");
        auto& steps = read[entry.name.toString()];
        for (int i = 0; i < entry.value.size(); ++i)
        {
            ChatStep step;
            if (auto e = readStep (entry.value[i], path + "[" + juce::String (i) + "]", step); e.isNotEmpty())
                return e;
            steps.push_back (std::move (step));
        }
    }

    // Nothing below can fail, so the members change together or not at all.
    code = json["code"].toString();
    // A script without "stepCost" sets the cost back to 1 rather than keeping the value of a
    // script loaded earlier.
    cost = json.hasProperty ("stepCost") ? (int) json["stepCost"] : 1;
    // Copying a var that holds an object shares that object, so the deep copies keep later changes
    // to the caller's JSON out of the script.
    account = json["account"].clone();
    urls = json["urls"].clone();
    conversations = std::move (read);
    return {};
}

// Fills the step as it goes and may leave it half written on an error; load discards it in that
// case. Members missing from the JSON keep the defaults of ChatStep.
juce::String ChatScript::readStep (const juce::var& json, const juce::String& path, ChatStep& step)
{
    if (json.getDynamicObject() == nullptr)
        return needs (path, "must be an object");
    if (json.hasProperty ("delayMs"))
    {
        if (! isWholeNumber (json["delayMs"]) || (int) json["delayMs"] < 0 || (int) json["delayMs"] > 600000)
            return needs (path + ".delayMs", "must be a whole number from 0 to 600000");
        step.delayMs = json["delayMs"];
    }
    if (json.hasProperty ("cost"))
    {
        // The cost stays unset when the member is missing, which keeps "no cost given" apart from
        // an explicit cost of 0.
        if (! isWholeNumber (json["cost"]) || (int) json["cost"] < 0)
            return needs (path + ".cost", "must be a whole number of at least 0");
        step.cost = (int) json["cost"];
    }
    if (auto e = readKind (json, path, step); e.isNotEmpty())
        return e;
    return readExpectations (json, path, step);
}

juce::String ChatScript::readKind (const juce::var& json, const juce::String& path, ChatStep& step)
{
    // Presence is counted, not value: a step with both "answer" and "drop" gives 2, and one with
    // none of the names gives 0; both are refused. The chain below relies on this, since its last
    // branch takes "drop" for granted.
    int kinds = 0;
    for (auto* k : { "answer", "toolCall", "error", "raw", "drop" })
        kinds += json.hasProperty (k) ? 1 : 0;
    if (kinds != 1)
        return needs (path, "must hold exactly one of answer, toolCall, error, raw, drop");

    if (json.hasProperty ("answer"))
    {
        if (! json["answer"].isString())
            return needs (path + ".answer", "must be a text");
        step.kind = ChatStep::Kind::answer;
        step.text = json["answer"].toString();
    }
    else if (const auto& call = json["toolCall"]; json.hasProperty ("toolCall"))
    {
        // The arguments must be a JSON object here, not the string form that the protocol carries.
        if (! call["id"].isString() || ! call["name"].isString() || call["arguments"].getDynamicObject() == nullptr)
            return needs (path + ".toolCall", "needs a text id, a text name and an arguments object");
        step.kind = ChatStep::Kind::toolCall;
        step.toolCallId = call["id"].toString();
        step.toolName = call["name"].toString();
        step.toolArguments = call["arguments"].clone();
    }
    else if (const auto& error = json["error"]; json.hasProperty ("error"))
    {
        if (! isWholeNumber (error["status"]) || (int) error["status"] < 400 || (int) error["status"] > 599
            || ! error["code"].isString() || ! error["message"].isString())
            return needs (path + ".error", "needs a status from 400 to 599, a text code and a text message");
        step.kind = ChatStep::Kind::error;
        step.status = error["status"];
        step.errorCode = error["code"].toString();
        step.text = error["message"].toString();
        // Blocks are on unless the script gives "blocks" a false value.
        step.withBlocks = ! error.hasProperty ("blocks") || (bool) error["blocks"];
    }
    else if (const auto& raw = json["raw"]; json.hasProperty ("raw"))
    {
        // The range is wider than for error steps, so a raw step can also play successes and
        // redirects, for example a 302 with a "location".
        if (! isWholeNumber (raw["status"]) || (int) raw["status"] < 100 || (int) raw["status"] > 599 || ! raw["body"].isString())
            return needs (path + ".raw", "needs a status from 100 to 599 and a text body");
        step.kind = ChatStep::Kind::raw;
        step.status = raw["status"];
        step.text = raw["body"].toString();
        if (raw.hasProperty ("contentType"))
            step.contentType = raw["contentType"].toString();
        if (raw.hasProperty ("location"))
        {
            if (! raw["location"].isString())
                return needs (path + ".raw.location", "must be a text");
            step.location = raw["location"].toString();
        }
    }
    else
    {
        // Presence alone is not enough: "drop": false or "drop": 1 is an error rather than a step
        // that does nothing.
        if (! (json["drop"].isBool() && (bool) json["drop"]))
            return needs (path + ".drop", "must be true");
        step.kind = ChatStep::Kind::drop;
    }
    return {};
}

juce::String ChatScript::readExpectations (const juce::var& json, const juce::String& path, ChatStep& step)
{
    // Expectations are optional, and those not given stay unset, so an expected history of 0
    // entries differs from having no expectation.
    if (! json.hasProperty ("expect"))
        return {};
    const auto& expect = json["expect"];
    if (expect.getDynamicObject() == nullptr)
        return needs (path + ".expect", "must be an object");
    if (expect.hasProperty ("lastToolContains"))
    {
        if (! expect["lastToolContains"].isString())
            return needs (path + ".expect.lastToolContains", "must be a text");
        step.expectLastToolContains = expect["lastToolContains"].toString();
    }
    if (expect.hasProperty ("historyEntries"))
    {
        if (! isWholeNumber (expect["historyEntries"]) || (int) expect["historyEntries"] < 0)
            return needs (path + ".expect.historyEntries", "must be a whole number of at least 0");
        step.expectHistoryEntries = (int) expect["historyEntries"];
    }
    return {};
}

// The text must match the script's key exactly, including case. The pointer leads into this
// script's own map, so it must not be kept across a later successful load, which replaces that
// map.
const std::vector<ChatStep>* ChatScript::stepsFor (const juce::String& requestText) const
{
    auto it = conversations.find (requestText);
    return it == conversations.end() ? nullptr : &it->second;
}
} // namespace aisim
