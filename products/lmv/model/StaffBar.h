#pragma once

#include "products/lmv/model/IStaffBar.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** A STAFFBAR: records that the host listed this bar for this staff, with the bar's length and
    global position at the time. */
class StaffBar : public IStaffBar
{
public:
    explicit StaffBar (juce::ValueTree staffBarTree) : tree (std::move (staffBarTree)) {}

    /** Removes every child; the properties stay. */
    void clear();

    int getBarId() const override;
    int getStaffId() const override;
    int getGlobalPos() const override;
    /** -1 when the bar had no length. */
    int getLength() const;

    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
