#include "hostlink/WireProtocol.h"

#include "core/NamedIdentifier.h"
#include "core/OutsideJson.h"

namespace comm::wire
{
// Made once: naming a property by its text looks the name up in the framework's string pool, under
// a lock that every thread naming properties shares.
constexpr utils::NamedIdentifier<"returnValue"> returnValueId {};
constexpr utils::NamedIdentifier<"msgId"> msgIdId {};
constexpr utils::NamedIdentifier<"methodRes"> methodResId {};

static juce::var parseUtf8 (std::string_view text)
{
    juce::var parsed;
    return utils::parseOutsideJson (text, parsed).wasOk() ? parsed : juce::var();
}

juce::var tooLargeRefusal()
{
    auto* refusal = new juce::DynamicObject();
    juce::var holder (refusal);
    refusal->setProperty ("error", "The reply from Sibelius is larger than the " + juce::String (maxMessageBytes / (1024 * 1024))
                                       + " MB the kit accepts.");
    return holder;
}

std::string makeIntro (const juce::String& sessionToken)
{
    // The host expects this exact layout; the token is escaped so that no token can break the JSON.
    juce::String intro = "{\n"
                         "          \"message\": \"connect\",\n"
                         "          \"clientName\": \"Orvanta Tools\",\n"
                         "          \"handshakeVersion\": \"1.0\",\n";
    if (sessionToken.isEmpty())
        intro << "          \"plugins\": [\"KLE\"]\n"
                 "        }";
    else
        intro << "          \"sessionToken\": \"" << juce::JSON::escapeString (sessionToken) << "\"}";
    return intro.toStdString();
}

juce::String readIntroReplyToken (std::string_view text)
{
    const auto reply = parseUtf8 (text);
    if (! reply.isObject())
        return {};
    return reply.getProperty ("sessionToken", {}).toString();
}

std::string makeRequestFrame (int msgId, const juce::String& plugin, const juce::String& method, const juce::var& args)
{
    // The framework's one-line JSON of {message, name, method, args: [msgId, plugin, method, args]},
    // written straight out: every request would otherwise build and free an object tree first.
    static constexpr std::string_view head = R"({"message": "invokePlugin", "name": "KLE", "method": "callMethod", "args": [)";
    juce::MemoryOutputStream out (256);
    out.write (head.data(), head.size());
    out << msgId << ", ";
    juce::JSON::writeToStream (out, plugin, true);
    out << ", ";
    juce::JSON::writeToStream (out, method, true);
    out << ", ";
    juce::JSON::writeToStream (out, args, true, 15);
    out << "]}";
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

std::optional<Reply> readReply (std::string_view text)
{
    // Reading a large reply takes a while; the log dates its arrival apart from what follows.
    if (constexpr size_t largeReplyBytes = 1024 * 1024; text.size() >= largeReplyBytes)
        juce::Logger::writeToLog ("Host link: reading a reply of " + juce::String ((double) text.size() / (1024.0 * 1024.0), 1) + " MB");
    const auto message = parseUtf8 (text);
    if (! message.isObject())
        return std::nullopt;
    const auto returnValue = message.getProperty (returnValueId, {});
    if (! returnValue.isObject())
        return std::nullopt;
    const int msgId = returnValue.getProperty (msgIdId, {});
    if (msgId == 0)
        return std::nullopt;
    return Reply { msgId, returnValue.getProperty (methodResId, {}) };
}
} // namespace comm::wire
