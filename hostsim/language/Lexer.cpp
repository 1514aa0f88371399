/*
 * A Scanner walks the text from front to back and returns its tokens in order. Each round of run()
 * skips blanks and comments, then picks a reader by the first character, and the reader leaves the
 * shared position just past its token. The position moves through advance(), which keeps the line
 * count right, so new code should move it the same way. A finished list ends with a default-made
 * token, the end mark that Parser relies on. Errors end the scan by throwing.
 */
#include "hostsim/language/Lexer.h"

#include "hostsim/language/ScriptError.h"

#include <string>

namespace hostsim
{
namespace
{
class Scanner
{
public:
    // Keeps a pointer into the text, not a copy, so the text must outlive the scanner; tokenise()
    // makes and uses it within one expression.
    Scanner (const juce::String& text, int firstLine) : p (text.getCharPointer()), line (firstLine) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        for (;;)
        {
            skipBlanksAndComments();
            Token t;
            // Taken before the token is read, so a string that spans lines carries the line it
            // opens on.
            t.line = line;
            auto c = *p;
            if (c == 0)
            {
                tokens.push_back (t);
                return tokens;
            }
            // A '.' starts a number only when a digit follows: .5 is one token, while .name is a
            // symbol and an identifier.
            if (juce::CharacterFunctions::isLetter (c) || c == '_')
                readIdentifier (t);
            else if (juce::CharacterFunctions::isDigit (c) || (c == '.' && juce::CharacterFunctions::isDigit (p[1])))
                readNumber (t);
            else if (c == '\'')
                readString (t);
            else
                readSymbol (t);
            tokens.push_back (t);
        }
    }

private:
    juce::juce_wchar advance()
    {
        auto c = p.getAndAdvance();
        if (c == '\n')
            ++line;
        return c;
    }

    [[noreturn]] void fail (const juce::String& message, int atLine) const
    {
        throw ScriptError ("line " + juce::String (atLine) + ": " + message);
    }

    void skipBlanksAndComments()
    {
        // Repeats until neither is found, since blanks and comments may follow one another in any
        // order. A lone '/' ends the loop and is read as a symbol.
        for (;;)
        {
            while (*p != 0 && juce::CharacterFunctions::isWhitespace (*p))
                advance();
            if (*p == '/' && p[1] == '/')
            {
                while (*p != 0 && *p != '\n')
                    advance();
            }
            else if (*p == '/' && p[1] == '*')
            {
                const int start = line;
                advance();
                advance();
                while (*p != 0 && ! (*p == '*' && p[1] == '/'))
                    advance();
                if (*p == 0)
                    fail ("a comment opened here is never closed", start);
                advance();
                advance();
            }
            else
                return;
        }
    }

    void readIdentifier (Token& t)
    {
        t.kind = Token::Kind::identifier;
        const auto start = p;
        while (juce::CharacterFunctions::isLetterOrDigit (*p) || *p == '_')
            advance();
        t.text = juce::String (start, p);
    }

    void readNumber (Token& t)
    {
        t.kind = Token::Kind::number;
        const auto start = p;
        // Set at the first point, so a second one ends the number: 1.2.3 gives 1.2 and then .3.
        // Exponents are not read: 1e5 gives 1 and the identifier e5.
        bool dot = false;
        // A point straight after a number's digits is its decimal point, even with no digits
        // after it: "0." is zero written as a decimal. Members follow names, calls and brackets.
        while (juce::CharacterFunctions::isDigit (*p) || (*p == '.' && ! dot))
        {
            dot = dot || *p == '.';
            advance();
        }
        t.text = juce::String (start, p);
        t.number = t.text.getDoubleValue();
    }

    // Text is gathered as UTF-8 bytes, the plain runs between escapes copied whole: growing a
    // juce::String a character at a time copies it again each time.
    void readString (Token& t)
    {
        t.kind = Token::Kind::text;
        advance();
        std::string value;
        auto run = p;
        const auto takeRun = [&] { value.append (run.getAddress(), static_cast<size_t> (p.getAddress() - run.getAddress())); };
        for (;;)
        {
            auto c = *p;
            if (c == 0)
                fail ("a string opened here is never closed", t.line);
            if (c != '\'' && c != '\\')
            {
                advance();
                continue;
            }
            // For 'it\'s' the run "it" is copied before the backslash is passed, the escape adds
            // the quote, and the next run starts at the s.
            takeRun();
            advance();
            if (c == '\'')
                break;
            appendEscaped (advance(), value, t);
            run = p;
        }
        t.text = juce::String::fromUTF8 (value.data(), static_cast<int> (value.size()));
    }

    void appendEscaped (juce::juce_wchar e, std::string& value, Token& t)
    {
        switch (e)
        {
            case 'n': value += '\n'; return;
            case 't': value += '\t'; return;
            case 'r': value += '\r'; return;
            case 0: fail ("a string opened here is never closed", t.line);
            default: break;
        }
        t.escapedDoubleQuote = t.escapedDoubleQuote || e == '"';
        // Zero-filled, so the character written, at most four bytes of UTF-8, is followed by the
        // zero that the append below needs.
        char bytes[8] {};
        juce::CharPointer_UTF8 (bytes).write (e);
        value += bytes;
    }

    void readSymbol (Token& t)
    {
        t.kind = Token::Kind::symbol;
        // Tried before the single characters, or "<=" would be split into '<' and '='.
        static const char* const twoChar[] = { "!=", "<=", ">=" };
        for (auto* s : twoChar)
            if (*p == static_cast<juce::juce_wchar> (s[0]) && p[1] == static_cast<juce::juce_wchar> (s[1]))
            {
                advance();
                advance();
                t.text = s;
                return;
            }
        auto c = *p;
        if (juce::String ("(){}[],;.:=<>+-*/%&@").containsChar (c))
        {
            t.text = juce::String::charToString (advance());
            return;
        }
        fail (c == '"' ? juce::String ("a raw double quote; write Chr(34) inside a method")
                       : "unexpected character '" + juce::String::charToString (c) + "'",
              line);
    }

    juce::String::CharPointerType p;
    int line;
};
} // namespace

std::vector<Token> Lexer::tokenise (const juce::String& text, int firstLine) { return Scanner (text, firstLine).run(); }
} // namespace hostsim
