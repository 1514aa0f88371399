#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <vector>

namespace aisim
{
/** One scripted answer of the language model. */
struct ChatStep
{
    enum class Kind { answer, toolCall, error, raw, drop };

    Kind kind = Kind::answer;
    juce::String text;            // answer text, or the raw body
    juce::String toolCallId, toolName;
    juce::var toolArguments;      // written as the JSON string the protocol carries
    int status = 200;             // error and raw steps
    juce::String errorCode;
    bool withBlocks = true;       // error steps: add the account and links blocks
    juce::String contentType { "application/json" };
    juce::String location;        // raw steps: the redirect target, when given
    int delayMs = 0;
    std::optional<int> cost;
    std::optional<juce::String> expectLastToolContains;
    std::optional<int> expectHistoryEntries;
};

/** The stand-in's script: the sign-in code, the account a new sign-in gets, the links, and the
    language model's answers keyed by the text after "Request: " in the turn's user message. */
class ChatScript
{
public:
    /** Reads a script; on failure returns a message naming the member's path and leaves this
        script unchanged. */
    juce::String load (const juce::var& json);

    const juce::String& signInCode() const { return code; }
    const juce::var& accountTemplate() const { return account; }
    const juce::var& links() const { return urls; }
    int stepCost() const { return cost; }

    /** The steps for a request text; null when the script has none. */
    const std::vector<ChatStep>* stepsFor (const juce::String& requestText) const;

private:
    static juce::String readStep (const juce::var& json, const juce::String& path, ChatStep& step);
    static juce::String readKind (const juce::var& json, const juce::String& path, ChatStep& step);
    static juce::String readExpectations (const juce::var& json, const juce::String& path, ChatStep& step);

    juce::String code { "000000" };
    juce::var account;
    juce::var urls;
    int cost = 1;
    std::map<juce::String, std::vector<ChatStep>> conversations;
};
} // namespace aisim
