#pragma once

#include <juce_core/juce_core.h>

namespace gui
{
/** A message on the kit's in-process buses: a numeric kind and a text (kind or payload).
    Subclasses add plain data and are passed by reference. */
class Message
{
public:
    Message() = default;
    explicit Message (int messageId) : id (messageId) {}
    explicit Message (juce::CharPointer_UTF8 utf8Text) : text (utf8Text) {}
    /** Plain 8-bit text: bytes above 127 are read as Latin-1. */
    explicit Message (const char* latin1Text);
    virtual ~Message() = default;

    virtual juce::String getText() const { return text; }

    int id = 0;
    juce::String text;
};
} // namespace gui
