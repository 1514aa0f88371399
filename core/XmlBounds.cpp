#include "core/XmlBounds.h"

namespace utils
{
namespace
{
constexpr auto npos = std::string_view::npos;

/** The position after the end mark, or npos when the text ends first. */
size_t skipPast (std::string_view text, size_t from, std::string_view endMark)
{
    const auto found = text.find (endMark, from);
    return found == npos ? npos : found + endMark.size();
}

/** Scans a start tag from its "<"; counts its attributes by their "=" outside quoted values. */
struct StartTag
{
    size_t end = npos; // after its ">"
    int attributes = 0;
    bool selfClosing = false;
};

StartTag scanStartTag (std::string_view text, size_t from)
{
    StartTag tag;
    char quote = 0;
    for (auto i = from + 1; i < text.size(); ++i)
    {
        const auto c = text[i];
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '=')
            ++tag.attributes;
        else if (c == '>')
        {
            tag.end = i + 1;
            tag.selfClosing = text[i - 1] == '/';
            return tag;
        }
    }
    return tag;
}

class Scan
{
public:
    Scan (std::string_view t, const XmlBounds& b) : text (t), bounds (b) {}

    juce::String run()
    {
        for (auto i = text.find ('<'); i != npos; i = text.find ('<', i))
        {
            i = step (i);
            if (why.isNotEmpty() || i == npos)
                break;
        }
        return why;
    }

private:
    size_t step (size_t at)
    {
        const auto rest = text.substr (at);
        if (rest.starts_with ("<!--"))
            return skipPast (text, at + 4, "-->");
        if (rest.starts_with ("<![CDATA["))
            return skipPast (text, at + 9, "]]>");
        if (rest.starts_with ("<?"))
            return skipPast (text, at + 2, "?>");
        if (rest.starts_with ("<!"))
            return refuse ("It declares a document type, which these files never do.");
        if (rest.starts_with ("</"))
        {
            --depth;
            return skipPast (text, at + 2, ">");
        }
        return element (at);
    }

    size_t element (size_t at)
    {
        if (++elements > bounds.maxElements)
            return refuse ("It holds more than " + juce::String (bounds.maxElements) + " elements.");
        if (++depth > bounds.maxDepth)
            return refuse ("Its elements are nested more than " + juce::String (bounds.maxDepth) + " levels deep.");
        const auto tag = scanStartTag (text, at);
        if (tag.attributes > bounds.maxAttributesPerElement)
            return refuse ("One of its elements holds more than " + juce::String (bounds.maxAttributesPerElement) + " attributes.");
        if (tag.selfClosing)
            --depth;
        return tag.end;
    }

    size_t refuse (const juce::String& reason)
    {
        why = reason;
        return npos;
    }

    std::string_view text;
    const XmlBounds& bounds;
    int depth = 0, elements = 0;
    juce::String why;
};
} // namespace

juce::String XmlBounds::tooLargeText() const
{
    return "It is larger than " + juce::String ((juce::int64) (maxBytes >> 20)) + " MB.";
}

/** Whether "<?" stands anywhere after the first element's start, however the rest reads (in a tag,
    text or a comment): the framework's parser loops for ever on a processing instruction followed
    by text inside an element, and the files written here hold none after the declaration. */
bool holdsInstructionAfterRoot (std::string_view text)
{
    for (auto at = text.find ('<'); at != npos; at = text.find ('<', at + 1))
        if (at + 1 < text.size() && text[at + 1] != '?' && text[at + 1] != '!')
            return text.find ("<?", at) != npos;
    return false;
}

juce::String xmlBeyondBounds (std::string_view text, const XmlBounds& bounds)
{
    if (text.size() > bounds.maxBytes)
        return bounds.tooLargeText();
    // Bytes that are no UTF-8 are read as some other characters and written back as those, so
    // such a file would not read the same once saved.
    if (! juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size())))
        return "It is not text in UTF-8, which these files always are.";
    if (holdsInstructionAfterRoot (text))
        return "It holds a processing instruction inside its elements, which these files never do.";
    return Scan (text, bounds).run();
}
} // namespace utils
