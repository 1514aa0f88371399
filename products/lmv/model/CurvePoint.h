#pragma once

#include "products/lmv/model/Poser.h"

#include <optional>

namespace lmv
{
/** A point of the tempo curve (CURVEPOINT). */
class CurvePoint
{
public:
    explicit CurvePoint (juce::ValueTree pointTree) : tree (std::move (pointTree)) {}

    Poser getPoser() const;
    std::optional<juce::ValueTree> getNextPoint() const;
    /** True only for the muted text "M". */
    bool isMuted() const;

    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
