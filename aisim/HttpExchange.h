#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace aisim
{
/** One HTTP request as it arrived: headers keep their order and spelling. */
struct RecordedRequest
{
    juce::String method;
    juce::String path;
    std::vector<std::pair<juce::String, juce::String>> headers;
    juce::String body;

    /** The first header of that name (compared without case); empty when absent. */
    juce::String header (const juce::String& name) const;
    bool hasHeader (const juce::String& name) const;
    juce::var toJson() const;
};

/** What the server does with one request. */
struct ServiceReply
{
    int status = 200;
    juce::String body;
    juce::String contentType { "application/json" };
    int delayMs = 0;
    /** Close the connection without answering. */
    bool drop = false;
    /** Sent as the "Location" header when not empty, for redirects. */
    juce::String location;
};
} // namespace aisim
