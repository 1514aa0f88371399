// libFuzzer entry: any bytes as a message from the host's WebSocket interface, read as the answer
// to the intro and as a reply to a request.
#include "hostlink/WireProtocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);
    comm::wire::readIntroReplyToken (text);
    if (auto reply = comm::wire::readReply (text))
        juce::JSON::toString (reply->methodRes);
    return 0;
}
