/*
 * Keeps the selection as a property on the notes and clips themselves, with no list of its own.
 * Queries and clearing walk the tracks through the two visitor templates. The plain setters change
 * one item and leave the rest, while the selectOnly methods first clear notes and clips alike.
 */
#include "products/lmv/model/SelectionSvc.h"

namespace lmv
{
bool SelectionSvc::isSelected (const juce::ValueTree& item)
{
    return item.hasProperty (sid::selected) && (bool) item[sid::selected];
}

void SelectionSvc::writeSelected (juce::ValueTree item, bool selected)
{
    // ValueTree asserts when a property is set on an invalid tree, so such an item is passed over.
    if (item.isValid())
        item.setProperty (sid::selected, selected, nullptr);
}

std::vector<juce::ValueTree> SelectionSvc::getSelectedNotes() const
{
    std::vector<juce::ValueTree> notes;
    forEachSelectedNote ([&notes] (const Note& note) { notes.push_back (note.getTree()); });
    return notes;
}

bool SelectionSvc::hasSelection() const
{
    bool found = false;
    // The visitors cannot stop early, so both walks run to the end even after a match.
    forEachSelectedNote ([&found] (const Note&) { found = true; });
    forEachSelectedClip ([&found] (const AudioClip&, const Track&) { found = true; });
    return found;
}

void SelectionSvc::clearAll()
{
    clearNotes();
    clearClips();
}

void SelectionSvc::clearNotes()
{
    forEachSelectedNote ([] (const Note& note) { writeSelected (note.getTree(), false); });
}

void SelectionSvc::clearClips()
{
    forEachSelectedClip ([] (const AudioClip& clip, const Track&) { writeSelected (clip.getTree(), false); });
}

void SelectionSvc::setNoteSelected (const Note& note, bool selected) { writeSelected (note.getTree(), selected); }

void SelectionSvc::selectOnlyNote (const Note& note)
{
    clearAll();
    writeSelected (note.getTree(), true);
}

void SelectionSvc::setClipSelected (const AudioClip& clip, bool selected) { writeSelected (clip.getTree(), selected); }

void SelectionSvc::selectOnlyClip (const AudioClip& clip)
{
    clearAll();
    writeSelected (clip.getTree(), true);
}

bool SelectionSvc::removeSelectedClips()
{
    // Clips are collected first because removing one during the walk would change the child list
    // being iterated.
    std::vector<std::pair<AudioClip, Track>> selected;
    forEachSelectedClip ([&selected] (const AudioClip& clip, const Track& track) { selected.emplace_back (clip, track); });
    for (auto& [clip, track] : selected)
        track.removeClip (clip.getTree());
    return ! selected.empty();
}
} // namespace lmv
