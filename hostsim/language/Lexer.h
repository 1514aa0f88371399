#pragma once

#include "hostsim/language/Token.h"

#include <vector>

namespace hostsim
{
/** Splits a method's text into tokens: identifiers, numbers, single-quoted strings with backslash
    escapes (an unknown escape gives the character itself), symbols; "//" and block comments are
    skipped. Line numbers count from the line the text starts on. */
class Lexer
{
public:
    /** Throws ScriptError naming the line on a character the language has no use for. */
    static std::vector<Token> tokenise (const juce::String& text, int firstLine);
};
} // namespace hostsim
