#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <mutex>

namespace platform
{
/** Typefaces loaded once and shared for the life of the framework: loading a face reads and
    parses its file. Released with the framework's other objects at shutdown (so nothing
    outlives it), and filled again if fonts are asked for after that. Any thread. */
class TypefaceStore : private juce::DeletedAtShutdown
{
public:
    /** The typeface stored under the key, made by the factory on first use (a null result is
        not stored, so the next call tries again). */
    static juce::Typeface::Ptr get (const juce::String& key, const std::function<juce::Typeface::Ptr()>& make);

private:
    TypefaceStore() = default;
    ~TypefaceStore() override;

    std::map<juce::String, juce::Typeface::Ptr> faces;
};
} // namespace platform
