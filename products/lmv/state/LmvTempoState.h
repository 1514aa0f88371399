#pragma once

#include "products/lmv/state/BpmRange.h"
#include "products/lmv/state/TempoSnap.h"

namespace lmv
{
/** The tempo tray's view state (TEMPO_STATE). Building the wrapper fills every missing default. */
class LmvTempoState
{
public:
    /** A new TEMPO_STATE with its defaults. */
    LmvTempoState();
    explicit LmvTempoState (juce::ValueTree tempoState);

    juce::ValueTree getTree() const { return tree; }

    enum Show { hidden = 0, shown = 1 };
    /** shown when the tray is open ("showTempo"). */
    Show getShow() const;

    /** The SNAPPING child, created (snapping on at 64 ticks) when missing. */
    TempoSnap getSnapping();

    BpmRange getBpmViewRange() const;
    void setBpmViewRange (int low, int high);
    void setBpmViewRangeLow (int low);
    void setBpmViewRangeHigh (int high);

    /** "T" 1, "M" 2, "B" 3; anything else 1. */
    int getTogglePosition() const;
    /** 1 "T", 2 "M", 3 "B"; any other value the empty text. */
    void setTogglePosition (int position);

private:
    void fillDefaults();

    juce::ValueTree tree;
};
} // namespace lmv
