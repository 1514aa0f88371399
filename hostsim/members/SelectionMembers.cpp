/*
 * Registers the Selection members that plug-ins call, each handler working on the one SimSelection
 * kept in the score. That selection is either a passage, held as staff numbers with a bar range
 * and positions, or a plain list of object ids, and the handlers branch on its passage flag. The
 * selecting members write those fields, and Copy, PasteToPosition and Delete then act on the score
 * or the session's clipboard. SelectSystemPassage builds on selectPassage, and Delete picks one of
 * several kinds of removal from the selection's form.
 */
#include "hostsim/members/SelectionMembers.h"

#include "hostsim/language/ScriptError.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/StaffStructure.h"
#include "hostsim/score/NoteEntry.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/score/SelectionQuery.h"

namespace hostsim
{
using namespace calls;

namespace
{
// Returns a reference into the score, so assigning to the result changes the score's own
// selection.
SimSelection& sel (HostCall& c) { return self (c).score().selection; }

/** Bounds of a passage; a list selection reads 0. */
void bound (HostMemberTable& t, const char* name, Evidence e, std::function<int (const SimSelection&)> read)
{
    // The passage test sits here once, so the readers handed in need not repeat it.
    t.addProperty ("Selection", name, e, [read] (HostCall& c) { return Value (sel (c).passage ? read (sel (c)) : 0); },
                   {}, "0 when the selection is not a passage (assumed)");
}

Value selectPassage (HostCall& c)
{
    auto& s = self (c).score();
    // std::clamp needs an upper limit no lower than its lower one, hence the max with 1 for a
    // score without bars or staves. Each end is clamped from its start: in a score of 10 bars,
    // (12, 3) becomes bar 10 to bar 10.
    const int first = std::clamp (intArg (c, 0, 1), 1, std::max (1, s.barCount()));
    const int last = std::clamp (intArg (c, 1, first), first, std::max (1, s.barCount()));
    const int top = std::clamp (intArg (c, 2, 1), 1, std::max (1, static_cast<int> (s.staves.size())));
    const int bottom = std::clamp (intArg (c, 3, top), top, std::max (1, static_cast<int> (s.staves.size())));
    const bool replace = boolArg (c, 6, true);
    auto& current = s.selection;
    if (! replace && current.passage)
    {
        // Adding to a passage: the staves join and the bar range grows to cover both.
        for (int n = top; n <= bottom; ++n)
            current.staves.insert (n);
        // Growing 3 to 5 by 8 to 9 gives 3 to 9, bars 6 and 7 included. The positions already
        // stored stay, and the position arguments are not read here. A list selection never gets
        // this far and is replaced below.
        current.firstBar = std::min (current.firstBar, first);
        current.lastBar = std::max (current.lastBar, last);
        return Value();
    }
    // Starting from a fresh object drops the listed items and the system flag of the earlier
    // selection.
    SimSelection next;
    next.passage = true;
    for (int n = top; n <= bottom; ++n)
        next.staves.insert (n);
    next.firstBar = first;
    next.lastBar = last;
    next.startPos = std::max (0, intArg (c, 4, 0));
    // -1 means up to the end of the last bar, as deletePassage reads it. A given position is
    // raised to at least 0, so only an omitted or null argument yields -1.
    next.endPos = c.args.size() > 5 && ! c.arg (5).isNull() ? std::max (0, intArg (c, 5)) : -1;
    current = next;
    return Value();
}

/** System passage: its bars go from every staff. Staff passage: its note-rests go and the bars
    stay (assumed). */
Value deletePassage (HostCall& c)
{
    auto& s = self (c).score();
    auto& p = s.selection;
    if (p.passage && p.system)
    {
        // The end is capped because the selection is not adjusted here to a score that has since
        // become shorter. A refusal stops the plug-in with an error instead of returning false.
        if (! s.deleteBars (p.firstBar, std::min (p.lastBar, s.barCount())))
            throw ScriptError ("a score keeps at least one bar: bars " + juce::String (p.firstBar) + " to "
                               + juce::String (p.lastBar) + " cannot all go");
        return Value();
    }
    if (! p.passage)
    {
        // Loops over a copy of the ids, so the loop holds even if remove() changes the selection's
        // own list.
        for (auto id : std::vector<int> (p.items))
            s.remove (id);
        p.items.clear();
        return Value();
    }
    // Staves go only if the flag is true and the passage runs from position 0 of bar 1 to the end
    // of the last bar. With a last bar 1024 long, an end of -1 or 1024 qualifies, while 1023 only
    // clears notes.
    const bool wholeStaves = boolArg (c, 0) && p.firstBar == 1 && p.startPos == 0 && p.lastBar >= s.barCount()
                          && (p.endPos < 0 || p.endPos >= s.barLength (s.barCount()));
    if (wholeStaves)
    {
        const auto staves = SelectionQuery::staves (s);
        // When removeStaves refuses, control falls through and the note-rests are cleared instead.
        if (StaffStructure::removeStaves (s, std::set<int> (staves.begin(), staves.end())))
            return Value();
    }
    for (auto staffId : SelectionQuery::staves (s))
        for (int bar = p.firstBar; bar <= p.lastBar; ++bar)
        {
            // The positions trim only the outer bars. For bars 2 to 4 with start 256 and end 512,
            // bar 2 is cleared from 256 to its end, bar 3 entirely and bar 4 from 0 to 512; in a
            // passage of one bar both limits apply.
            const int start = bar == p.firstBar ? p.startPos : 0;
            const int end = bar == p.lastBar && p.endPos >= 0 ? p.endPos : s.barLength (bar);
            for (int voice = 1; voice <= 4; ++voice)
                NoteEntry::clearSpan (s, staffId, bar, voice, start, end);
        }
    return Value();
}
} // namespace

// The edits flag is set on PasteToPosition and Delete, which change the score, and not on members
// that only change the selection.
void SelectionMembers::registerIn (HostMemberTable& t)
{
    t.addProperty ("Selection", "IsPassage", A, [] (HostCall& c) { return Value (sel (c).passage); });
    bound (t, "FirstBarNumber", U, [] (auto& s) { return s.firstBar; });
    bound (t, "LastBarNumber", U, [] (auto& s) { return s.lastBar; });
    // The set is ordered, so its first number is the top staff and its last the bottom one. The
    // empty test is needed because an empty set has no element to dereference.
    bound (t, "TopStaff", U, [] (auto& s) { return s.staves.empty() ? 0 : *s.staves.begin(); });
    bound (t, "BottomStaff", U, [] (auto& s) { return s.staves.empty() ? 0 : *s.staves.rbegin(); });
    bound (t, "FirstPosInFirstBar", U, [] (auto& s) { return s.startPos; });
    t.addMethod ("Selection", "Clear", A, [] (HostCall& c)
    {
        sel (c) = {};
        return Value();
    }).takes (0);
    t.addMethod ("Selection", "SelectPassage", U, selectPassage,
                 "(firstBar, lastBar, topStaff, bottomStaff[, startPos, endPos[, replace]]); replace false adds staves and "
                 "bars to a passage").takes (4, 7);
    t.addMethod ("Selection", "SelectSystemPassage", U, [] (HostCall& c)
    {
        // Borrows the clamping of the bar range. This replaces the whole selection, so the staves
        // and the system flag must be set after it.
        selectPassage (c);
        auto& s = self (c).score();
        sel (c).staves.clear();
        for (int n = 1; n <= static_cast<int> (s.staves.size()); ++n)
            sel (c).staves.insert (n);
        sel (c).system = true;
        return Value();
    }, "(firstBar, lastBar): every staff plus the system objects").takes (2);
    t.addMethod ("Selection", "IncludeStaff", U, [] (HostCall& c)
    {
        auto& s = self (c).score();
        const int n = intArg (c, 0);
        // A number outside the score is ignored without an error, and a staff already in the set
        // changes nothing.
        if (sel (c).passage && n >= 1 && n <= static_cast<int> (s.staves.size()))
            sel (c).staves.insert (n);
        return Value();
    }, "(staffNum): adds a staff to a passage; ignored for a list selection").takes (1);
    t.addMethod ("Selection", "StoreCurrentSelection", A, [] (HostCall& c)
    {
        self (c).score().storedSelection = sel (c);
        return Value();
    }, "one saved selection per score").takes (0);
    t.addMethod ("Selection", "RestoreSelection", A, [] (HostCall& c)
    {
        // Comes back without a check against the bars and staves the score has now.
        sel (c) = self (c).score().storedSelection;
        return Value();
    }).takes (0);
    t.addMethod ("Selection", "Copy", U, [] (HostCall& c) { return Value (c.host.clipboard().copy (self (c).score(), intArg (c, 0, 0))); },
                 "(clipboard): copies the passage (with the system objects of a system passage); false for a list selection "
                 "or a clipboard outside 0 .. 99").takes (1);
    t.addMethod ("Selection", "PasteToPosition", U, [] (HostCall& c)
    {
        // The script's order is staff, bar, position, clipboard, while paste() takes the clipboard
        // first.
        return Value (c.host.clipboard().paste (self (c).score(), intArg (c, 3, 0), intArg (c, 0), intArg (c, 1), intArg (c, 2)));
    }, "(staff, bar, pos, clipboard): overwrites what the passage covers there, cut at the last bar and staff; false "
       "for an empty clipboard, a place outside the score or when refused").takes (4).refusesWith (Value (false)).edits = true;
    t.addMethod ("Selection", "Delete", U, deletePassage,
                 "(deleteStaves): a system passage loses its bars on every staff; a staff passage loses its note-rests and "
                 "keeps its bars, except that with true over every bar its staves go (when others are left); a list "
                 "selection loses its objects")
        .takes (0, 1)
        .edits = true;
}
} // namespace hostsim
