// libFuzzer entry: any bytes as the assistant's reply, {"commands": [...], "context": {...}}: the
// score context as the kit builds it and the commands as the model sends them, through the checks
// and descriptions every reply goes through before anything reaches the host; and a read tool,
// {"tool", "args", "hostReply"}: the model's arguments and the host's answer to the read.
#include "core/OutsideJson.h"
#include "products/nvk/commands/BatchValidation.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ReadTools.h"
#include "products/nvk/commands/ScoreContext.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    juce::var reply;
    if (utils::parseOutsideJson (std::string_view (reinterpret_cast<const char*> (data), size), reply).failed())
        return 0;
    auto context = reply["context"];
    nvk::labelContext (context);
    const auto result = nvk::validateCommandBatch (reply["commands"], context);
    // An accepted chord holds no more pitches than there are.
    for (const auto& command : result.commands)
    {
        if (const auto* notes = command["notes"].getArray())
            for (const auto& note : *notes)
                if (note["pitches"].size() > 128)
                    __builtin_trap();
    }
    for (const auto& command : result.commands)
        nvk::describeCommand (command, context);
    nvk::needsConfirmation (result.commands);
    nvk::changesScore (result.commands);
    const auto tool = reply["tool"].toString();
    juce::String error;
    nvk::buildReadToolRequest (tool, reply["args"], context, error);
    nvk::formatReadResult (tool, reply["hostReply"], reply["args"], context);
    nvk::toJsonLine (reply);
    return 0;
}
