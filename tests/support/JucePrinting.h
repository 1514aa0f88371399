#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <ostream>

// GoogleTest shows a value it has no printer for as its raw bytes: these show JUCE's lists and
// values as text, escaped as it shows a std::string.
namespace juce
{
inline void PrintTo (const StringArray& texts, std::ostream* os)
{
    *os << "{";
    for (int i = 0; i < texts.size(); ++i)
        *os << (i > 0 ? ", " : "") << ::testing::PrintToString (texts[i].toStdString());
    *os << "}";
}

inline void PrintTo (const var& value, std::ostream* os) { *os << JSON::toString (value, true).toStdString(); }
} // namespace juce
