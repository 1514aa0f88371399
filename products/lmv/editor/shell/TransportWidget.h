#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
class Transport;

/** A view of the transport's TRANSPORT tree: listens through its own handle of the tree, so it
    stops listening when destroyed, whichever of it and the transport goes first. */
class TransportWidget : public juce::Component, protected juce::ValueTree::Listener
{
public:
    explicit TransportWidget (Transport& transportToShow);
    ~TransportWidget() override;

protected:
    /** The display colours the transport bar's readouts share. */
    static constexpr juce::uint32 backgroundColour = 0xff141f3d, upperHalfColour = 0xff1b304c;
    /** The background, and its upper half in the lighter shade. */
    void fillBackground (juce::Graphics& g) const;

    Transport& transport;
    juce::ValueTree transportTree;
};
} // namespace lmv
