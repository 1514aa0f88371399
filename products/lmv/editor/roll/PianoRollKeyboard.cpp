/*
 * Paints white keys first and black keys over them, asking the viewport for each position at paint
 * time. No scroll or zoom is kept here, so the keyboard must be repainted whenever the viewport
 * moves.
 */
#include "products/lmv/editor/roll/PianoRollKeyboard.h"

#include "products/lmv/editor/roll/PitchRows.h"
#include "ui/Fonts.h"
#include "ui/MidiNames.h"

namespace lmv::roll
{
namespace
{
const juce::Colour whiteKey (0xffeeeeee);
const juce::Colour whiteKeyEdge (0x33000000);
const juce::Colour keyNameColour (0xff333333);
constexpr int nameFont = 12;
constexpr float keyInset = 5.0f; // keys start left of the edge so their left corners are hidden
} // namespace

PianoRollKeyboard::PianoRollKeyboard (IRollPort& viewport) : port (viewport)
{
    // Ascending order matters: a white key's place in its list is the index whiteKeyToY expects.
    // The 128 pitches split into 75 white and 53 black keys.
    for (int pitch = 0; pitch < 128; ++pitch)
        (isBlackKeyPitch (pitch) ? blackKeys : whiteKeys).push_back (pitch);
}

void PianoRollKeyboard::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    gfx::setFont (g, nameFont);
    const float r = port.getRowHeightPx();
    // Seven white keys share the height of twelve rows: rows of 14 pixels give keys of 24.
    const float k = r * 12.0f / 7.0f;
    const auto w = (float) getWidth();
    for (std::size_t i = 0; i < whiteKeys.size(); ++i)
    {
        const int pitch = whiteKeys[i];
        const float y = port.whiteKeyToY ((int) i);
        if (y > (float) getHeight() || y + k < 0.0f)
            continue;
        const juce::Rectangle<float> key (-keyInset, y, w + 4.0f, k);
        g.setColour (whiteKey);
        g.fillRoundedRectangle (key, 4.0f);
        g.setColour (whiteKeyEdge);
        g.drawRoundedRectangle (key, 4.0f, 2.0f);
        if (pitch % 12 == 0)
        {
            g.setColour (keyNameColour);
            // The name ends 5 pixels left of the key's right edge; the clamp keeps a very narrow
            // strip from giving a negative width.
            g.drawText (ui::midiNoteName ((std::int8_t) pitch), juce::Rectangle<float> (-keyInset, y, std::max (w + 4.0f - keyInset, 0.0f), k),
                        juce::Justification::bottomRight, true);
        }
    }
    g.setColour (juce::Colours::black);
    // Black keys end at half the strip's width and line up exactly with their pitch rows.
    for (const int pitch : blackKeys)
        g.fillRoundedRectangle (-keyInset, port.pitchToY (pitch), w / 2.0f + keyInset, r, 2.0f);
}
} // namespace lmv::roll
