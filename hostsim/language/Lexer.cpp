#include "hostsim/language/Lexer.h"

#include "hostsim/language/ScriptError.h"

namespace hostsim
{
namespace
{
class Scanner
{
public:
    Scanner (const juce::String& text, int firstLine) : p (text.getCharPointer()), line (firstLine) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        for (;;)
        {
            skipBlanksAndComments();
            Token t;
            t.line = line;
            auto c = *p;
            if (c == 0)
            {
                tokens.push_back (t);
                return tokens;
            }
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
        while (juce::CharacterFunctions::isLetterOrDigit (*p) || *p == '_')
            t.text += juce::String::charToString (advance());
    }

    void readNumber (Token& t)
    {
        t.kind = Token::Kind::number;
        juce::String digits;
        bool dot = false;
        // A point straight after a number's digits is its decimal point, even with no digits
        // after it: "0." is zero written as a decimal. Members follow names, calls and brackets.
        while (juce::CharacterFunctions::isDigit (*p) || (*p == '.' && ! dot))
        {
            dot = dot || *p == '.';
            digits += juce::String::charToString (advance());
        }
        t.text = digits;
        t.number = digits.getDoubleValue();
    }

    void readString (Token& t)
    {
        t.kind = Token::Kind::text;
        advance();
        juce::String value;
        for (;;)
        {
            auto c = *p;
            if (c == 0)
                fail ("a string opened here is never closed", t.line);
            advance();
            if (c == '\'')
                break;
            if (c == '\\')
            {
                auto e = advance();
                switch (e)
                {
                    case 'n': value += "\n"; break;
                    case 't': value += "\t"; break;
                    case 'r': value += "\r"; break;
                    case 0: fail ("a string opened here is never closed", t.line);
                    default:
                        t.escapedDoubleQuote = t.escapedDoubleQuote || e == '"';
                        value += juce::String::charToString (e);
                }
                continue;
            }
            value += juce::String::charToString (c);
        }
        t.text = value;
    }

    void readSymbol (Token& t)
    {
        t.kind = Token::Kind::symbol;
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
