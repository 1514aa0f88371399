#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

/** Bounds an XML text from outside must keep before the framework's parser sees it: the parser
    recurses once per level of nesting (a text nested deep enough ends the process) and takes time
    growing with the square of an element's attributes. */
namespace utils
{
struct XmlBounds
{
    int maxDepth = 64; // as the JSON readers
    int maxElements = 1000000;
    int maxAttributesPerElement = 10000;
    size_t maxBytes = size_t (64) << 20;

    /** What the user is told of a text longer than maxBytes. */
    juce::String tooLargeText() const;
};

/** Why the text lies beyond the bounds, as a sentence for the user; empty when it keeps them. A
    document type declaration (which may define entities that grow as they are read) and a
    processing instruction inside the elements (on which the parser can loop for ever) are refused
    too. The text is scanned once and not checked for being well formed: the parser does that. */
juce::String xmlBeyondBounds (std::string_view text, const XmlBounds& bounds = {});
} // namespace utils
