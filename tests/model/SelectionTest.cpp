/*
 * Drives SelectionSvc over a score that mixes notes and audio clips. The selection has no list of
 * its own: it lives as a "selected" property on the note and clip trees, which the service
 * collects by walking the score. The tests therefore check both the service's answers and the
 * trees themselves. MixedScore also plants a selected clip under a staff track, and that flag has
 * to survive clearing and removal.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/SelectionSvc.h"

using namespace lmv;

namespace
{
/** Two staff tracks with two notes each, one audio track with two clips, and one staff-typed track
    carrying a clip (which the service must never touch). */
struct MixedScore : ::testing::Test
{
    MixedScore()
    {
        for (int staffId : { 1, 2 })
        {
            Staff staff (score.getOrCreateStaff (staffId));
            // Gives notes[0] and notes[1] to staff 1, notes[2] and notes[3] to staff 2, the same
            // order as in the score.
            for (int i = 0; i < 2; ++i)
                notes.push_back (staff.addNote (1, i * 256, 60, 256, 1));
        }
        auto audio = Track (score.addAudioTrack ("Voice"));
        clips.emplace_back (audio.addClip ("m", 0, 100, 0, 10, 1.0f));
        clips.emplace_back (audio.addClip ("m", 100, 100, 0, 10, 1.0f));
        // Child 1 is the track of staff 2; the audio track was appended after both staff tracks.
        Track notAudio (score.getTrackList().getChild (1));
        strayClip = notAudio.addClip ("m", 0, 100, 0, 10, 1.0f);
        // Set directly on the tree, bypassing the service, so that only the track's type keeps
        // this clip out of the results.
        strayClip.setProperty (sid::selected, true, nullptr);
    }

    int selectedClipCount() const
    {
        int n = 0;
        svc.forEachSelectedClip ([&n] (const AudioClip&, const Track&) { ++n; });
        return n;
    }

    Score score { juce::ValueTree (sid::SCORE) };
    SelectionSvc svc { score };
    std::vector<Note> notes;
    std::vector<AudioClip> clips;
    juce::ValueTree strayClip;
};
} // namespace

TEST_F (MixedScore, StartsEmptyAndIgnoresClipsOfStaffTracks)
{
    EXPECT_FALSE (svc.hasSelection());
    EXPECT_TRUE (svc.getSelectedNotes().empty());
    EXPECT_FALSE (svc.removeSelectedClips());
    EXPECT_TRUE (strayClip.getParent().isValid());
    svc.clearAll();
    EXPECT_TRUE ((bool) strayClip[sid::selected]);
    EXPECT_FALSE (notes[0].getTree().hasProperty (sid::selected)); // never written when unselected
}

TEST_F (MixedScore, AddSelectOnlyAndClear)
{
    svc.setNoteSelected (notes[3], true);
    svc.setNoteSelected (notes[1], true);
    svc.setClipSelected (clips[0], true);
    // Note 3 was selected first, yet note 1 comes first: the result follows score order, not the
    // order of selection.
    EXPECT_EQ (svc.getSelectedNotes(), (std::vector<juce::ValueTree> { notes[1].getTree(), notes[3].getTree() }));
    EXPECT_TRUE (svc.hasSelection());

    svc.setNoteSelected (notes[1], false);
    EXPECT_EQ (svc.getSelectedNotes(), (std::vector<juce::ValueTree> { notes[3].getTree() }));

    svc.selectOnlyNote (notes[0]);
    EXPECT_EQ (svc.getSelectedNotes(), (std::vector<juce::ValueTree> { notes[0].getTree() }));
    // Selecting only a note also drops the clip selected above; selectOnlyClip does the same to
    // notes below.
    EXPECT_EQ (selectedClipCount(), 0);

    svc.setNoteSelected (notes[2], true);
    svc.selectOnlyClip (clips[1]);
    EXPECT_TRUE (svc.getSelectedNotes().empty());
    EXPECT_EQ (selectedClipCount(), 1);

    svc.setNoteSelected (notes[2], true);
    svc.clearAll();
    EXPECT_FALSE (svc.hasSelection());

    svc.setNoteSelected (Note (juce::ValueTree()), true); // an invalid note is ignored
}

TEST_F (MixedScore, RemoveSelectedClips)
{
    svc.setClipSelected (clips[0], true);
    // Both clips of the track go in one call, so removing the first must not make the walk skip
    // the second.
    svc.setClipSelected (clips[1], true);
    EXPECT_TRUE (svc.removeSelectedClips());
    // The handles held by the test stay usable after removal; the missing parent is what shows
    // that a clip has left its track.
    EXPECT_FALSE (clips[0].getTree().getParent().isValid());
    EXPECT_FALSE (clips[1].getTree().getParent().isValid());
    EXPECT_FALSE (svc.removeSelectedClips());
    EXPECT_TRUE (strayClip.getParent().isValid());
}

TEST (Selection, ScoreWithoutTrackList)
{
    Score score { juce::ValueTree (sid::SCORE) };
    SelectionSvc svc (score);
    EXPECT_FALSE (svc.hasSelection());
    EXPECT_FALSE (svc.removeSelectedClips());
    svc.clearAll();
    // Asking, removing and clearing must not create the track list as a side effect.
    EXPECT_FALSE (score.findTrackList().has_value());
}
