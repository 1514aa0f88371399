#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
struct Token
{
    enum class Kind { identifier, number, text, symbol, end };

    Kind kind = Kind::end;
    juce::String text; // identifier spelling, symbol, or the decoded string literal
    double number = 0;
    int line = 0;
    bool escapedDoubleQuote = false; // a string literal that holds \"

    bool is (const char* symbol) const { return kind == Kind::symbol && text == symbol; }
    bool isWord (const char* word) const { return kind == Kind::identifier && text.equalsIgnoreCase (word); }
};
} // namespace hostsim
