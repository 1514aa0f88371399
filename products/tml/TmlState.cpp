/*
 * Translates between typed values and the tree's properties, keeping no copy. A ValueTree handle
 * shares its data, so a write through a temporary TmlState reaches every other handle and its
 * listeners. No setter passes an undo manager, so these changes cannot be undone through one.
 */
#include "products/tml/TmlState.h"

#include "products/tml/TmlIds.h"

namespace tml
{
// An absent property becomes an empty text, which is not "FiveHole", so it reads as SixHole. By
// the same rule an absent direction reads as NakaiTab, a place as Below and a size as Small.
FluteType TmlState::getFluteType() const { return fluteTypeFromString (tree[ids::fluteType].toString()); }
void TmlState::setFluteType (FluteType value) { tree.setProperty (ids::fluteType, fluteTypeToString (value), nullptr); }
Direction TmlState::getDirection() const { return directionFromString (tree[ids::transposeDirection].toString()); }
void TmlState::setDirection (Direction value) { tree.setProperty (ids::transposeDirection, directionToString (value), nullptr); }
Placement TmlState::getNewPartPlace() const { return placementFromString (tree[ids::transposeNewPartPlace].toString()); }
void TmlState::setNewPartPlace (Placement value) { tree.setProperty (ids::transposeNewPartPlace, placementToString (value), nullptr); }
StaffSize TmlState::getNewPartSize() const { return staffSizeFromString (tree[ids::transposeNewPartSize].toString()); }
void TmlState::setNewPartSize (StaffSize value) { tree.setProperty (ids::transposeNewPartSize, staffSizeToString (value), nullptr); }
bool TmlState::getIntoNewPart() const { return (bool) tree.getProperty (ids::transposeIntoNewPart, false); }
void TmlState::setIntoNewPart (bool value) { tree.setProperty (ids::transposeIntoNewPart, value, nullptr); }
// Normalised on reading as well as on writing, since the property may be absent or have been set
// to an empty text directly.
juce::String TmlState::getFluteKey() const { return normalizeFluteKey (tree[ids::transposeFluteKey].toString()); }
void TmlState::setFluteKey (const juce::String& key) { tree.setProperty (ids::transposeFluteKey, normalizeFluteKey (key), nullptr); }
Fingering TmlState::getFingering() const { return Fingering::fromString (tree[ids::fingering].toString()); }
void TmlState::setFingering (const Fingering& fingering) { tree.setProperty (ids::fingering, fingering.toString(), nullptr); }

juce::String normalizeFluteKey (const juce::String& key)
{
    // Only an empty text is replaced; a single space, for example, is kept as it is.
    return key.isEmpty() ? juce::String ("F#") : key;
}
} // namespace tml
