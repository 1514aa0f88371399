#include "hostsim/members/RehearsalMarkMembers.h"

#include "hostsim/members/ScoreCalls.h"

namespace hostsim
{
using namespace calls;

namespace
{
/** 1 -> "A", 26 -> "Z", 27 -> "AA", 28 -> "AB" ... */
juce::String sequenceLetters (int n)
{
    juce::String letters;
    for (; n > 0; n = (n - 1) / 26)
        letters = juce::String::charToString (static_cast<juce::juce_wchar> ('A' + (n - 1) % 26)) + letters;
    return letters;
}

/** Letters the marks of the sequence by their order in the score, as an added one moves the later ones on. */
void reletter (SimScore& s)
{
    int n = 0;
    for (int bar = 1; bar <= s.barCount(); ++bar)
        for (auto& o : *s.barObjects (s.systemStaff.id, bar))
            if (o.type == "RehearsalMark" && o.consecutive)
                o.text = sequenceLetters (++n);
}
} // namespace

void RehearsalMarkMembers::registerIn (HostMemberTable& t)
{
    t.addMethod ("Bar", "AddRehearsalMark", U, [] (HostCall& c)
    {
        auto& s = self (c).score();
        SimBarObject o;
        o.type = "RehearsalMark";
        o.consecutive = boolArg (c, 0, true);
        o.text = o.consecutive ? juce::String() : c.arg (1).toText();
        const auto id = s.insert (s.systemStaff.id, self (c).barNumber(), std::move (o));
        reletter (s);
        return objectOrNull (c, id);
    }, "() adds the next mark of the sequence, (consecutive, mark) with consecutive false one with its own text; at the "
       "start of the bar, on the system staff whichever bar it is called on; the sequence is A-Z, AA, AB ... in score order, "
       "lettered again whenever a mark is added; null when refused").takes (0, 2).refusesWith ({}).edits = true;
    t.addProperty ("RehearsalMark", "Text", U, [] (HostCall& c) { return Value (self (c).object().text); }, {},
                   "the mark as printed: its letter in the sequence, or its own text");
    t.addProperty ("RehearsalMark", "Consecutive", U, [] (HostCall& c) { return Value (self (c).object().consecutive); }, {},
                   "true for a mark of the lettered sequence, false for one with its own text (as AddRehearsalMark's "
                   "first argument); no public plug-in code reads it");
}
} // namespace hostsim
