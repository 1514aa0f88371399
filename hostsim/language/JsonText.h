#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace hostsim
{
/** JSON text kept in pieces of about a megabyte. A reply of tens of megabytes then never needs
    one block grown by copying, and each piece comes from memory that earlier runs freed. */
class JsonText
{
public:
    JsonText() = default;
    explicit JsonText (const juce::String& text);

    void append (const char* data, size_t size);
    void append (char c) { append (&c, 1); }
    void append (const std::string& s) { append (s.data(), s.size()); }
    /** Takes over the other text's pieces without copying them. */
    void append (JsonText&& other);

    size_t size() const { return total; }
    bool isEmpty() const { return size() == 0; }
    /** The pieces in order; their concatenation is the text. */
    const std::vector<std::string>& pieces() const { return parts; }
    std::string toStdString() const;

private:
    static constexpr size_t pieceSize = 1024 * 1024;
    std::vector<std::string> parts;
    size_t total = 0;
};
} // namespace hostsim
