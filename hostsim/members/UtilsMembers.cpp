/*
 * Registers the text and number routines of "utils". The handlers convert their script arguments
 * themselves; the search and replace routines build a TextMatcher for each call, and results that
 * could grow too large are checked against the language's text limit before they are built. Only
 * CastToInt treats an unsuitable value as an error of its own.
 */
#include "hostsim/members/UtilsMembers.h"

#include "hostsim/language/ScriptError.h"
#include "hostsim/language/ValueBounds.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/members/TextMatcher.h"

#include <cmath>
#include <limits>

namespace hostsim
{
namespace
{
using namespace evidence;
const juce::String owner = "utils";

/** A number or numeric text without its fraction; anything else stops the plug-in. */
Value castToInt (HostCall& c)
{
    const auto n = c.arg (0).asNumber();
    // The range is tested on the truncated value, so 2147483647.9 still passes and gives
    // 2147483647. The test must precede the cast, since converting a double beyond the int range
    // is undefined. Truncation goes toward zero: -3.7 gives -3.
    if (! n || std::trunc (*n) < std::numeric_limits<int>::min() || std::trunc (*n) > std::numeric_limits<int>::max())
    {
        auto shown = c.arg (0).toText();
        throw ScriptError ("utils.CastToInt: '" + (shown.length() > 40 ? shown.substring (0, 40) + "..." : shown)
                           + "' is not a number of the integer range");
    }
    return Value (static_cast<int> (std::trunc (*n)));
}
} // namespace

void UtilsMembers::registerIn (HostMemberTable& t)
{
    // The text to find comes first here and in PosReverse, but second in Replace.
    t.addMethod (owner, "Pos", U, [] (HostCall& c) { return Value (TextMatcher (c.arg (0).toText()).firstIn (c.arg (1).toText())); },
                 "Pos(find, text): index of the first occurrence from 0, or -1").takes (2);
    t.addMethod (owner, "PosReverse", U, [] (HostCall& c) { return Value (TextMatcher (c.arg (0).toText()).lastIn (c.arg (1).toText())); },
                 "PosReverse(find, text): index of the last occurrence from 0, or -1").takes (2);
    t.addMethod (owner, "Replace", U, [] (HostCall& c)
    {
        auto text = c.arg (0).toText();
        auto find = c.arg (1).toText();
        // An empty search text leaves the text unchanged; replaceAllIn must not be called with
        // one.
        if (find.isEmpty())
            return Value (text);
        const TextMatcher matcher (find);
        if (c.args.size() > 3 && ! c.arg (3).toBool())
        {
            // The index counts characters, as find.length() and replaceSection do, while the size
            // check below counts bytes. Since the search text was found, subtracting its bytes
            // cannot go below zero.
            const int at = matcher.firstIn (text);
            if (at < 0)
                return Value (text);
            const auto replacement = c.arg (2).toText();
            ValueBounds::checkTextBytes (text.getNumBytesAsUTF8() - find.getNumBytesAsUTF8() + replacement.getNumBytesAsUTF8(), "Replace");
            return Value (text.replaceSection (at, find.length(), replacement));
        }
        return Value (matcher.replaceAllIn (text, c.arg (2).toText()));
    }, "Replace(text, find, replacement[, all]): all occurrences unless the fourth argument is false").takes (3, 4);
    t.addMethod (owner, "IsNumeric", A, [] (HostCall& c)
    {
        auto text = c.arg (0).toText().trim();
        if (! Value::isNumericText (text))
            return Value (false);
        // Integer is judged by the writing, not the value: "3" passes and "3.0" does not.
        return Value (! c.arg (1).toBool() || ! text.containsChar ('.'));
    }, "(text, integerOnly)").takes (2);
    t.addMethod (owner, "CastToInt", U, castToInt,
                 "CastToInt(x): a number or numeric text without its fraction; any other value, or one beyond the integer "
                 "range, stops the plug-in with an error naming it").takes (1);
    t.addMethod (owner, "AbsoluteValue", A, [] (HostCall& c) { return Value (std::abs (c.arg (0).toNumber())); }).takes (1);
}
} // namespace hostsim
