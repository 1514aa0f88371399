#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstddef>

namespace utils
{
/** The text of a NamedIdentifier, held in its type. */
template <std::size_t N>
struct IdentifierText
{
    constexpr IdentifierText (const char (&text)[N]) { std::copy_n (text, N, chars); }
    char chars[N] {};
};

/** A node type or property name that is pooled on first use rather than at start-up.
    The kit has hundreds of names; pooling them all while the program starts makes the
    framework's string pool read its own clock before that clock's file has started.
    Converts to the juce::Identifier it names wherever one is expected. */
template <IdentifierText Text>
struct NamedIdentifier
{
    static const juce::Identifier& get()
    {
        static const juce::Identifier id { Text.chars };
        return id;
    }

    operator const juce::Identifier&() const { return get(); }
    const juce::String& toString() const { return get().toString(); }
    juce::String::CharPointerType getCharPointer() const { return get().getCharPointer(); }
};
} // namespace utils
