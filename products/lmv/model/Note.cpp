/*
 * Keeps a note's written timing (pos, dur) beside its played timing (soundDelta, soundDur). A
 * preview runs in order: beginPreview stores the current place as text and turns the mode on,
 * setPreviewInfo replaces that text, and commitPreview writes the latest text to the played or the
 * written timing, depending on the kind of note.
 */
#include "products/lmv/model/Note.h"

#include "products/lmv/state/SaturatingInt.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/state/PreviewInfo.h"

namespace lmv
{
void Note::setType (int type)
{
    tree.setProperty (sid::type, (type == 1 || type == 2) ? type : 0, nullptr);
}

int Note::getType() const { return tree.getProperty (sid::type, 0); }
bool Note::isScoreNote() const { return getType() == 1; }
bool Note::isPhantom() const { return getType() == 2; }
int Note::getBarId() const { return tree.getProperty (sid::barId, 0); }
int Note::getPos() const { return tree.getProperty (sid::pos, 0); }
int Note::getPitch() const { return tree.getProperty (sid::pitch, 0); }

std::optional<int> Note::getSpelling() const
{
    // The pointer tells an absent spelling from a stored 0. A stored 5 reads as 2.
    if (const auto* spelling = tree.getPropertyPointer (sid::spelling))
        return juce::jlimit (-2, 2, (int) *spelling);
    return std::nullopt;
}
int Note::getDur() const { return tree.getProperty (sid::dur, 0); }

int Note::getStaffId() const
{
    // The staff is two levels above the note; a missing ancestor yields an invalid tree, which
    // reads as 0.
    return tree.getParent().getParent().getProperty (sid::id, 0);
}

int Note::getSoundDur() const
{
    const bool useSound = tree.hasProperty (sid::useSoundDur) && (bool) tree[sid::useSoundDur];
    // With the flag set but no soundDur stored, the result is 0, not dur.
    return tree.getProperty (useSound ? sid::soundDur.get() : sid::dur.get(), 0);
}

void Note::setSoundDur (int ticks)
{
    // Without this flag getSoundDur would go on returning dur.
    tree.setProperty (sid::useSoundDur, true, nullptr);
    tree.setProperty (sid::soundDur, ticks, nullptr);
}

int Note::getSoundPos() const
{
    return clampToInt ((juce::int64) getPos() + (int) tree.getProperty (sid::soundDelta, 0));
}

void Note::resetSound()
{
    tree.setProperty (sid::useSoundDur, false, nullptr);
    tree.setProperty (sid::useSoundDelta, false, nullptr);
    // getSoundPos reads the delta without looking at its flag, so clearing the flag alone would
    // leave the note shifted.
    tree.setProperty (sid::soundDelta, 0, nullptr);
    tree.setProperty (sid::soundDur, getDur(), nullptr);
}

bool Note::hasSoundEdits() const
{
    // A flag alone is no edit: the delta must also be nonzero, or the played length must differ
    // from dur.
    const bool deltaEdited = (bool) tree.getProperty (sid::useSoundDelta, false)
                          && tree.hasProperty (sid::soundDelta) && (int) tree[sid::soundDelta] != 0;
    const bool durEdited = (bool) tree.getProperty (sid::useSoundDur, false) && getDur() != getSoundDur();
    return deltaEdited || durEdited;
}

int Note::getTupletLeftNumber() const { return tree.getProperty (sid::tupletLeftNumber, 1); }
int Note::getTupletRightNumber() const { return tree.getProperty (sid::tupletRightNumber, 1); }
int Note::getTupletDur() const { return applyTupletRatio (getDur()); }
int Note::getTupletSoundDur() const { return applyTupletRatio (getSoundDur()); }

bool Note::tupletApplies() const
{
    const int left = getTupletLeftNumber(), right = getTupletRightNumber();
    // Positive numbers keep the divisions by left and right defined; equal numbers would change
    // nothing.
    return (bool) tree.getProperty (sid::hasTuplet, false) && left > 0 && right > 0 && left != right;
}

int Note::applyTupletRatio (int ticks) const
{
    if (! tupletApplies())
        return ticks;
    const juce::int64 left = getTupletLeftNumber(), right = getTupletRightNumber();
    // Adding half the divisor rounds to nearest: 100 ticks at 3:2 give (200 + 1) / 3 = 67.
    return clampToInt ((ticks * right + left / 2) / left);
}

int Note::removeTupletRatio (int ticks) const
{
    if (! tupletApplies())
        return ticks;
    const juce::int64 left = getTupletLeftNumber(), right = getTupletRightNumber();
    // Division truncates toward zero, so the half takes the sign of ticks: -67 at 3:2 gives (-201
    // - 1) / 2 = -101.
    const juce::int64 half = ticks >= 0 ? right / 2 : -(right / 2);
    return clampToInt ((ticks * left + half) / right);
}

bool Note::isSelected() const { return tree.getProperty (sid::selected, false); }

void Note::beginPreview()
{
    const auto info = isScoreNote() ? PreviewInfo (getBarId(), getSoundPos(), getSoundDur())
                                    : PreviewInfo (getBarId(), getPos(), getDur());
    tree.setProperty (sid::_previewInfo, info.toString(), nullptr);
    tree.setProperty (sid::_previewMode, true, nullptr);
}

void Note::setPreviewInfo (int barId, int pos, int dur)
{
    tree.setProperty (sid::_previewInfo, PreviewInfo (barId, pos, dur).toString(), nullptr);
}

void Note::commitPreview()
{
    const auto info = PreviewInfo::fromString (tree[sid::_previewInfo].toString());
    if (isScoreNote())
    {
        tree.setProperty (sid::useSoundDur, true, nullptr);
        tree.setProperty (sid::soundDur, info.dur, nullptr);
        // Stored relative to the written position, which stays put: a preview at 300 for a note at
        // 256 stores 44.
        tree.setProperty (sid::soundDelta, clampToInt ((juce::int64) info.pos - getPos()), nullptr);
        tree.setProperty (sid::useSoundDelta, true, nullptr);
    }
    else if (isPhantom())
    {
        tree.setProperty (sid::barId, info.barId, nullptr);
        tree.setProperty (sid::pos, info.pos, nullptr);
        tree.setProperty (sid::dur, info.dur, nullptr);
    }
    // Ends the mode for any kind of note; the preview text stays in the tree.
    tree.setProperty (sid::_previewMode, false, nullptr);
}
} // namespace lmv
