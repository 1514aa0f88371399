/*
 * Tests tracks, staves and notes, from identity and ownership down to timing. Track tests cover
 * keys, names and how staves and clips change parents. Staff tests cover solo and mute, note
 * creation, curves and wing nodes. Note tests cover the tuplet ratio in both directions, the
 * sounding position and length next to the written ones, and the preview sequence of beginPreview,
 * setPreviewInfo and commitPreview. Results are often read from the raw ValueTree as well, because
 * the stored form matters as much as the getters.
 */
#include <gtest/gtest.h>

#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"

using namespace lmv;

TEST (Track, KeysAndNames)
{
    auto staffWithId = [] (std::optional<int> id, const char* name)
    {
        juce::ValueTree staff (sid::STAFF);
        if (id)
            staff.setProperty (sid::id, *id, nullptr);
        if (name != nullptr)
            staff.setProperty (sid::name, name, nullptr);
        return Track::makeStaffTrack (Staff (staff));
    };
    auto audio = Track::makeAudioTrack ("Voice");
    auto unnamedAudio = Track::makeAudioTrack ("");
    // Removes the property altogether, because the fallback name "Audio" is tested for an absent
    // name.
    unnamedAudio.getTree().removeProperty (sid::name, nullptr);
    Track noStaff { juce::ValueTree (sid::TRACK) };

    struct Case { Track track; juce::String key, name; };
    // Staff tracks are keyed "s:" plus the staff id, with -1 when the staff has no id and "?" when
    // the track holds no staff at all. Audio tracks are keyed "a:" plus their own generated id, so
    // the key does not depend on the name.
    const Case cases[] = {
        { staffWithId (7, "Flute"), "s:7", "Flute" },
        { staffWithId (std::nullopt, nullptr), "s:-1", "" },
        { noStaff, "s:?", "" },
        { audio, "a:" + audio.getTree()[sid::id].toString(), "Voice" },
        { unnamedAudio, "a:" + unnamedAudio.getTree()[sid::id].toString(), "Audio" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.track.getKey(), c.key);
        EXPECT_EQ (c.track.getName(), c.name);
    }

    const auto id = audio.getTree()[sid::id].toString();
    EXPECT_EQ (id.length(), 36);
    EXPECT_EQ (id, id.toLowerCase());
    // Index 14 is the first character of the third group: 8 characters, a dash, 4 characters, a
    // dash.
    EXPECT_EQ (id[14], '4'); // version-4 UUID
    EXPECT_NE (id, unnamedAudio.getTree()[sid::id].toString());
    EXPECT_EQ (audio.getTree()[sid::trackType].toString(), "Audio");
    EXPECT_EQ (noStaff.getTrackType(), 0);
}

TEST (Track, StaffTrackTakesTheStaffFromItsParent)
{
    juce::ValueTree oldTrack (sid::TRACK);
    juce::ValueTree staff (sid::STAFF);
    oldTrack.appendChild (staff, nullptr);
    // A ValueTree node has one parent at a time, so the staff must leave its old track before the
    // new one can hold it.
    const auto track = Track::makeStaffTrack (Staff (staff));
    EXPECT_EQ (oldTrack.getNumChildren(), 0);
    EXPECT_EQ (staff.getParent(), track.getTree());
    EXPECT_EQ (track.getTree()[sid::trackType].toString(), "Notation");
}

TEST (Track, ClipsAreAddedVisitedAndRemoved)
{
    auto track = Track::makeAudioTrack ("A");
    // 6000000000 does not fit in 32 bits, so the sample count has to be stored and read as a
    // 64-bit value.
    const auto clip = track.addClip ("m1", 100, 200, 5, 6000000000LL, 0.5f);
    // A child of another type, which forEachClip must pass over.
    track.getTree().appendChild (juce::ValueTree ("OTHER"), nullptr);
    EXPECT_EQ ((juce::int64) clip[sid::sourceLengthSamples], 6000000000LL);
    int visits = 0;
    track.forEachClip ([&] (AudioClip c) { ++visits; EXPECT_EQ (c.getTree(), clip); });
    EXPECT_EQ (visits, 1);
    track.removeClip (clip);
    track.forEachClip ([&] (AudioClip) { ++visits; });
    // Still 1 from the first walk: the second found no clip to visit.
    EXPECT_EQ (visits, 1);
}

TEST (Track, ClipMovesBetweenTracks)
{
    auto from = Track::makeAudioTrack ("A");
    auto to = Track::makeAudioTrack ("B");
    const auto clip = from.addClip ("m1", 0, 1024, 0, 48000, 1.0f);
    // Appending moves the clip itself, not a copy, so the handle taken from the first track now
    // reports the second as its parent.
    to.appendClip (clip);
    EXPECT_EQ (clip.getParent(), to.getTree());
    int left = 0;
    from.forEachClip ([&left] (AudioClip) { ++left; });
    EXPECT_EQ (left, 0);
}

TEST (Staff, SoloAndMute)
{
    Staff staff { juce::ValueTree (sid::STAFF) };
    EXPECT_EQ (staff.getId(), -1);
    EXPECT_FALSE (staff.isSolo());
    staff.setSolo (true);
    EXPECT_TRUE (staff.isSolo());

    struct Case { int mode; const char* stored; MuteMode readBack; };
    // Mode 3 lies outside the enum. It is stored as an empty text, which reads back as notMuted.
    for (const auto& c : { Case { 0, "muted", MuteMode::muted }, Case { 1, "halfMuted", MuteMode::halfMuted },
                           Case { 2, "notMuted", MuteMode::notMuted }, Case { 3, "", MuteMode::notMuted } })
    {
        staff.setMuteMode ((MuteMode) c.mode);
        EXPECT_EQ (staff.getTree()[sid::mute].toString(), c.stored);
        EXPECT_EQ (staff.getMuteMode(), c.readBack);
    }
}

TEST (Staff, AddNoteWritesPhantomIdOnlyForPhantoms)
{
    juce::ValueTree staffTree (sid::STAFF);
    staffTree.setProperty (sid::id, 9, nullptr);
    Staff staff (staffTree);
    struct Case { int type, storedType; bool hasPhantomId; };
    // Type 2 is the phantom case and the one that gets an id; the unknown type 7 is stored as 0.
    for (const auto& c : { Case { 2, 2, true }, Case { 1, 1, false }, Case { 7, 0, false } })
    {
        const auto note = staff.addNote (4, 128, 60, 256, c.type);
        EXPECT_EQ (note.getType(), c.storedType);
        EXPECT_EQ (note.getTree().hasProperty (sid::phantomIdf), c.hasPhantomId);
        EXPECT_EQ (note.getStaffId(), 9);
    }
    // The phantom was added first, so it is child 0. Its id joins bar, position and written
    // duration with commas.
    EXPECT_EQ (staff.findNoteList().getChild (0)[sid::phantomIdf].toString(), "4,128,256");
    staff.removeNote (staff.findNoteList().getChild (0));
    EXPECT_EQ (staff.findNoteList().getNumChildren(), 2);
    staff.clearNotes();
    EXPECT_EQ (staff.findNoteList().getNumChildren(), 0);
}

TEST (Staff, CurvesAndWingNodes)
{
    Staff staff { juce::ValueTree (sid::STAFF) };
    auto curve = staff.getCurve (7);
    curve.addNode (1, 0, 64, 1);
    // The first call created the curve for control 7, and later calls return that same node;
    // findCurve does not create one.
    EXPECT_EQ (staff.getCurve (7).getTree(), curve.getTree());
    EXPECT_FALSE (staff.findCurve (11).has_value());
    staff.clearCurves();
    // Clearing removes the nodes but keeps the curve and its control number, so handles to it stay
    // useful.
    EXPECT_EQ (curve.getTree().getNumChildren(), 0);
    EXPECT_EQ (curve.getControlNum(), 7);

    juce::ValueTree first (sid::NODE), second (sid::NODE);
    first.setProperty (sid::dist, 30, nullptr);
    staff.setLeftWingNode (7, first);
    // The second node is added behind the first and does not replace it. The getter returns the
    // first in the list, so the second shows up only once the first has been removed.
    staff.setLeftWingNode (7, second);
    EXPECT_EQ (staff.getLeftWingNode (7)->getTree(), first);
    EXPECT_EQ (staff.getLeftWingNode (7)->getDist(), 30);
    EXPECT_FALSE (staff.getRightWingNode (7).has_value());
    staff.removeLeftWingNode (7);
    EXPECT_EQ (staff.getLeftWingNode (7)->getTree(), second);
    staff.removeRightWingNode (7); // no list: nothing happens
}

TEST (Note, TupletScalingBothWays)
{
    struct Case { juce::var hasTuplet; int left, right, written, played; };
    // Played length is written * right / left, and 0.5 added before truncation gives the values
    // shown: 256 * 2 / 3 = 170.67 becomes 171, but -170.67 becomes -170. The ratio applies only
    // when the tuplet flag is true and both numbers are positive; otherwise the written length
    // comes back unchanged. 1024 * 100000000 exceeds the int range and stops at its limit.
    const Case cases[] = {
        { true, 3, 2, 256, 171 },
        { true, 3, 2, 512, 341 },
        { true, 3, 2, -256, -170 }, // truncates toward zero
        { true, 5, 4, 1024, 819 },
        { false, 3, 2, 256, 256 },
        { {}, 3, 2, 256, 256 },
        { true, 2, 2, 256, 256 },
        { true, 0, 2, 256, 256 },
        { true, 3, -2, 256, 256 },
        { true, 1, 100000000, 1024, 2147483647 }, // kept in the int range
        { true, 1, 100000000, -1024, -2147483647 - 1 },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree tree (sid::NOTE);
        // A void value stands for a note without the flag, as opposed to one where it is false.
        if (! c.hasTuplet.isVoid())
            tree.setProperty (sid::hasTuplet, c.hasTuplet, nullptr);
        tree.setProperty (sid::tupletLeftNumber, c.left, nullptr);
        tree.setProperty (sid::tupletRightNumber, c.right, nullptr);
        tree.setProperty (sid::dur, c.written, nullptr);
        const Note note (tree);
        EXPECT_EQ (note.getTupletDur(), c.played) << c.left << ":" << c.right << " " << c.written;
        EXPECT_EQ (note.applyTupletRatio (c.written), c.played);
    }

    juce::ValueTree triplet (sid::NOTE);
    triplet.setProperty (sid::hasTuplet, true, nullptr)
           .setProperty (sid::tupletLeftNumber, 3, nullptr)
           .setProperty (sid::tupletRightNumber, 2, nullptr);
    const Note note (triplet);
    struct Back { int played, written; };
    // The way back multiplies by left / right and rounds halves away from zero on both sides: 171
    // * 3 / 2 = 256.5 gives 257, and -171 gives -257. A round trip is therefore not exact, as 256
    // plays as 171 and returns as 257.
    for (const auto& b : { Back { 171, 257 }, Back { -171, -257 }, Back { 341, 512 }, Back { 0, 0 } })
        EXPECT_EQ (note.removeTupletRatio (b.played), b.written) << b.played;

    EXPECT_EQ (Note (juce::ValueTree (sid::NOTE)).getTupletLeftNumber(), 1);
}

TEST (Note, SoundTiming)
{
    juce::ValueTree tree (sid::NOTE);
    tree.setProperty (sid::pos, 100, nullptr).setProperty (sid::dur, 256, nullptr);
    Note note (tree);
    // Without a sound duration of its own the note sounds for its written length.
    EXPECT_EQ (note.getSoundDur(), 256);
    tree.setProperty (sid::soundDelta, 30, nullptr).setProperty (sid::useSoundDelta, false, nullptr);
    // The delta moves the sounding position even while useSoundDelta is false: 100 + 30 = 130. The
    // flag decides whether the note counts as edited, not where it sounds.
    EXPECT_EQ (note.getSoundPos(), 130);
    EXPECT_FALSE (note.hasSoundEdits());

    note.setSoundDur (200);
    EXPECT_EQ (note.getSoundDur(), 200);
    EXPECT_TRUE (note.hasSoundEdits());

    note.resetSound();
    EXPECT_FALSE (note.hasSoundEdits());
    EXPECT_EQ (note.getSoundDur(), 256);
    // Reset writes the written length into soundDur instead of removing the property, and the
    // sounding position returns to 100.
    EXPECT_EQ ((int) tree[sid::soundDur], 256);
    EXPECT_EQ (note.getSoundPos(), 100);

    // A shifted position with the flag on is an edit by itself, though the duration still equals
    // the written one.
    tree.setProperty (sid::useSoundDelta, true, nullptr).setProperty (sid::soundDelta, -8, nullptr);
    EXPECT_TRUE (note.hasSoundEdits());
}

TEST (Note, DragPreviewCommits)
{
    Staff staff { juce::ValueTree (sid::STAFF) };
    struct Case { int type; bool movesWrittenPlace; };
    // Committing a type 2 note rewrites its written position and duration. A type 1 note keeps its
    // written position of 0 and takes the move as a sound delta of 64.
    for (const auto& c : { Case { 1, false }, Case { 2, true } })
    {
        auto note = staff.addNote (4, 0, 60, 256, c.type);
        auto tree = note.getTree();
        note.setSoundDur (200);
        note.beginPreview();
        EXPECT_TRUE ((bool) tree[sid::_previewMode]);
        // Passes bar, position and duration; the bar stays the same, so the move is 64 - 0 ticks.
        note.setPreviewInfo (4, 64, 200);
        note.commitPreview();
        EXPECT_FALSE ((bool) tree[sid::_previewMode]);
        EXPECT_EQ (note.getPos(), c.movesWrittenPlace ? 64 : 0) << c.type;
        if (c.movesWrittenPlace)
        {
            EXPECT_EQ (note.getDur(), 200);
            // The phantom id keeps the place and length from creation, so it still identifies the
            // note after the move.
            EXPECT_EQ (tree[sid::phantomIdf].toString(), "4,0,256");
        }
        else
        {
            EXPECT_EQ ((int) tree[sid::soundDelta], 64);
            EXPECT_EQ (note.getSoundDur(), 200);
            EXPECT_EQ (note.getSoundPos(), 64);
        }
    }
}
