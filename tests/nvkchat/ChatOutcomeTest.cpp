// How turns end: the service's refusals with their texts and buttons, the low-credit warning,
// and the feedback report sent to the service.
#include "ChatTurnHost.h"
#include "JsonShape.h"

#include "products/nvk/chat/ChatMessages.h"

namespace nvk::test
{
namespace
{
// Scripts the service's replies and then checks what the user sees, what the log records and what
// is sent back. errorStep builds a refusal that takes the place of a model reply. The tests cover
// the mapping from error codes to chat lines, the moment the low-credit warning appears, and a
// feedback report from draft to request body and log record.
juce::var errorStep (int status, const juce::String& code, const juce::String& message)
{
    return juce::Array<juce::var> { object ({ { "error", object ({ { "status", status }, { "code", code }, { "message", message } }) } }) };
}
} // namespace

class ChatOutcomes : public ChatTurnHost
{
};

TEST_F (ChatOutcomes, ServiceRefusalsShowTheirTextRoleAndButtons)
{
    // A row holds the scripted refusal and plan, then the expected chat line as "role: text
    // [buttons]". The code picks the text, not the status: the 503 rows differ among themselves,
    // and no_credits also depends on the plan. An unknown code shows the service's message or,
    // when that is empty, the status number.
    const struct
    {
        int status;
        const char* code;
        const char* message;
        const char* plan;
        const char* shown;
    } cases[] = {
        { 401, "signed_out", "Token revoked.", "trial", "error: You've been signed out. [signIn]" },
        { 402, "no_credits", "No credits.", "pro",
          "info: You have no Nuvik credits left. Upgrade your plan or buy more credits to keep going. [upgrade,topup]" },
        { 402, "no_credits", "No credits.", "trial", "info: You have no Nuvik credits left. Choose a plan to keep going. [upgrade]" },
        { 413, "too_large", "Too large.", "trial", "error: This request is too large. Try a smaller passage." },
        { 426, "upgrade_required", "Old.", "trial", "error: Please update Orvanta Tools. [update]" },
        { 429, "rate_limited", "Slow down.", "trial", "error: Too many requests, wait a moment." },
        { 502, "ai_unavailable", "Down.", "trial", "error: The AI service didn't answer. Try again." },
        { 503, "ai_busy", "Busy.", "trial", "error: The AI service is busy. Try again in a moment." },
        { 503, "unavailable", "Maintenance.", "trial", "error: Nuvik is temporarily unavailable." },
        { 503, "not_configured", "Off.", "trial", "error: Nuvik is temporarily unavailable." },
        { 400, "strange_code", "Something odd happened.", "trial", "error: Something odd happened." },
        { 500, "strange_code", "", "trial", "error: Nuvik server error 500." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.code) + " " + c.plan);
        script (object ({ { "hello", errorStep (c.status, c.code, c.message) } }), c.plan);
        // Without this the lines of earlier rows would still be in the chat and the two-line
        // comparison below would fail.
        controller->clearConversation();
        say ("hello");
        EXPECT_EQ (chat(), juce::StringArray ("user: hello", c.shown));
        const auto turn = logRecords().getLast();
        EXPECT_EQ (turn["outcome"].toString(), "failed");
        // For no_credits the log keeps the service's own message. Otherwise it keeps the shown
        // text without role and buttons: "error: You've been signed out. [signIn]" is logged as
        // "You've been signed out."
        EXPECT_EQ (turn["detail"].toString(), juce::String (c.code) == "no_credits" ? c.message : juce::String (c.shown).fromFirstOccurrenceOf (": ", false, false).upToLastOccurrenceOf (" [", false, false));
        // Only signed_out may drop the device token; the rows after it expect a token to be
        // present again.
        EXPECT_EQ (preferences.getDeviceToken().isEmpty(), juce::String (c.code) == "signed_out");
    }
}

TEST_F (ChatOutcomes, TheLowCreditWarningComesOnceAfterASuccessfulTurnNeverAfterAFailure)
{
    const auto badBatch = executeStep ("call_bad", "Delete bar 9", "[{'type': 'deleteBars', 'barNumbering': 'internal', 'fromBar': 9, 'toBar': null}]");
    // The trial starts at 12. One step for the first hello, three for the failed batch and one for
    // the second hello leave 12 - 1 - 3 - 1 = 7, the number in the warning.
    script (object ({ { "hello", juce::Array<juce::var> { answerStep ("Hi.") } },
                      { "delete bar 9", juce::Array<juce::var> { badBatch, badBatch, badBatch } } }),
            "trial", 12);
    say ("hello");
    EXPECT_EQ (lastMessage(), "assistant: Hi.");
    // Three charged steps cross the threshold, but the turn fails.
    say ("delete bar 9");
    // The failed turn ends with its own error; the warning waits for the next turn that succeeds.
    EXPECT_TRUE (lastMessage().startsWith ("error: Command 1 (deleteBars): ")) << lastMessage();
    say ("hello");
    EXPECT_EQ (lastMessage(), "info: Your free trial is almost used up: about 7 requests left. [upgrade]");
    say ("hello");
    EXPECT_EQ (lastMessage(), "assistant: Hi.");
}

TEST_F (ChatOutcomes, FeedbackIsSentCutToItsLimitsAndLogged)
{
    script (object ({ { "hello", juce::Array<juce::var> { answerStep ("Hi.") } } }));
    say ("hello");
    auto draft = controller->lastTurnDraft();
    EXPECT_EQ (draft.request, "hello");
    EXPECT_EQ (draft.actual, "Hi.");
    ASSERT_TRUE (draft.details.isObject());
    const juce::String accent (juce::CharPointer_UTF8 ("\xc3\xa9"));
    // The result must be exactly 4000 accents, so the spaces are trimmed before the cut; cutting
    // first would lose two places to the leading spaces. The accent takes two bytes in UTF-8,
    // which shows that the limit counts characters.
    draft.request = "  " + juce::String::repeatedString (accent, 4001) + " ";
    draft.actual = juce::String::repeatedString ("b", 4500);

    // Stays empty until the callback has run, which is what the wait below looks for.
    std::optional<std::pair<bool, juce::String>> result;
    controller->submitFeedback (draft, juce::String::repeatedString ("c", 2500), true, true,
                                [&] (bool sent, juce::String text) { result.emplace (sent, text); });
    ASSERT_TRUE (ov::test::runUntil ([&] { return result.has_value(); }));
    EXPECT_TRUE (result->first) << result->second;

    juce::var body;
    const auto recorded = service.records();
    for (auto& record : ov::test::elementsOf (recorded))
        if (record["path"].toString() == "/api/nvk/feedback")
            body = juce::JSON::parse (record["body"].toString());
    EXPECT_EQ (body["request"].toString(), juce::String::repeatedString (accent, 4000));
    EXPECT_EQ (body["actual"].toString().length(), 4000);
    EXPECT_EQ (body["expected"].toString().length(), 2000);
    EXPECT_TRUE ((bool) body["anonymous"]);
    EXPECT_EQ (body["details"]["turnId"].toString(), draft.turnId);
    EXPECT_EQ (service.violations(), juce::StringArray());

    const auto logged = logRecords().getLast();
    EXPECT_EQ (logged["event"].toString(), "feedbackRequest");
    EXPECT_EQ (logged["turnId"].toString(), draft.turnId);
    // The log holds the text as cut for sending, not the 2500 characters passed in.
    EXPECT_EQ (logged["expected"].toString().length(), 2000);
    EXPECT_TRUE ((bool) logged["uploaded"]);

    // Signed out, the report cannot go, and the log says so.
    preferences.setDeviceToken ({});
    // A result left over from the first report would end the next wait at once and be read as the
    // second outcome.
    result.reset();
    controller->submitFeedback (draft, "x", false, false, [&] (bool sent, juce::String text) { result.emplace (sent, text); });
    ASSERT_TRUE (ov::test::runUntil ([&] { return result.has_value(); }));
    EXPECT_FALSE (result->first);
    EXPECT_FALSE ((bool) logRecords().getLast()["uploaded"]);
}
} // namespace nvk::test
