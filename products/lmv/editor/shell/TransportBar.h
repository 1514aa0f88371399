#pragma once

#include "products/lmv/editor/shell/PlayButton.h"
#include "products/lmv/editor/shell/PoserDisplay.h"
#include "products/lmv/editor/shell/TempoDisplay.h"
#include "products/lmv/editor/shell/TimeDisplay.h"

namespace lmv
{
/** The host's play state and play position: play button, bar/beat/ticks, elapsed time, tempo. */
class TransportBar final : public juce::Component
{
public:
    TransportBar (Transport& transport, ILumivar& product);

    /** Its parts side by side, 2 px apart. */
    static constexpr int preferredWidth = PlayButton::preferredWidth + PoserDisplay::preferredWidth + TimeDisplay::preferredWidth
                                          + TempoDisplay::preferredWidth + 3 * 2;

    void resized() override;

    PlayButton& getPlayButton() { return playButton; }
    PoserDisplay& getPoserDisplay() { return poserDisplay; }
    TimeDisplay& getTimeDisplay() { return timeDisplay; }
    TempoDisplay& getTempoDisplay() { return *tempoDisplay; }

private:
    TimeDisplay timeDisplay;
    PoserDisplay poserDisplay;
    PlayButton playButton;
    std::unique_ptr<TempoDisplay> tempoDisplay;
};
} // namespace lmv
