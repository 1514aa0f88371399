/*
 * Builds a message's text from Latin-1 bytes; null leaves it empty.
 */
#include "ui/Message.h"

#include <vector>

namespace gui
{
Message::Message (const char* latin1Text)
{
    if (latin1Text == nullptr)
        return;
    std::vector<juce::juce_wchar> chars;
    // Without the unsigned step, bytes above 127 could become negative where char is signed.
    for (auto* p = latin1Text; *p != 0; ++p)
        chars.push_back ((juce::juce_wchar) (unsigned char) *p);
    chars.push_back (0);
    text = juce::String (juce::CharPointer_UTF32 (chars.data()));
}
} // namespace gui
