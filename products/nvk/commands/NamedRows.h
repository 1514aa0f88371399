#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Lookups in the commands' fixed tables (intervals, articulations, clefs, symbols, text kinds,
    ensembles), each row named by one of its fields. */
namespace nvk
{
/** The row whose field equals the text, matched case-sensitively; null when none does. */
template <typename Row, typename Field>
const Row* findNamedRow (const std::vector<Row>& rows, Field Row::*field, const juce::String& text)
{
    for (auto& row : rows)
        if (text == row.*field)
            return &row;
    return nullptr;
}

/** Every row's name, in the table's order (a schema's enum). */
template <typename Row, typename Field>
juce::StringArray rowNames (const std::vector<Row>& rows, Field Row::*field)
{
    juce::StringArray names;
    for (auto& row : rows)
        names.add (row.*field);
    return names;
}
} // namespace nvk
