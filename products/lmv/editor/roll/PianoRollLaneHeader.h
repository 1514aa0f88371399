#pragma once

#include "products/lmv/editor/roll/PianoRollKeyboard.h"

#include <memory>

namespace lmv::roll
{
class RollPort;

/** The keyboard strip of a staff's track header, for the row's piano roll once one is attached. */
class PianoRollLaneHeader : public juce::Component
{
public:
    /** Replaces the keyboard by one for that viewport, which must outlive it. */
    void setRollPort (IRollPort* port);
    /** The viewport's scrolling and zooming repaint the keyboard. */
    void wireRollPortScrollRepaint (RollPort& port);
    PianoRollKeyboard* getKeyboard() const { return keyboard.get(); }

    void resized() override;

private:
    std::unique_ptr<PianoRollKeyboard> keyboard;
};
} // namespace lmv::roll
