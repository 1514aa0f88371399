#pragma once

#include "products/lmv/model/Poser.h"

namespace lmv
{
/** A hit point of the score (HITPOINT): a labelled position with its time. */
class HitPoint
{
public:
    explicit HitPoint (juce::ValueTree hitPointTree) : tree (std::move (hitPointTree)) {}

    int getId() const;
    void setId (int id);
    Poser getPoser() const;
    void setPoser (const Poser& poser);
    int getTimeMillis() const;
    void setTimeMillis (int millis);
    juce::String getLabel() const;
    void setLabel (const juce::String& label);

    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
