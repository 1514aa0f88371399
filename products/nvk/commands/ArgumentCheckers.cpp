/*
 * Reads the arguments of a command and checks them against the score context, turning bars, staves
 * and positions into internal numbers and ticks. The readers at the top accept only real numbers;
 * the bar helpers build on them, from barFromValue() through requireBar() and resolveBarRange() to
 * resolveSpan(). Checks that can fail return false and put a message in error, while results go
 * out through reference parameters. Bars and staves count from 1, so 0 is free to mean "not
 * given".
 */
#include "products/nvk/commands/ArgumentCheckers.h"

#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace nvk
{
namespace
{
// Both ends are included. Callers test this before a cast, because casting a double outside the
// range of int is undefined.
bool fitsInt (double value)
{
    return value >= (double) std::numeric_limits<int>::min() && value <= (double) std::numeric_limits<int>::max();
}

// Null when the context has no staff list. The pointer reaches into the context's own data, so it
// must not outlive the context.
const juce::Array<juce::var>* staffListOf (const juce::var& context)
{
    return context["staffList"].getArray();
}

void addUnique (juce::Array<int>& list, int value)
{
    list.addIfNotAlreadyThere (value);
}

// Entries without a readable staffNum are left out, so they can never make a staff count as
// existing.
std::unordered_set<int> staffNumsOf (const juce::var& context)
{
    std::unordered_set<int> nums;
    if (auto* list = staffListOf (context))
        for (auto& entry : *list)
            if (auto n = readInt (entry["staffNum"]))
                nums.insert (*n);
    return nums;
}

juce::String barOutOfRange (int bar, int count)
{
    return "internal bar " + juce::String (bar) + " is out of range (the score has " + juce::String (count) + " bars)";
}

/** A range without fromBar means the selection or the whole score only when toBar is missing too:
    a toBar alone would be dropped, and the command would act on more than the model asked for. */
bool missingFromBar (int to, int count, bool allowMissing, juce::String& error)
{
    // The error text doubles as the result, so the accepted case has to empty whatever the caller
    // left in it. With allowMissing, a toBar of 0 is accepted and 5 on its own is refused.
    if (! allowMissing)
        error = "missing fromBar";
    else if (to < 1 || to > count)
        error = to == 0 ? juce::String() : barOutOfRange (to, count);
    else
        error = "toBar was given without fromBar; send fromBar too, or leave both null for the selected bars (the whole score "
                "when nothing is selected)";
    return error.isEmpty();
}
} // namespace

juce::var intArray (const juce::Array<int>& values)
{
    juce::Array<juce::var> array;
    for (auto v : values)
        array.add (v);
    return array;
}

// Takes whole numbers that fit an int, in whichever numeric type they arrive: 3 and 3.0 both give
// 3, while 3.5, the text "3" and a missing value give nothing.
std::optional<int> readInt (const juce::var& value)
{
    // A true or false where a number belongs is no number: read as 1 or 0, it named bar or staff 1.
    if (value.isInt())
        return (int) value;
    if (value.isInt64())
    {
        auto v = (juce::int64) value;
        if (fitsInt ((double) v))
            return (int) v;
        return std::nullopt;
    }
    if (value.isDouble())
    {
        // The finite test comes first, so infinity and NaN are refused before the whole-number
        // comparison and the cast.
        auto v = (double) value;
        if (std::isfinite (v) && v == std::trunc (v) && fitsInt (v))
            return (int) v;
    }
    return std::nullopt;
}

// A missing or unreadable field and a real 0 look the same here; use readInt() where the
// difference matters.
int intField (const juce::var& command, const juce::String& name)
{
    return readInt (command[juce::Identifier (name)]).value_or (0);
}

std::optional<double> readNumber (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble())
    {
        auto v = (double) value;
        if (std::isfinite (v))
            return v;
    }
    return std::nullopt;
}

// Rounds to the nearest tick, and a tie goes to the even one: 2.5 ticks has the even 2 below it
// and stays 2, while 3.5 has the odd 3 and becomes 4. The result stays a double so that callers
// can check its range before they cast it.
double quartersToTicks (double quarters)
{
    auto x = quarters * ticksPerQuarter;
    auto down = std::floor (x);
    auto fraction = x - down;
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    return std::fmod (down, 2.0) == 0 ? down : down + 1;
}

// Gives error messages a readable form of whatever was sent, including values that are no number
// at all.
juce::String valueText (const juce::var& value)
{
    return value.isString() ? shownText (value.toString()) : toJsonLine (value);
}

// Without a readable count this is 0, and the range checks then refuse every bar.
int barCountOf (const juce::var& context)
{
    return readInt (context["barCount"]).value_or (0);
}

// Bars count from 1 and the list from 0, so bar 1 reads entry 0. A bar outside the list, or an
// entry that is no whole number, counts as one whole note long.
int barLengthOf (const juce::var& context, int bar)
{
    if (auto* lengths = context["barLengths"].getArray())
        if (bar >= 1 && bar <= lengths->size())
            return readInt (lengths->getReference (bar - 1)).value_or (utils::ticksPerWhole);
    return utils::ticksPerWhole;
}

int staffCountOf (const juce::var& context)
{
    auto* list = staffListOf (context);
    return list != nullptr ? list->size() : 0;
}

// Returns void when no entry matches. An entry without a readable staffNum gives an empty
// optional, which equals no number and so is passed over.
juce::var findStaff (const juce::var& context, int staffNum)
{
    if (auto* list = staffListOf (context))
        for (auto& entry : *list)
            if (readInt (entry["staffNum"]) == staffNum)
                return entry;
    return {};
}

bool isOssiaStaff (const juce::var& entry)
{
    return entry["kind"].toString() == "ossia";
}

// Staves belong together when they name the same top staff: if staves 3 and 4 both name 3, asking
// for 4 returns both. An unknown staff gives an empty list.
juce::Array<juce::var> instrumentStaves (const juce::var& context, int staffNum)
{
    juce::Array<juce::var> staves;
    auto staff = findStaff (context, staffNum);
    if (staff.isVoid())
        return staves;
    auto top = staff["instrumentTopStaffNum"];
    // The list cannot be null here, since findStaff() has just found an entry in it.
    for (auto& entry : *staffListOf (context))
        if (entry["instrumentTopStaffNum"] == top)
            staves.add (entry);
    return staves;
}

juce::Array<int> nonOssiaStaffNums (const juce::Array<juce::var>& entries)
{
    juce::Array<int> nums;
    for (auto& entry : entries)
        if (! isOssiaStaff (entry))
            nums.add (readInt (entry["staffNum"]).value_or (0));
    return nums;
}

// Uses the selection's staves whether or not it is a passage, unlike resolveStaffNums(), and falls
// back to every staff from 1 to the count instead of failing.
juce::Array<int> selectedOrAllStaffNums (const juce::var& context)
{
    juce::Array<int> nums;
    if (auto* selected = context["selection"]["staffNums"].getArray())
        for (auto& value : *selected)
            if (auto n = readInt (value))
                nums.add (*n);
    if (nums.isEmpty())
        for (int i = 1; i <= staffCountOf (context); ++i)
            nums.add (i);
    return nums;
}

// Printed numbering is the default: a missing barNumbering, or text other than "internal", counts
// as printed.
bool usesPrintedBars (const juce::var& args)
{
    return args["barNumbering"].toString() != "internal";
}

// The place in printedBars, counted from 1, is the internal bar. With "1", "2", "1", printed bar 2
// gives internal bar 2, while printed bar 1 fails because it matches bars 1 and 3. Without a list
// the number is taken as it stands, with no range check.
bool printedToInternalBar (const juce::var& context, int printed, int& bar, juce::String& error)
{
    auto* printedBars = context["printedBars"].getArray();
    if (printedBars == nullptr || printedBars->isEmpty())
    {
        bar = printed;
        return true;
    }
    // Compared as text, so a printed "12a" does not match 12.
    const juce::String wanted (printed);
    juce::StringArray matches;
    for (int i = 0; i < printedBars->size(); ++i)
        if (printedBars->getReference (i).toString() == wanted)
            matches.add (juce::String (i + 1));
    if (matches.size() == 1)
    {
        bar = matches[0].getIntValue();
        return true;
    }
    if (matches.isEmpty())
        error = "printed bar " + wanted + " does not exist in the score (see printedBarRuns)";
    else
        error = "printed bar " + wanted + " appears " + juce::String (matches.size()) + " times (internal bars "
                + matches.joinIntoString (", ") + "); ask the user which one, or use barNumbering \"internal\"";
    return false;
}

// Returning true with bar at 0 means that no bar was given, which also covers 0 itself and values
// that are no whole number. An internal number is passed on unchecked, so the range test is left
// to the caller.
bool barFromValue (const juce::var& args, const juce::var& value, const juce::var& context, int& bar, juce::String& error)
{
    bar = 0;
    auto number = readInt (value);
    if (! number || *number == 0)
        return true;
    if (usesPrintedBars (args))
        return printedToInternalBar (context, *number, bar, error);
    bar = *number;
    return true;
}

bool barFromArg (const juce::var& args, const juce::String& name, const juce::var& context, int& bar, juce::String& error)
{
    return barFromValue (args, args[juce::Identifier (name)], context, bar, error);
}

bool requireBar (const juce::var& args, const juce::String& name, const juce::var& context, int& bar, juce::String& error)
{
    if (! barFromArg (args, name, context, bar, error))
        return false;
    if (bar == 0)
    {
        error = "missing " + name;
        return false;
    }
    // Needed even after a successful look-up, because internal numbers, and printed ones without a
    // list, have not been held against the score yet.
    auto count = barCountOf (context);
    if (bar < 1 || bar > count)
    {
        error = barOutOfRange (bar, count);
        return false;
    }
    return true;
}

// With allowMissing, success can leave both bars at 0, and the caller then has to choose the
// range. A fromBar alone means that one bar, and a reversed pair is put in order, so 8 to 5
// becomes 5 to 8.
bool resolveBarRange (const juce::var& args, const juce::var& context, bool allowMissing, int& from, int& to, juce::String& error)
{
    if (! barFromArg (args, "fromBar", context, from, error))
        return false;
    if (! barFromArg (args, "toBar", context, to, error))
        return false;
    auto count = barCountOf (context);
    if (from == 0)
        return missingFromBar (to, count, allowMissing, error);
    if (to == 0)
        to = from;
    if (to < from)
        std::swap (from, to);
    // After the swap from is the lower and to the higher bar, so one test at each end covers both.
    if (from < 1 || to > count)
    {
        error = "internal bars " + juce::String (from) + "-" + juce::String (to) + " are out of range (the score has "
                + juce::String (count) + " bars)";
        return false;
    }
    return true;
}

// The selection's bars count only when it is a passage; otherwise the range is the whole score. A
// passage without a readable lastBar is taken as its first bar alone.
bool resolveBarRangeOrSelection (const juce::var& args, const juce::var& context, int& from, int& to, juce::String& error)
{
    if (! resolveBarRange (args, context, true, from, to, error))
        return false;
    if (from != 0)
        return true;
    auto selection = context["selection"];
    if ((bool) selection["isPassage"])
    {
        from = readInt (selection["firstBar"]).value_or (1);
        to = readInt (selection["lastBar"]).value_or (from);
    }
    else
    {
        from = 1;
        to = barCountOf (context);
    }
    return true;
}

// A list of exactly the greatest length passes. The bound text gives the reason in the message.
bool checkListLength (const juce::Array<juce::var>& items, int most, const juce::String& name, const juce::String& bound,
                      juce::String& error)
{
    if (items.size() <= most)
        return true;
    error = name + " lists " + juce::String (items.size()) + " entries, more than it can mean: " + bound;
    return false;
}

// A missing list is accepted and leaves list as it was, so the caller decides what no staves
// means. On failure, list may already hold the entries before the bad one.
bool checkStaffExists (const juce::var& args, const juce::var& context, juce::Array<int>& list, juce::String& error,
                       const juce::String& name)
{
    auto* values = args[juce::Identifier (name)].getArray();
    if (values == nullptr)
        return true;
    const auto staffCount = staffCountOf (context);
    if (! checkListLength (*values, staffCount, name, "the score has " + juce::String (staffCount) + " staves; list each staff once", error))
        return false;
    // One look-up per entry: a search of the staff list for each would grow with both lengths.
    const auto known = staffNumsOf (context);
    // Starts with what the caller's list already holds, so no staff is added twice: 2, 2, 3 adds 2
    // and 3.
    std::unordered_set<int> listed (list.begin(), list.end());
    for (auto& value : *values)
    {
        auto n = readInt (value);
        if (! n || known.count (*n) == 0)
        {
            error = "staff " + valueText (value) + " does not exist";
            return false;
        }
        if (listed.insert (*n).second)
            list.add (*n);
    }
    return true;
}

// Staves named in the arguments win, then those of a selected passage. With neither it fails
// rather than act on the whole score, unlike the bar range.
bool resolveStaffNums (const juce::var& args, const juce::var& context, juce::Array<int>& list, juce::String& error)
{
    if (! checkStaffExists (args, context, list, error))
        return false;
    auto selection = context["selection"];
    if (list.isEmpty() && (bool) selection["isPassage"])
        if (auto* selected = selection["staffNums"].getArray())
            for (auto& value : *selected)
                if (auto n = readInt (value))
                    addUnique (list, *n);
    if (list.isEmpty())
    {
        error = "no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList for the whole score)";
        return false;
    }
    return true;
}

// Writes staff only on success, so after a failure the caller's value is unchanged.
bool readStaffNum (const juce::var& args, const juce::String& name, const juce::var& context, int& staff, juce::String& error)
{
    auto value = args[juce::Identifier (name)];
    auto n = readInt (value);
    if (! n || findStaff (context, *n).isVoid())
    {
        error = "staff " + valueText (value) + " does not exist";
        return false;
    }
    staff = *n;
    return true;
}

// The order given does not matter: 4, 2, 3 is a run. A repeated number is not, since its
// difference is 0, and a list with fewer than two numbers counts as one.
bool isConsecutiveRun (const juce::var& array)
{
    juce::Array<int> values;
    if (auto* items = array.getArray())
        for (auto& item : *items)
            if (auto n = readInt (item))
                values.add (*n);
    values.sort();
    // Subtracted as 64-bit values, because the difference between a very low and a very high int
    // would overflow.
    for (int i = 1; i < values.size(); ++i)
        if ((juce::int64) values[i] - values[i - 1] != 1)
            return false;
    return true;
}

// A missing position means the start of the bar. One at the bar's end is refused, as it belongs to
// the next bar: in a bar of three quarters, 2 is accepted and 3 is not.
bool checkPositionInBar (const juce::var& args, const juce::String& name, const juce::var& context, int bar, int& ticks,
                         juce::String& error)
{
    ticks = 0;
    auto value = args[juce::Identifier (name)];
    if (value.isVoid() || value.isUndefined())
        return true;
    auto quarters = readNumber (value);
    if (! quarters || *quarters < 0)
    {
        error = name + " must be a number of quarter notes from the start of the bar";
        return false;
    }
    auto length = barLengthOf (context, bar);
    // The rounded value is the one tested, since a position just short of the end can round up
    // onto it. Passing the test also keeps the cast below within int.
    auto rounded = quartersToTicks (*quarters);
    if (rounded >= length)
    {
        error = name + " " + numberText (*quarters) + " is beyond the end of the bar ("
                + numberText ((double) length / ticksPerQuarter) + " quarter notes long)";
        return false;
    }
    ticks = (int) rounded;
    return true;
}

// Adds the lengths of the bars from barA up to, but not including, barB. With bars of four
// quarters, from quarter 1 of bar 2 to quarter 2 of bar 4 is 2 - 1 + 4 + 4 = 9 quarters. When barB
// comes before barA no bar is added and the result is no real distance.
juce::int64 ticksBetween (const juce::var& context, int barA, int ticksA, int barB, int ticksB)
{
    juce::int64 ticks = (juce::int64) ticksB - ticksA;
    for (int bar = barA; bar < barB; ++bar)
        ticks += barLengthOf (context, bar);
    return ticks;
}

// Unlike the start, which must lie inside its bar, toPosition is held between 0 and the end of
// toBar, and a missing one means that end.
bool resolveSpan (const juce::var& args, const juce::var& context, int& fromBar, int& fromTicks, int& toBar,
                  juce::int64& length, juce::String& error)
{
    if (! requireBar (args, "fromBar", context, fromBar, error) || ! requireBar (args, "toBar", context, toBar, error)
        || ! checkPositionInBar (args, "fromPosition", context, fromBar, fromTicks, error))
        return false;
    auto barEnd = barLengthOf (context, toBar);
    auto end = barEnd;
    if (auto quarters = readNumber (args["toPosition"]))
        end = (int) juce::jlimit (0.0, (double) barEnd, quartersToTicks (*quarters));
    length = ticksBetween (context, fromBar, fromTicks, toBar, end);
    // The length alone is not enough: from the start of bar 5 to the end of bar 2 it would still
    // be one bar, because ticksBetween() adds nothing for bars in reverse order.
    if (toBar >= fromBar && length > 0)
        return true;
    error = "the end must come after the start";
    return false;
}
} // namespace nvk
