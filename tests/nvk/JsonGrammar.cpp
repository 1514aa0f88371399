/*
 * Checks a text against the JSON grammar by recursive descent, without building any values. The
 * rules share one position, which moves past what they match; value() picks a rule by the next
 * character, and members() calls back into it for nested items. A failed rule fails the whole
 * check, so the position is never wound back and one object serves one text.
 */
#include "JsonGrammar.h"

namespace nvk::test
{
namespace
{
class GrammarCheck
{
public:
    explicit GrammarCheck (const juce::String& text) : s (text.toStdString()) {}

    bool wholeText()
    {
        // After trailing blanks the text must be used up: "[1] [2]" stops at the second opening
        // bracket and is refused.
        return value() && (blanks(), at == s.size());
    }

private:
    bool value()
    {
        blanks();
        if (at >= s.size())
            return false;
        switch (s[at])
        {
            case '{': return members ('}', [this] { return string() && (blanks(), take (':')) && value(); });
            case '[': return members (']', [this] { return value(); });
            case '"': return string();
            case 't': return word ("true");
            case 'f': return word ("false");
            case 'n': return word ("null");
            default: return number();
        }
    }

    // value() has only looked at the opening bracket, so it is skipped here. An empty list ends at
    // once, but a comma needs an item after it: in "[1,]" number() meets the ']' and finds no
    // digit.
    template <typename Item>
    bool members (char close, Item item)
    {
        ++at;
        blanks();
        if (take (close))
            return true;
        do
        {
            blanks();
            if (! item())
                return false;
            blanks();
        } while (take (','));
        return take (close);
    }

    bool string()
    {
        if (! take ('"'))
            return false;
        while (at < s.size() && s[at] != '"')
        {
            // Where char is signed, a UTF-8 byte above 0x7f is negative and would pass for a
            // control character without the cast.
            const auto c = static_cast<unsigned char> (s[at++]);
            if (c < 0x20)
                return false;
            if (c == '\\' && ! escape())
                return false;
        }
        return take ('"');
    }

    bool escape()
    {
        if (at >= s.size())
            return false;
        const char c = s[at++];
        if (c != 'u')
            return std::string_view ("\"\\/bfnrt").find (c) != std::string_view::npos;
        for (int i = 0; i < 4; ++i, ++at)
            if (at >= s.size() || ! std::isxdigit (static_cast<unsigned char> (s[at])))
                return false;
        return true;
    }

    bool number()
    {
        take ('-');
        // A leading zero stands alone: in "01" the 1 is left over, and wholeText() refuses it.
        if (! take ('0') && digits() == 0)
            return false;
        if (take ('.') && digits() == 0)
            return false;
        if (take ('e') || take ('E'))
        {
            if (! take ('+'))
                take ('-');
            return digits() > 0;
        }
        return true;
    }

    size_t digits()
    {
        const auto from = at;
        while (at < s.size() && std::isdigit (static_cast<unsigned char> (s[at])))
            ++at;
        return at - from;
    }

    bool word (std::string_view w)
    {
        // compare() stops at the end of the text, so a cut-off "tru" is simply unequal.
        if (s.compare (at, w.size(), w) != 0)
            return false;
        at += w.size();
        return true;
    }

    bool take (char c)
    {
        if (at < s.size() && s[at] == c)
            return ++at, true;
        return false;
    }

    void blanks()
    {
        while (at < s.size() && std::string_view (" \t\r\n").find (s[at]) != std::string_view::npos)
            ++at;
    }

    std::string s;
    size_t at = 0;
};
} // namespace

bool isJsonText (const juce::String& text)
{
    return GrammarCheck (text).wholeText();
}
} // namespace nvk::test
