/*
 * Checks who is told about a change when several wrapper objects stand on one JUCE ValueTree.
 * RecordingListener turns callbacks into short strings, so a test can compare kinds and order of
 * events at once. The first test writes through second handles and reads the events on the
 * original tree; the second counts events to show when a HitPointList gives up the listeners added
 * through it.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/HitPointList.h"
#include "products/lmv/model/SelectionSvc.h"

using namespace lmv;

namespace
{
struct RecordingListener : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
    {
        changes.add (tree.getType().toString() + "." + property.toString());
    }
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override
    {
        changes.add ("+" + child.getType().toString() + "@" + parent.getType().toString());
    }
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int) override
    {
        changes.add ("-" + child.getType().toString() + "@" + parent.getType().toString());
    }
    juce::StringArray changes;
};
} // namespace

TEST (ModelListeners, WrapperWritesReachListenersOnTheSharedTree)
{
    juce::ValueTree tree (sid::SCORE);
    Score score (tree);
    Staff staff (score.getOrCreateStaff (3));
    const auto note = staff.addNote (1, 0, 60, 256, 1);

    // Attached only after the note exists, so the child-added events from building the staff stay
    // out of the expected list.
    RecordingListener listener;
    tree.addListener (&listener);
    Score copy (tree); // another handle sees the same tree
    SelectionSvc svc (copy);
    svc.setNoteSelected (note, true);
    Staff (copy.findStaff (3)).setMuteMode (MuteMode::muted);
    // Gives two events, because the new BARLIST is attached to the score before the BAR goes into
    // it.
    copy.getOrCreateBar (4);
    svc.clearAll();
    tree.removeListener (&listener);

    EXPECT_EQ (listener.changes, (juce::StringArray { "NOTE.selected", "STAFF.mute", "+BARLIST@SCORE", "+BAR@BARLIST", "NOTE.selected" }));
}

TEST (ModelListeners, HitPointListOwnsItsRegistrations)
{
    juce::ValueTree listTree (sid::HITPOINTLIST);
    RecordingListener a, b, outsider;
    listTree.addListener (&outsider);
    {
        HitPointList list (listTree);
        list.addListener (&a);
        list.addListener (&b);
        list.addListener (nullptr);
        list.add (juce::ValueTree (sid::HITPOINT));
        // The registrations go along with the move and end with the scope; the outsider sits on
        // listTree itself and stays.
        HitPointList moved (std::move (list));
    }
    // Only the outsider hears this second add: it ends at 2 events, a and b stay at 1.
    listTree.appendChild (juce::ValueTree (sid::HITPOINT), nullptr);
    EXPECT_EQ (a.changes.size(), 1);
    EXPECT_EQ (b.changes.size(), 1);
    EXPECT_EQ (outsider.changes.size(), 2);
    EXPECT_EQ (listTree.getNumChildren(), 2);

    HitPointList first (listTree);
    first.addListener (&a);
    first = HitPointList (listTree); // assigning drops the old registrations
    // Would raise a's count above 1 if its registration had survived the assignment.
    first.clear();
    EXPECT_EQ (a.changes.size(), 1);
    listTree.removeListener (&outsider);
}
