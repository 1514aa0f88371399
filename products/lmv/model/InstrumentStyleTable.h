#pragma once

#include "products/lmv/model/InstrumentStyle.h"
#include "products/lmv/model/Staff.h"

#include <vector>

namespace lmv
{
/** The built-in instrument styles: a fallback row, the family rows, then the instruments.
    A staff's row is found by exact type id, then by name, then by the longest type-id prefix. */
class InstrumentStyleTable
{
public:
    InstrumentStyleTable();

    const std::vector<InstrumentStyle>& getRows() const { return rows; }
    const InstrumentStyle& getFallback() const;

    /** The first row whose type ids include the text exactly. */
    std::optional<InstrumentStyle> findByTypeId (const juce::String& typeId) const;
    /** The row whose alias matches the name (as written or without qualifiers) with the longest alias. */
    std::optional<InstrumentStyle> findByName (const juce::String& name) const;
    /** The row with the type id that the text starts with and that has the most dots. */
    std::optional<InstrumentStyle> findByTypeIdPrefix (const juce::String& typeId) const;

    /** The row for a staff's instrument type id and name; the fallback when nothing matches. */
    InstrumentStyle resolve (const juce::String& instrumentType, const juce::String& name) const;
    /** The row for the staff's "instrumentType" and "name". */
    InstrumentStyle resolve (const Staff& staff) const;

private:
    std::vector<InstrumentStyle> rows;
};
} // namespace lmv
