// libFuzzer entry: any bytes as a host reply, through the score reader and the reply appliers.
#include "core/OutsideJson.h"
#include "products/lmv/model/HostReplyAppliers.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreReader.h"

#include <cstddef>
#include <cstdint>

namespace
{
/** Keeps the reader's refusal messages off the console while fuzzing. */
struct SilentLogger : juce::Logger
{
    void logMessage (const juce::String&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Never destroyed: the framework may still log while the process exits.
    static auto* const logger = new SilentLogger();
    juce::Logger::setCurrentLogger (logger);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    juce::var reply;
    if (utils::parseOutsideJson (text, reply).failed())
        return 0;

    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::ScoreReader reader (score);
    reader.read (reply, lmv::ScoreReader::fullRead);
    reader.read (reply, lmv::ScoreReader::refresh);
    lmv::applyTempoCurveEditReply (reply, score, {});
    lmv::applyHitPointListReply (reply, score, {});
    lmv::applyTempoCurveEditReply (juce::var (text), score, {});
    return 0;
}
