// Messages from the host as the wire reads them: what the framework's JSON reader would misread
// or crash on never becomes a reply.
#include "hostlink/WireProtocol.h"

#include <gtest/gtest.h>

namespace
{
// Puts the text into the reply unescaped, so malformed JSON reaches the reader exactly as the test
// wrote it.
std::string replyWith (const std::string& methodRes)
{
    return R"({"returnValue": {"msgId": 7, "methodRes": )" + methodRes + "}}";
}
} // namespace

TEST (WireProtocol, RepliesThatTheFrameworkWouldMisreadAreRefused)
{
    // In turn: an integer past 64 bits, an eleven-digit exponent, arrays nested 100000 deep, a
    // three-byte UTF-8 sequence lacking its last byte, and a message that ends at a bare minus
    // sign.
    const std::string refused[] = {
        replyWith ("[1, 99999999999999999999]"),
        replyWith ("1e12345678901"),
        replyWith (std::string (100000, '[') + std::string (100000, ']')),
        replyWith ("[\"\xe2\x82\", 1]"),
        R"({"returnValue": {"msgId": 7, "methodRes": -)",
    };
    // Only the first 80 characters go into a failure message, as the nested case is over 200000
    // long.
    for (const auto& text : refused)
        EXPECT_FALSE (comm::wire::readReply (text).has_value()) << text.substr (0, 80);
}

TEST (WireProtocol, PlainRepliesAreRead)
{
    const auto reply = comm::wire::readReply (replyWith (R"({"bars": [1, -2, 2.5e3], "name": "\u00e9"})"));
    ASSERT_TRUE (reply.has_value());
    EXPECT_EQ (reply->msgId, 7);
    EXPECT_EQ (juce::JSON::toString (reply->methodRes["bars"], true), "[1, -2, 2500.0]");
    EXPECT_EQ (reply->methodRes["name"].toString(), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")));
    EXPECT_EQ (comm::wire::readIntroReplyToken (R"({"sessionToken": "t-1"})"), "t-1");
    // A fault after the token still voids the whole answer, so the result is empty rather than
    // "t".
    EXPECT_EQ (comm::wire::readIntroReplyToken ("{\"sessionToken\": \"t\", \"n\": -}"), "");
}

TEST (WireProtocol, RequestFramesAreTheFrameworksOneLineJsonOfTheCall)
{
    // The frame is written without building the call as an object; the host must not see a difference.
    auto* object = new juce::DynamicObject();
    // The var holds a counted reference, which keeps the object alive for every case that shares
    // it.
    const juce::var nested (object);
    object->setProperty ("tag", juce::String (juce::CharPointer_UTF8 ("a \"quoted\"\\ tag\n\xc3\xa9")));
    object->setProperty ("bars", juce::Array<juce::var> { 1, 2.5, 1.0 / 3.0, juce::var(), true });
    object->setProperty ("empty", juce::Array<juce::var>());

    const juce::var argsCases[] = { {}, 0, -17, 2.5, 1e300, "text", juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac \x01")), true, nested };
    for (const auto& args : argsCases)
    {
        auto* call = new juce::DynamicObject();
        const juce::var expected (call);
        call->setProperty ("message", "invokePlugin");
        call->setProperty ("name", "KLE");
        call->setProperty ("method", "callMethod");
        call->setProperty ("args", juce::Array<juce::var> { 42, "OV_\"Plug\"", juce::String (juce::CharPointer_UTF8 ("f\xc3\xa9tch")), args });
        // Both sides must match byte for byte, including escapes, key order and doubles cut to at
        // most 15 decimal places, which 1.0 / 3.0 puts to the test.
        EXPECT_EQ (comm::wire::makeRequestFrame (42, "OV_\"Plug\"", juce::String (juce::CharPointer_UTF8 ("f\xc3\xa9tch")), args),
                   juce::JSON::toString (expected, true, 15).toStdString());
    }
}
