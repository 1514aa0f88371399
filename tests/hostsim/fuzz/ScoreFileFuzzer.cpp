// libFuzzer entry (clang only): reads arbitrary bytes as a score file; what loads is written back
// and read again, and must give the same score. Bad files must come back as errors, never crashes.
#include "core/OutsideJson.h"
#include "hostsim/score/ScoreFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    juce::var json;
    if (utils::parseOutsideJson (text, json).failed())
        return 0;
    hostsim::SimScore score;
    juce::String error;
    if (! hostsim::ScoreFile::read (json, score, error))
        return 0;
    hostsim::SimScore again;
    if (! hostsim::ScoreFile::read (hostsim::ScoreFile::write (score), again, error) || ! (again == score))
        __builtin_trap();
    return 0;
}
