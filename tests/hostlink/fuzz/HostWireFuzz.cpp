// libFuzzer entry: any bytes as a message from the host's WebSocket interface, read as the answer
// to the intro and as a reply to a request; and wherever the one-pass reader of outside JSON reads
// the bytes, the checked framework parse must accept them and give the same value.
#include "core/OutsideJson.h"
#include "hostlink/WireProtocol.h"
#include "tests/support/SameJsonValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void compareWithTheFrameworkParse (const std::string& text)
{
    juce::var oneAnswer, framework;
    if (! utils::outsidejson::OutsideJsonReader (text, utils::maxOutsideJsonNesting).read (oneAnswer))
        return;
    const auto problem = utils::outsideJsonProblem (text);
    const auto parsed = problem.isEmpty() && juce::JSON::parse (juce::String::fromUTF8 (text.data(), (int) text.size()), framework).wasOk();
    const auto difference = parsed ? ov::test::jsonValueDifference (oneAnswer, framework) : juce::String ("the checked parse refuses it");
    if (difference.isNotEmpty())
    {
        std::fprintf (stderr, "one-pass reader disagrees: %s\n", difference.toRawUTF8());
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);
    compareWithTheFrameworkParse (text);
    comm::wire::readIntroReplyToken (text);
    if (auto reply = comm::wire::readReply (text))
        juce::JSON::toString (reply->methodRes);
    return 0;
}
