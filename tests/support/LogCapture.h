#pragma once

#include <juce_core/juce_core.h>

namespace ov::test
{
/** Collects what the kit logs while it lives. */
class LogCapture : public juce::Logger
{
public:
    LogCapture() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
    ~LogCapture() override { juce::Logger::setCurrentLogger (previous); }
    void logMessage (const juce::String& message) override { lines.add (message); }
    juce::StringArray lines;

private:
    juce::Logger* previous;
};
} // namespace ov::test
