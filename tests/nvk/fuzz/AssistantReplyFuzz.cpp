// libFuzzer entry: any bytes as the body of the AI service's answer to a chat request, read the
// way the client reads it (a success and an error status), the assistant's message that goes
// back to the service with the next request written out, and the reply's account block applied to
// the account snapshot and read back.
#include "products/nvk/client/AccountStatus.h"
#include "products/nvk/client/OpenAiReply.h"
#include "products/nvk/commands/JsonLine.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto body = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    for (const auto status : { 200, 402 })
    {
        const auto reply = nvk::parseOpenAiReply (nvk::NvkHttp::responseOf (status, body));
        nvk::toJsonLine (reply.assistantMessage);
        auto account = nvk::getAccountStatus (nvk::State());
        account.setFromAccountBlock (reply.service);
        account.getCreditsLeft();
        account.getEstRequestsLeft();
    }
    return 0;
}
