#pragma once

#include "products/lmv/model/Note.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"

#include <vector>

namespace lmv
{
/** Selection of notes and audio clips across the whole score. The selection lives in the tree as the
    "selected" property of each NOTE and AUDIO_CLIP, so views hear changes through their listeners. */
class SelectionSvc
{
public:
    explicit SelectionSvc (Score& scoreToUse) : score (&scoreToUse) {}

    std::vector<juce::ValueTree> getSelectedNotes() const;
    bool hasSelection() const;
    void clearAll();
    void clearNotes();
    void clearClips();
    void setNoteSelected (const Note& note, bool selected);
    void selectOnlyNote (const Note& note);
    void setClipSelected (const AudioClip& clip, bool selected);
    void selectOnlyClip (const AudioClip& clip);
    /** True when at least one clip was removed. */
    bool removeSelectedClips();

    /** Calls visit (AudioClip, Track) for each selected clip of each audio track. */
    template <typename Visitor>
    void forEachSelectedClip (Visitor&& visit) const
    {
        forEachTrack ([&visit] (const Track& track)
        {
            if (! track.isAudio())
                return;
            track.forEachClip ([&visit, &track] (AudioClip clip)
            {
                if (isSelected (clip.getTree()))
                    visit (clip, track);
            });
        });
    }

    /** Calls visit (Note) for each selected note of each staff track. */
    template <typename Visitor>
    void forEachSelectedNote (Visitor&& visit) const
    {
        forEachTrack ([&visit] (const Track& track)
        {
            const auto staff = track.getStaff();
            if (! staff)
                return;
            for (const auto& note : staff->findNoteList())
                if (isSelected (note))
                    visit (Note (note));
        });
    }

private:
    static bool isSelected (const juce::ValueTree& item);
    static void writeSelected (juce::ValueTree item, bool selected);

    template <typename Visitor>
    void forEachTrack (Visitor&& visit) const
    {
        if (const auto list = score->findTrackList())
            for (const auto& track : *list)
                visit (Track (track));
    }

    Score* score;
};
} // namespace lmv
