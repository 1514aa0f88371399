/*
 * Compares a chat request's body with the exact shape that the protocol expects and returns each
 * difference as a line of text. It looks at the top-level members, then the tools, then the
 * messages, where plain history comes first and pairs of tool call and tool answer follow the
 * newest user message. Most checks carry on after a problem, so one call can report several; a
 * check stops early where the rest would have nothing sound to compare.
 */
#include "aisim/ChatConformance.h"

#include "aisim/JsonValues.h"
#include "aisim/StrictSchema.h"

namespace aisim
{
namespace
{
using json::memberNames;

bool hasMembers (const juce::var& object, const juce::StringArray& expected)
{
    // The lists must agree in length, order and letter case, so an extra or missing member fails
    // as well.
    return memberNames (object) == expected;
}

juce::String at (int index)
{
    return "messages[" + juce::String (index) + "]";
}
} // namespace

juce::StringArray ChatConformance::check (const juce::var& body)
{
    juce::StringArray problems;
    if (body.getDynamicObject() == nullptr)
    {
        problems.add ("body is not a JSON object");
        return problems;
    }
    checkMembers (body, problems);
    checkTools (body["tools"], problems);
    checkMessages (body["messages"], problems);
    return problems;
}

void ChatConformance::checkMembers (const juce::var& body, juce::StringArray& problems)
{
    const juce::StringArray expected { "messages", "tools", "tool_choice", "parallel_tool_calls" };
    if (! hasMembers (body, expected))
        problems.add ("body members are " + memberNames (body).joinIntoString (", ") + "; expected " + expected.joinIntoString (", "));
    // The type is tested along with the value, here and below: a missing member or the number 0
    // would also convert to false and pass for a real "false".
    if (! (body["tool_choice"].isString() && body["tool_choice"].toString() == "auto"))
        problems.add ("\"tool_choice\" is not \"auto\"");
    if (! (body["parallel_tool_calls"].isBool() && ! (bool) body["parallel_tool_calls"]))
        problems.add ("\"parallel_tool_calls\" is not false");
}

void ChatConformance::checkTools (const juce::var& tools, juce::StringArray& problems)
{
    if (! tools.isArray() || tools.size() == 0)
    {
        problems.add ("\"tools\" is not a non-empty array");
        return;
    }
    if (tools[0]["function"]["name"].toString() != "execute_score_commands")
        problems.add ("the first tool is not execute_score_commands");
    for (int i = 0; i < tools.size(); ++i)
    {
        // A missing member reads as a void value, so a tool without "function" is reported by the
        // checks below and the loop goes on to the next tool.
        const auto& fn = tools[i]["function"];
        const auto where = "tools[" + juce::String (i) + "] (" + fn["name"].toString() + ")";
        if (tools[i]["type"].toString() != "function" || ! fn["name"].isString())
            problems.add (where + " is not a named function");
        if (! (fn["strict"].isBool() && (bool) fn["strict"]))
            problems.add (where + " is not strict");
        problems.addArray (StrictSchema::checkStrictness (fn["parameters"], where + ".parameters"));
    }
}

juce::StringArray ChatConformance::malformedTools (const juce::var& tools)
{
    // Kept apart from check() because the service refuses a request with such a schema instead of
    // only logging it. When "tools" is no array the list stays empty here, and checkTools reports
    // that case.
    juce::StringArray problems;
    if (auto* list = tools.getArray())
        for (int i = 0; i < list->size(); ++i)
            problems.addArray (StrictSchema::checkWellFormed ((*list)[i]["function"]["parameters"],
                                                              "tools[" + juce::String (i) + "].parameters"));
    return problems;
}

void ChatConformance::checkMessages (const juce::var& messages, juce::StringArray& problems)
{
    if (! messages.isArray() || messages.size() < 2)
    {
        problems.add ("\"messages\" needs at least the system and the user message");
        return;
    }
    if (messages[0]["role"].toString() != "system" || ! hasMembers (messages[0], { "role", "content" }))
        problems.add ("messages[0] is not the system message {role, content}");

    int user = -1;
    // Searches backwards for the newest user message and stops before index 0, the system message.
    // For system, user, assistant, user, assistant, tool it finds 3: entries 1 to 3 are history,
    // and 4 and 5 form a tool pair.
    for (int i = messages.size(); --i >= 1 && user < 0;)
        if (messages[i]["role"].toString() == "user")
            user = i;
    if (user < 0)
    {
        problems.add ("no user message");
        return;
    }
    for (int i = 1; i <= user; ++i)
    {
        const auto role = messages[i]["role"].toString();
        // History holds text only, so a tool call or a tool answer before the newest user message
        // is a problem. The two roles need not alternate.
        if ((role != "user" && role != "assistant") || ! hasMembers (messages[i], { "role", "content" }) || ! messages[i]["content"].isString())
            problems.add (at (i) + " is not a history entry {role, content} of a user or the assistant");
    }
    checkToolPairs (messages, user + 1, problems);
}

void ChatConformance::checkToolPairs (const juce::var& messages, int from, juce::StringArray& problems)
{
    // Each round takes a call and its answer: from 4 it reads 4 and 5, then 6 and 7. When the user
    // message is the last one, the loop does not run.
    for (int i = from; i < messages.size(); i += 2)
    {
        const auto& call = messages[i];
        const auto& calls = call["tool_calls"];
        // A wrong message at this place would shift the later pairs, so the check ends here. A
        // wrong answer further down is reported and the next pair is still read.
        if (call["role"].toString() != "assistant" || ! calls.isArray() || calls.size() != 1)
        {
            problems.add (at (i) + " is not an assistant message with one tool call");
            return;
        }
        // The last call must already be answered when the request is sent, so a call at the end of
        // the list is a problem.
        if (i + 1 >= messages.size())
        {
            problems.add (at (i) + ": the tool call has no tool answer");
            return;
        }
        const auto& answer = messages[i + 1];
        // The ids are compared only when the answer has the right shape, so one bad message is not
        // reported twice.
        if (answer["role"].toString() != "tool" || ! hasMembers (answer, { "role", "tool_call_id", "content" }))
            problems.add (at (i + 1) + " is not a tool message {role, tool_call_id, content}");
        else if (answer["tool_call_id"].toString() != calls[0]["id"].toString())
            problems.add (at (i + 1) + ": tool_call_id \"" + answer["tool_call_id"].toString() + "\" matches no call (expected \""
                          + calls[0]["id"].toString() + "\")");
    }
}
} // namespace aisim
