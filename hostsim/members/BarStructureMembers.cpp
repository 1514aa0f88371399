/*
 * Gives scripts the means to add, insert and delete bars, steer and read the simulated page
 * layout, and place special barlines. registerIn fills the host member table through three
 * helpers, each row binding a name to a lambda or to one of the bs functions. These reach the
 * score through scoreOf and the bar or staff a script called on through self. Arguments are tested
 * before the score is touched, and a bad one stops the script with a ScriptError. Setters write
 * into the bar's format or the layout settings and then call formatChanged(), while the position
 * properties read their answers from the score's layout.
 */
#include "hostsim/members/BarStructureMembers.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/members/AttestedSources.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
using namespace calls;

namespace
{
/** A whole number argument, or a script error naming what was wrong with it. */
int bsWholeNumber (const Value& v, const juce::String& what, int lo, int hi)
{
    // A value that is no number becomes NaN, which fails both range comparisons, so the one
    // negated test below refuses wrong types and out-of-range numbers alike. The comparison with
    // floor catches fractions: 2.5 differs from 2.
    const double d = v.isNumber() ? v.toNumber() : std::nan ("");
    if (! (d >= lo && d <= hi) || d != std::floor (d))
        throw ScriptError (what + " must be a whole number from " + juce::String (lo) + " to " + juce::String (hi) + ", not '"
                           + v.toText() + "'");
    // The cast loses nothing, as d is whole by now and lies between two ints.
    return static_cast<int> (d);
}

int bsWholeArg (HostCall& c, size_t i, const juce::String& what, int lo, int hi) { return bsWholeNumber (c.arg (i), what, lo, hi); }

// The result is 0 for a full score, so callers raise it to 1 before they use it as the upper end
// of a range.
int bsBarsLeftToAdd (const SimScore& s) { return SimScore::maxBars - s.barCount(); }

void bsInsertOrFail (SimScore& s, int count, int before, int length)
{
    // insertBars() reports a refusal only through its result; this turns it into an error the
    // script sees, since the bar methods themselves return nothing useful.
    if (! s.insertBars (count, before, length))
        throw ScriptError ("the score cannot hold " + juce::String (count) + " more bars");
}

Value bsAddBars (HostCall& c)
{
    auto& s = scoreOf (c);
    // On a full score std::max keeps the range from reading "1 to 0". A count of 1 then passes
    // this test, and the decision is left to insertBars().
    const int count = bsWholeArg (c, 0, "the number of bars", 1, std::max (1, bsBarsLeftToAdd (s)));
    // Inserting before barCount + 1 means appending: with 8 bars the position is 9. The new bars
    // copy the last bar's length, and a score without bars gets four quarters.
    bsInsertOrFail (s, count, s.barCount() + 1, s.barCount() > 0 ? s.barLength (s.barCount()) : 4 * ticksPerQuarter);
    return Value();
}

Value bsInsertBars (HostCall& c)
{
    auto& s = scoreOf (c);
    const int count = bsWholeArg (c, 0, "the number of bars", 1, std::max (1, bsBarsLeftToAdd (s)));
    // The upper end is one past the last bar, so that a script can append with this method too.
    const int before = bsWholeArg (c, 1, "the bar to insert before", 1, s.barCount() + 1);
    // The append position has no bar of its own to take a length from, so std::min falls back to
    // the last one: with 8 bars, inserting before 9 uses the length of bar 8.
    const int fallback = s.barLength (std::min (before, s.barCount()));
    // A null length means the fallback, raised to at least 1 so that it meets the same lower limit
    // as a length the script gives.
    const int length = c.arg (2).isNull() ? std::max (1, fallback) : bsWholeArg (c, 2, "the bar length", 1, ScoreFile::maxBarLength);
    bsInsertOrFail (s, count, before, length);
    return Value();
}

Value bsDeleteBar (HostCall& c)
{
    auto& s = scoreOf (c);
    // A script can hold on to a bar object while the score shrinks, so its number may lie past the
    // end. Testing that first lets a refusal by deleteBars() be reported as the attempt to delete
    // the last remaining bar.
    const int bar = self (c).barNumber();
    if (bar > s.barCount())
        throw ScriptError ("bar " + juce::String (bar) + " has been deleted");
    if (! s.deleteBars (bar, bar))
        throw ScriptError ("the last bar of a score cannot be deleted");
    return Value();
}

// Gives write access to the format the score keeps for the bar, or throws when the bar is gone.
// The reference points into the score, so a caller uses it at once and follows the write with
// formatChanged().
SimBarFormat& bsFormatOf (HostCall& c)
{
    auto* format = scoreOf (c).editBarFormat (self (c).barNumber());
    if (format == nullptr)
        throw ScriptError ("bar " + juce::String (self (c).barNumber()) + " has been deleted");
    return *format;
}

/** A bar's place in the layout; reading it works the layout out when something changed. */
const BarPlace& bsPlaceOf (HostCall& c)
{
    auto& s = scoreOf (c);
    const int bar = self (c).barNumber();
    if (bar < 1 || bar > s.barCount())
        throw ScriptError ("bar " + juce::String (bar) + " has been deleted");
    // Bars count from 1 and layout entries from 0, so bar 5 reads entry 4. The range test above
    // also keeps a bar number of 0 from wrapping round to a huge size_t index.
    return s.layout()[static_cast<size_t> (bar - 1)];
}

/** Constants whose values are the stand-in's; a name a public plug-in uses is attested (AttestedSources). */
void bsConstants (HostMemberTable& t, std::initializer_list<std::pair<const char*, int>> items, const juce::String& note)
{
    // The evidence grade is looked up for each name: a name with a citation is registered as A,
    // one without as U. The number is copied into the getter because the list is gone by the time
    // a script reads the constant.
    for (auto [name, value] : items)
        t.addProperty ({}, name, AttestedSources::citationFor (name).isEmpty() ? U : A, [v = value] (HostCall&) { return Value (v); }, {}, note);
}

/** The break types: EndOfSystem is seen by name (host-language 3.4); every value is the stand-in's. */
const NumberedProperty& bsBreakTypes()
{
    // Built on the first call and shared by the BreakType setter and the constant rows.
    // EndOfSystem and EndOfSystemOrPage carry the same value, so once stored in a bar the two
    // cannot be told apart.
    static const NumberedProperty types ("Bar", "BreakType", { { "Default", breaks::none, U }, { "MiddleOfSystem", breaks::middleOfSystem, U },
                                                               { "EndOfSystem", breaks::endOfSystem, A }, { "EndOfSystemOrPage", breaks::endOfSystem, U },
                                                               { "MiddleOfPage", breaks::middleOfPage, U }, { "EndOfPage", breaks::endOfPage, U } });
    return types;
}

void bsRegisterBars (HostMemberTable& t)
{
    t.addMethod ("Score", "AddBars", A, bsAddBars, "(count): count bars of the last bar's length at the end of every staff")
        .takes (1)
        .edits = true;
    t.addMethod ("Score", "InsertBars", A, bsInsertBars,
                 "(count, bar[, length]): empty bars inserted BEFORE bar; the bar count + 1 appends; length defaults to that "
                 "bar's length")
        .takes (2, 3)
        .edits = true;
    t.addMethod ("Bar", "Delete", A, bsDeleteBar, "the bar goes from every staff; later bars renumber; the last bar stays")
        .takes (0)
        .edits = true;
}

void bsRegisterLayout (HostMemberTable& t)
{
    t.addProperty ("Bar", "BreakType", A, [] (HostCall& c) { return Value (scoreOf (c).barFormat (self (c).barNumber()).breakType); },
                   [] (HostCall& c, const Value& v)
                   {
                       // The range test comes first and throws. When accepts() then returns false,
                       // the setter ends without touching the bar, which keeps its old break.
                       const int type = bsWholeNumber (v, "BreakType", breaks::none, breaks::highest);
                       if (! bsBreakTypes().accepts (c, v))
                           return;
                       bsFormatOf (c).breakType = type;
                       scoreOf (c).formatChanged();
                   },
                   "break after the bar, one of the break-type constants (their rows give the values)");
    bsBreakTypes().registerIn (t, "break type constant", "a bare number read by the stand-in's numbering: 0 default, 1 middle of "
                                                         "system, 2 end of system, 3 middle of page, 4 end of page");
    t.addProperty ("Bar", "GapBefore", U, [] (HostCall& c) { return Value (scoreOf (c).barFormat (self (c).barNumber()).gapBefore); },
                   [] (HostCall& c, const Value& v)
                   {
                       // The right side of an assignment is evaluated before the left, so a bad
                       // gap is reported ahead of a deleted bar, and the format changes only when
                       // both tests have passed.
                       bsFormatOf (c).gapBefore = bsWholeNumber (v, "GapBefore", 0, 1000);
                       scoreOf (c).formatChanged();
                   },
                   "gap before the bar in spaces; a gap splits a multirest");
    t.addMethod ("Bar", "AddBarNumber", U, [] (HostCall& c)
    {
        bsFormatOf (c).numberFrom = bsWholeArg (c, 0, "AddBarNumber", 1, 99999);
        scoreOf (c).formatChanged();
        return Value();
    }, "(number): a bar number change: the bar prints the number and later bars count on from it up to the next change; "
       "numbers outside 1 to 99999 stop the plug-in").takes (1).edits = true;
    t.addProperty ("Bar", "OnNthPage", U, [] (HostCall& c) { return Value (bsPlaceOf (c).page); }, {},
                   "0-based page of the simulated layout (breaks plus the score's defaults or its own layout)");
    t.addProperty ("Bar", "OnNthSystem", U, [] (HostCall& c) { return Value (bsPlaceOf (c).system); }, {},
                   "0-based system, counted through the score");
    t.addProperty ("Bar", "InMultirest", U, [] (HostCall& c) { return Value (bsPlaceOf (c).multirest); }, {},
                   "NoMultirest (0) outside a multirest; 1 first bar, 2 inside, 3 last bar");
    bsConstants (t, { { "NoMultirest", BarPlace::notInMultirest } }, "multirest constant; value assumed");
    t.addProperty ("Score", "PageCount", U, [] (HostCall& c) { return Value (scoreOf (c).pageCount()); }, {},
                   "pages of the simulated layout");
    t.addProperty ("Score", "ShowMultiRests", U, [] (HostCall& c) { return Value (scoreOf (c).layoutSettings.showMultiRests); },
                   [] (HostCall& c, const Value& v)
                   {
                       // Multirests are part of each bar's place in the layout, so this switch has
                       // to be announced through formatChanged() just like a change to a bar.
                       scoreOf (c).layoutSettings.showMultiRests = v.toBool();
                       scoreOf (c).formatChanged();
                   },
                   "whether empty bars gather into multirests in the simulated layout").takesBoolean();
    t.addMethod ("Staff", "ResetSpaceAroundStaff", U, [] (HostCall& c)
    {
        // Nothing in the score changes here; the call only leaves a line in the log. For staff 2
        // and the arguments 1, 1, 3, 8 it reads "ResetSpaceAroundStaff(2: 1, 1, 3, 8)".
        juce::StringArray args;
        for (auto& a : c.args)
            args.add (a.toText());
        c.host.logLayoutCall ("ResetSpaceAroundStaff(" + juce::String (scoreOf (c).staffNumber (self (c).id())) + ": "
                              + args.joinIntoString (", ") + ")");
        return Value();
    }, "(above, below, fromBar, toBar): spacing only; logged in the command log").takes (4);
    // The object handed out is made with a kind and no id; its SpacesBetweenStaves getter goes
    // back to the score's layout settings for the value.
    t.addProperty ("Score", "EngravingRules", A, [] (HostCall& c) { return Value (self (c).make (ScoreObject::Kind::engravingRules)); });
    t.addProperty ("EngravingRules", "SpacesBetweenStaves", U,
                   [] (HostCall& c) { return Value (scoreOf (c).layoutSettings.spacesBetweenStaves); }, {},
                   "the score file's value (4.5 when it gives none)");
}

int bsBarlineKindArg (HostCall& c)
{
    // The kind is stored as given and later read back by BarlineInternalType, so the range ends at
    // the last kind the score file knows.
    return bsWholeArg (c, 0, "the special barline type", 0, ScoreFile::specialBarlineKinds - 1);
}

Value bsAddSpecialBarline (HostCall& c)
{
    auto& s = scoreOf (c);
    const int bar = self (c).barNumber(), kind = bsBarlineKindArg (c);
    // The list comes from the system staff whichever staff's bar the script called on; only the
    // bar number is taken from self.
    auto* objects = s.barObjects (s.systemStaff.id, bar);
    if (objects == nullptr)
        throw ScriptError ("bar " + juce::String (bar) + " has been deleted");
    SimBarObject line;
    line.type = "SpecialBarline";
    line.barlineType = kind;
    // A start repeat sits at 0 and the other kinds at the bar's length, so in a bar 1024 long an
    // end repeat goes to 1024. The replacement test below compares only "at 0 or not", which lets
    // one barline at the start and one at the end live side by side.
    line.position = kind == ScoreFile::startRepeatBarline ? 0 : s.barLength (bar);
    // One barline at each place: the new one replaces the bar's barline there.
    for (auto& o : *objects)
        if (o.type == line.type && (o.position == 0) == (line.position == 0))
        {
            // Removing an entry can invalidate the iterators of the loop over this same list, so
            // the loop has to end straight away. One removal is enough, as each place holds one
            // barline.
            s.remove (o.id);
            break;
        }
    return objectOrNull (c, s.insert (s.systemStaff.id, bar, std::move (line)));
}

void bsRegisterSpecialBarlines (HostMemberTable& t)
{
    t.addMethod ("Bar", "AddSpecialBarline", A, bsAddSpecialBarline,
                 "(type): a SpecialBarline on the system staff at the bar's end (a start repeat at its start), replacing "
                 "the one there; returns it, null when refused")
        .takes (1)
        .refusesWith ({})
        .edits = true;
    t.addProperty ("SpecialBarline", "BarlineInternalType", U, [] (HostCall& c) { return Value (self (c).object().barlineType); }, {}, "the kind, 0 to 12, as the special barline constants number them");
    // Scripts pass these numbers to AddSpecialBarline, which compares them with
    // ScoreFile::startRepeatBarline to pick the position, so the start repeat's value here must
    // agree with that constant.
    bsConstants (t, { { "SpecialBarlineStartRepeat", 0 }, { "SpecialBarlineEndRepeat", 1 }, { "SpecialBarlineDashed", 2 },
                    { "SpecialBarlineDouble", 3 }, { "SpecialBarlineFinal", 4 }, { "SpecialBarlineInvisible", 5 },
                    { "SpecialBarlineNormal", 6 }, { "SpecialBarlineDotted", 7 }, { "SpecialBarlineShort", 8 },
                    { "SpecialBarlineTick", 9 }, { "SpecialBarlineBetweenStaves", 10 }, { "SpecialBarlineTriple", 11 },
                    { "SpecialBarlineThick", 12 } },
               "special barline constant; value assumed");
}
} // namespace

void BarStructureMembers::registerIn (HostMemberTable& t)
{
    bsRegisterBars (t);
    bsRegisterLayout (t);
    bsRegisterSpecialBarlines (t);
}
} // namespace hostsim
