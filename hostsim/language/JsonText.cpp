/*
 * Bytes go to the last piece until that would pass the piece size, then a new piece starts; total
 * follows each append, so size() needs no walk.
 */
#include "hostsim/language/JsonText.h"

namespace hostsim
{
JsonText::JsonText (const juce::String& text)
{
    append (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void JsonText::append (const char* data, size_t size)
{
    if (size == 0)
        return;
    if (parts.empty() || (! parts.back().empty() && parts.back().size() + size > pieceSize))
    {
        // The first piece is not reserved, so a short text does not take a megabyte. A later
        // append of 3 MiB gets one piece of that size.
        parts.emplace_back();
        if (parts.size() > 1)
            parts.back().reserve (std::max (pieceSize, size));
    }
    parts.back().append (data, size);
    total += size;
}

void JsonText::append (JsonText&& other)
{
    for (auto& piece : other.parts)
        if (! piece.empty())
            parts.push_back (std::move (piece));
    total += other.total;
    other.parts.clear();
    other.total = 0;
}

std::string JsonText::toStdString() const
{
    std::string text;
    text.reserve (size());
    for (auto& piece : parts)
        text += piece;
    return text;
}
} // namespace hostsim
