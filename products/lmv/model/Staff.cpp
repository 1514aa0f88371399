/*
 * Wraps a staff's tree and gives access to its notes, controller curves, staff bars, wing nodes
 * and mute state. The get methods that return a list, curve or metadata create it when missing,
 * while the find methods leave the tree as it is and return an invalid tree or nullopt. Curves and
 * wing nodes are looked up by control number with a linear search, staff bars by bar id in a list
 * kept sorted. Changes are made without an undo manager.
 */
#include "products/lmv/model/Staff.h"

#include "products/lmv/model/IntPropertyComparator.h"
#include "products/lmv/model/PhantomId.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
juce::ValueTree firstWith (const juce::ValueTree& list, const juce::Identifier& property, int value)
{
    // The hasProperty test matters for a search for 0: a missing property converts to 0 and would
    // match otherwise. The first match in list order wins.
    for (const auto& child : list)
        if (child.hasProperty (property) && (int) child[property] == value)
            return child;
    return {};
}
} // namespace

// A staff without an id reports -1.
int Staff::getId() const { return tree.getProperty (sid::id, -1); }
juce::String Staff::getName() const { return tree[sid::name].toString(); }
juce::String Staff::getShortName() const { return tree[sid::shortName].toString(); }
juce::String Staff::getInstrumentType() const { return tree[sid::instrumentType].toString(); }

juce::ValueTree Staff::getMetaData() { return tree.getOrCreateChildWithName (sid::STAFF_META_DATA, nullptr); }

std::optional<juce::ValueTree> Staff::findMetaData() const
{
    auto meta = tree.getChildWithName (sid::STAFF_META_DATA);
    if (! meta.isValid())
        return std::nullopt;
    return meta;
}

// Use this one for adding notes; findNoteList suits reading, as it may return an invalid tree but
// does not create the list.
juce::ValueTree Staff::getNoteList() { return tree.getOrCreateChildWithName (sid::NOTELIST, nullptr); }
juce::ValueTree Staff::findNoteList() const { return tree.getChildWithName (sid::NOTELIST); }

Note Staff::addNote (int barId, int pos, int pitch, int dur, int type)
{
    const auto note = makeNote (barId, pos, pitch, dur, type);
    appendNote (note);
    return note;
}

// Builds a note that belongs to no list yet, so a caller can set more on it before appendNote
// makes it visible to the staff's listeners.
Note Staff::makeNote (int barId, int pos, int pitch, int dur, int type)
{
    juce::ValueTree noteTree (sid::NOTE);
    noteTree.setProperty (sid::barId, barId, nullptr);
    noteTree.setProperty (sid::pitch, pitch, nullptr);
    noteTree.setProperty (sid::pos, pos, nullptr);
    noteTree.setProperty (sid::dur, dur, nullptr);
    Note note (noteTree);
    note.setType (type);
    // The phantom id is made from bar, position and duration as passed in; the pitch takes no
    // part. It is stored once here, so later changes to those properties do not update it by
    // themselves.
    if (note.isPhantom())
        noteTree.setProperty (sid::phantomIdf, PhantomId (barId, pos, dur).toString(), nullptr);
    return note;
}

void Staff::appendNote (const Note& note) { getNoteList().appendChild (note.getTree(), nullptr); }

void Staff::removeNote (const juce::ValueTree& note)
{
    // Without a note list there is nothing to remove, and looking it up this way avoids creating
    // one.
    auto list = findNoteList();
    if (list.isValid())
        list.removeChild (note, nullptr);
}

void Staff::clearNotes()
{
    auto list = findNoteList();
    if (list.isValid())
        list.removeAllChildren (nullptr);
}

// Empties the curves but keeps each CURVE with its control number, so a ControllerCurve held
// elsewhere still refers to the curve in the tree. Children of other types than NODE stay as well.
void Staff::clearCurves()
{
    for (auto curve : tree.getChildWithName (sid::CURVELIST))
        if (curve.hasType (sid::CURVE))
            for (int i = curve.getNumChildren(); --i >= 0;)
                if (curve.getChild (i).hasType (sid::NODE))
                    curve.removeChild (i, nullptr);
}

ControllerCurve Staff::getCurve (int controlNum)
{
    auto list = tree.getOrCreateChildWithName (sid::CURVELIST, nullptr);
    auto curve = firstWith (list, sid::controlNum, controlNum);
    if (! curve.isValid())
    {
        // The control number is set before the curve joins the list, so listeners and later
        // searches find it complete.
        curve = juce::ValueTree (sid::CURVE);
        curve.setProperty (sid::controlNum, controlNum, nullptr);
        list.appendChild (curve, nullptr);
    }
    return ControllerCurve (curve);
}

std::optional<ControllerCurve> Staff::findCurve (int controlNum) const
{
    auto curve = firstWith (tree.getChildWithName (sid::CURVELIST), sid::controlNum, controlNum);
    if (! curve.isValid())
        return std::nullopt;
    return ControllerCurve (curve);
}

// Returns the staff bar for this bar id. Length and global position are used only when a new one
// is made; an existing staff bar comes back with the values it has.
StaffBar Staff::getOrCreateStaffBar (int barId, int length, int globalPos)
{
    auto list = tree.getOrCreateChildWithName (sid::STAFFBARLIST, nullptr);
    // The sorted search relies on the list being ordered by bar id, so new entries must go in
    // through appendSorted and not a plain append.
    auto existing = IntPropertyComparator::findSorted (list, sid::barId, barId);
    if (existing.isValid())
        return StaffBar (existing);
    juce::ValueTree staffBar (sid::STAFFBAR);
    staffBar.setProperty (sid::staffId, getId(), nullptr);
    staffBar.setProperty (sid::barId, barId, nullptr);
    staffBar.setProperty (sid::length, length, nullptr);
    staffBar.setProperty (sid::globalPos, globalPos, nullptr);
    IntPropertyComparator::appendSorted (list, staffBar, sid::barId);
    return StaffBar (staffBar);
}

juce::ValueTree Staff::findStaffBar (int barId) const
{
    return IntPropertyComparator::findSorted (tree.getChildWithName (sid::STAFFBARLIST), sid::barId, barId);
}

// A staff that has never been set counts as not solo.
bool Staff::isSolo() const { return tree.getProperty (sid::solo, false); }
void Staff::setSolo (bool solo) { tree.setProperty (sid::solo, solo, nullptr); }
MuteMode Staff::getMuteMode() const { return muteModeFromString (tree[sid::mute].toString()); }
void Staff::setMuteMode (MuteMode mode) { tree.setProperty (sid::mute, muteModeToString (mode), nullptr); }

// Stamps the control number on the node, as the lookups search by it, and appends the node itself
// and not a copy.
void Staff::setWingNode (const juce::Identifier& listType, int controlNum, juce::ValueTree node)
{
    node.setProperty (sid::controlNum, controlNum, nullptr);
    tree.getOrCreateChildWithName (listType, nullptr).appendChild (node, nullptr);
}

// With no match firstWith gives an invalid tree, which removeChild does not find in the list, so
// nothing happens.
void Staff::removeWingNode (const juce::Identifier& listType, int controlNum)
{
    auto list = tree.getChildWithName (listType);
    list.removeChild (firstWith (list, sid::controlNum, controlNum), nullptr);
}

std::optional<WingNode> Staff::getWingNode (const juce::Identifier& listType, int controlNum) const
{
    auto node = firstWith (tree.getChildWithName (listType), sid::controlNum, controlNum);
    if (! node.isValid())
        return std::nullopt;
    return WingNode (node);
}

// Left and right nodes live in separate lists, so one control number can have a node on each side.
void Staff::setLeftWingNode (int controlNum, juce::ValueTree node) { setWingNode (sid::LEFTWINGNODELIST, controlNum, std::move (node)); }
void Staff::setRightWingNode (int controlNum, juce::ValueTree node) { setWingNode (sid::RIGHTWINGNODELIST, controlNum, std::move (node)); }
void Staff::removeLeftWingNode (int controlNum) { removeWingNode (sid::LEFTWINGNODELIST, controlNum); }
void Staff::removeRightWingNode (int controlNum) { removeWingNode (sid::RIGHTWINGNODELIST, controlNum); }
std::optional<WingNode> Staff::getLeftWingNode (int controlNum) const { return getWingNode (sid::LEFTWINGNODELIST, controlNum); }
std::optional<WingNode> Staff::getRightWingNode (int controlNum) const { return getWingNode (sid::RIGHTWINGNODELIST, controlNum); }
} // namespace lmv
