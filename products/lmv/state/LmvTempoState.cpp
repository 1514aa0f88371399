/*
 * Reads and writes the tempo tray's settings as texts in one shared tree. Construction fills the
 * gaps, and the getters parse the texts on each call, so there is no cached copy to keep in step.
 * Setters write without an undo manager.
 */
#include "products/lmv/state/LmvTempoState.h"

#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/state/TreeDefaults.h"

namespace lmv
{
namespace
{
const juce::String trayOpen { "showTempo" };
// Position p is stored as the text at index p - 1, so the order fixes the meaning of saved files.
const juce::String togglePositions[] = { "T", "M", "B" };
const juce::String defaultSnapComboId { "64" };
const BpmRange defaultBpmViewRange { 0, 200 };

} // namespace

LmvTempoState::LmvTempoState() : LmvTempoState (juce::ValueTree (sid::TEMPO_STATE)) {}

LmvTempoState::LmvTempoState (juce::ValueTree tempoState) : tree (std::move (tempoState))
{
    fillDefaults();
}

void LmvTempoState::fillDefaults()
{
    if (! tree.isValid())
        return;
    // The empty text differs from trayOpen, so a new tray reads as hidden.
    setIfMissing (tree, sid::show, juce::String());
    // Called for its side effect: it creates the SNAPPING child when there is none.
    getSnapping();
    setIfMissing (tree, sid::bpmViewRange, defaultBpmViewRange.toString());
    setIfMissing (tree, sid::nodeReachShape, "J");
    setIfMissing (tree, sid::chompMode, true);
    setIfMissing (tree, sid::togglePosition, togglePositions[0]);
}

LmvTempoState::Show LmvTempoState::getShow() const
{
    return tree[sid::show].toString() == trayOpen ? shown : hidden;
}

TempoSnap LmvTempoState::getSnapping()
{
    auto snapping = tree.getChildWithName (sid::SNAPPING);
    if (snapping.isValid())
        return TempoSnap (snapping);

    snapping = juce::ValueTree (sid::SNAPPING);
    // Filled before it is appended, so listeners on the parent see a complete child.
    TempoSnap (snapping).setFromComboId (defaultSnapComboId);
    tree.appendChild (snapping, nullptr);
    return TempoSnap (snapping);
}

BpmRange LmvTempoState::getBpmViewRange() const
{
    return BpmRange::fromString (tree[sid::bpmViewRange].toString());
}

void LmvTempoState::setBpmViewRange (int low, int high)
{
    tree.setProperty (sid::bpmViewRange, BpmRange (low, high).toString(), nullptr);
}

void LmvTempoState::setBpmViewRangeLow (int low)
{
    // The span rule may move the other end too: with 0 to 200 stored, a low of 190 gives 190 to
    // 210.
    setBpmViewRange (low, getBpmViewRange().high);
}

void LmvTempoState::setBpmViewRangeHigh (int high)
{
    // Low wins over a high that is too small: with low at 50, a high of 10 is stored as 70.
    setBpmViewRange (getBpmViewRange().low, high);
}

int LmvTempoState::getTogglePosition() const
{
    const auto text = tree[sid::togglePosition].toString();
    for (int i = 0; i < 3; ++i)
        if (text == togglePositions[i])
            return i + 1;
    return 1;
}

void LmvTempoState::setTogglePosition (int position)
{
    // The range check guards the array index; position 0 stores the empty text, which
    // getTogglePosition() reads as 1.
    const auto text = position >= 1 && position <= 3 ? togglePositions[position - 1] : juce::String();
    tree.setProperty (sid::togglePosition, text, nullptr);
}
} // namespace lmv
