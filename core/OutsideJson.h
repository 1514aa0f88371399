#pragma once

#include "core/OutsideJsonCheck.h"
#include "core/OutsideJsonReader.h"

#include <string>
#include <string_view>

/** Reads JSON that comes from outside the process: the host, files, the network, refusing what the
    framework's reader misreads (see outsideJsonProblem). Header-only, so the stand-ins use it too. */
namespace utils
{
/** The value the framework's JSON::parse makes of the text, after outsideJsonProblem lets it through;
    read in one pass where the text allows it. */
inline juce::Result parseOutsideJson (std::string_view utf8, juce::var& result, int maxNesting = maxOutsideJsonNesting)
{
    if (outsidejson::OutsideJsonReader (utf8, maxNesting).read (result))
        return juce::Result::ok();
    if (auto problem = outsideJsonProblem (utf8, maxNesting); problem.isNotEmpty())
        return juce::Result::fail (problem);
    return juce::JSON::parse (juce::String::fromUTF8 (utf8.data(), (int) utf8.size()), result);
}

inline juce::Result parseOutsideJson (const std::string& utf8, juce::var& result, int maxNesting = maxOutsideJsonNesting)
{
    return parseOutsideJson (std::string_view (utf8), result, maxNesting);
}

inline juce::Result parseOutsideJson (const juce::String& text, juce::var& result, int maxNesting = maxOutsideJsonNesting)
{
    return parseOutsideJson (std::string_view (text.toRawUTF8(), text.getNumBytesAsUTF8()), result, maxNesting);
}

/** The parsed value, or void when the text is refused or is not JSON. */
inline juce::var parseOutsideJson (const juce::String& text)
{
    juce::var result;
    return parseOutsideJson (text, result).wasOk() ? result : juce::var();
}
} // namespace utils
