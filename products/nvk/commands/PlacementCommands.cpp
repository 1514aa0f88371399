/*
 * Builds the specs for adding an instrument and for moving one, both worked out as positions in a
 * list of instruments instead of staff numbers. The validators take that list from the batch's
 * accepted commands, so a request is judged against the order that earlier ones leave. They
 * translate top, bottom, above or below into an index and store it with the display names in the
 * command; the describers build their sentence from the stored fields alone. Adding inserts into
 * the list as it is, while moving first takes the instrument out, so its target is counted without
 * it.
 */
#include "products/nvk/commands/PlacementCommands.h"

#include "products/nvk/commands/AcceptedCommands.h"
#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/InstrumentCommands.h"
#include "products/nvk/commands/InstrumentOrder.h"
#include "products/nvk/commands/InstrumentTypes.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
bool isOneOf (const juce::String& text, std::initializer_list<const char*> values)
{
    for (auto* value : values)
        if (text == value)
            return true;
    return false;
}

bool isRelative (const juce::String& where)
{
    return where == "above" || where == "below";
}

/** The other instrument's staff for "above" and "below": required, and a staff of the context. */
bool readOtherStaff (const juce::var& args, const juce::var& context, const juce::String& where, int& staff, juce::String& error)
{
    const auto value = args["otherStaffNum"];
    // A null in the arguments arrives as a void value, so null and an absent field are refused
    // alike.
    if (value.isVoid() || value.isUndefined())
    {
        error = "otherStaffNum is needed for " + where;
        return false;
    }
    return readStaffNum (args, "otherStaffNum", context, staff, error);
}

/** The index a new instrument must reach "above" or "below" another one, or -1 with an error. */
int relativeTarget (const juce::var& args, const juce::var& context, const InstrumentOrder& order, const juce::String& where,
                    juce::DynamicObject& out, juce::String& error)
{
    int other = 0;
    if (! readOtherStaff (args, context, where, other, error))
        return -1;
    auto index = indexOfInstrument (order, context, other);
    if (index < 0)
    {
        error = "staff " + juce::String (other) + " is not in an instrument";
        return -1;
    }
    if (where == "below")
    {
        // Instruments added below the same one keep the order in which they were asked for.
        const auto otherTop = order[(size_t) index].topStaff;
        // The new instrument takes the slot just after the other one. If the order is trumpet,
        // oboe (added below the trumpet), cello, a clarinet below the trumpet starts at 1, steps
        // over the oboe and gets 2.
        ++index;
        while (index < (int) order.size() && order[(size_t) index].topStaff == 0 && order[(size_t) index].addedBelow == otherTop)
            ++index;
        // The loop above compares this same value on entries already in the order.
        out.setProperty ("addedBelow", otherTop);
    }
    out.setProperty ("otherName", instrumentLabel (context, other));
    return index;
}

// Checks a new instrument and, unless the placement is default, gives it a toIndex. styleId, where
// and name are written before the position is worked out, so out may be partly filled when an
// error is returned.
void validateAddInstrument (const juce::var& args, const juce::var& context, const AcceptedCommands& accepted,
                            juce::DynamicObject& out, juce::String& error)
{
    juce::String styleId;
    if (! checkInstrumentType (args, styleId, error))
        return;
    const auto given = args["where"].toString();
    // An unknown or missing placement falls back to default instead of failing, unlike in
    // validateMoveInstrument.
    const juce::String where = isOneOf (given, { "top", "bottom", "above", "below" }) ? given : "default";
    out.setProperty ("styleId", styleId);
    out.setProperty ("where", where);
    out.setProperty ("name", instrumentTypeName (styleId));
    // A default placement carries no toIndex, so a reader must not expect that field.
    if (where == "default")
        return;
    const auto& order = accepted.getOrderWithAdditions();
    // The list does not hold the new instrument yet, so the bottom is its size: with 5
    // instruments, index 5. For above and below the value is replaced further down.
    int target = where == "top" ? 0 : (int) order.size();
    if (isRelative (where))
    {
        // Above and below look up another instrument's index, and an unknown order gives no sound
        // index to start from.
        if (! accepted.isOrderWithAdditionsKnown())
        {
            error = "an earlier command adds or removes instruments without a position, so the new order is unknown; give every new "
                    "instrument a position (top, bottom, above, below), or add this one in the next request";
            return;
        }
        target = relativeTarget (args, context, order, where, out, error);
        if (target < 0)
            return;
    }
    out.setProperty ("toIndex", target);
}

juce::String describeAddInstrument (const juce::var& command)
{
    const auto where = command["where"].toString();
    const auto text = "Add " + command["name"].toString();
    if (where == "default")
        return text;
    if (isRelative (where))
        return text + " " + where + " " + command["otherName"].toString();
    return text + " at the " + where;
}

// Works out a move as a from index, a to index and a number of steps, all in the order left by
// earlier moves, and refuses a move that would change nothing.
void validateMoveInstrument (const juce::var& args, const juce::var& context, const AcceptedCommands& accepted,
                             juce::DynamicObject& out, juce::String& error)
{
    int staff = 0;
    if (! readStaffNum (args, "staffNum", context, staff, error))
        return;
    const auto where = args["where"].toString();
    if (! isOneOf (where, { "above", "below", "top", "bottom" }))
    {
        error = "where must be above, below, top or bottom";
        return;
    }
    // The host will have made the batch's earlier moves by then.
    const auto& order = accepted.getOrderAfterMoves();
    // staffNum is still the number from the context, even when earlier moves have shifted the
    // instrument, so it is looked up rather than used as a position.
    const auto from = indexOfInstrument (order, context, staff);
    if (from < 0)
    {
        error = "staff " + juce::String (staff) + " is not in an instrument";
        return;
    }
    const auto name = instrumentLabel (context, staff);
    auto rest = order;
    // Taking the instrument out first makes the target found in rest its index in the finished
    // order. For A, B, C, D, moving A below C leaves B, C, D; C is at 1, so A goes to 2, giving B,
    // C, A, D.
    rest.erase (rest.begin() + from);
    // One past the end of rest is the last place of the full order: with 4 instruments, rest has 3
    // and the bottom is index 3.
    int to = where == "top" ? 0 : (int) rest.size();
    juce::String otherName;
    if (isRelative (where))
    {
        int other = 0;
        if (! readOtherStaff (args, context, where, other, error))
            return;
        const auto index = indexOfInstrument (rest, context, other);
        // Another staff of the same instrument ends here, because that entry is no longer in rest.
        if (index < 0)
        {
            error = "the other instrument is " + name + " itself";
            return;
        }
        otherName = instrumentLabel (context, other);
        to = where == "above" ? index : index + 1;
    }
    // Both indexes refer to an order that includes the instrument, so equal values mean no change:
    // moving B below A in A, B, C gives 1 and 1.
    if (to == from)
    {
        error = isRelative (where) ? name + " is already " + where + " " + otherName + "; tell the user, nothing to change"
                                   : name + " is already at the " + where + " of the score; tell the user, nothing to change";
        return;
    }
    auto moved = order;
    moveOrderEntry (moved, from, to);
    // Read from the order after earlier moves, so it can differ from the staff number in the
    // arguments.
    const auto top = topStaffAt (order, from);
    out.setProperty ("topStaff", top);
    out.setProperty ("bottomStaff", top + order[(size_t) from].staves - 1);
    out.setProperty ("direction", to < from ? "up" : "down");
    // Steps count instruments passed, not staves; direction carries the sign.
    out.setProperty ("steps", std::abs (from - to));
    // The top staff the instrument should have once the move is made, taken from the reordered
    // copy because the instruments passed may have different staff counts.
    out.setProperty ("expectedTopStaff", topStaffAt (moved, to));
    out.setProperty ("fromIndex", from);
    out.setProperty ("toIndex", to);
    out.setProperty ("where", where);
    out.setProperty ("name", name);
    out.setProperty ("otherName", otherName);
}

juce::String describeMoveInstrument (const juce::var& command)
{
    const auto where = command["where"].toString();
    const auto text = "Move " + command["name"].toString();
    if (isRelative (where))
        return text + " " + where + " " + command["otherName"].toString();
    return text + " to the " + where + " of the score";
}
} // namespace

CommandSpec addInstrument()
{
    auto spec = makeCommandSpec (
        "addInstrument", "Add a new instrument to the score.",
        { "- addInstrument needs an exact styleId copied from searchInstrumentTypes matches (\"add an oboe\" ->",
          "search \"oboe\", then addInstrument {styleId: \"instrument.wind.oboe\", where: \"default\", otherStaffNum: null}). Never",
          "invent a styleId (not instrument.unpitchedpercussion.*, not camelCase names). If validation says unknown type, search",
          "again and retry in the same turn; do not ask \"shall I add these?\" after the user already said yes. \"Add a trombone\"",
          "with no placement in the current message is always where \"default\", never below/above another staff from context or a",
          "prior turn. default = Sibelius picks traditional score order with no post-create move; above/below = create then move.",
          "\"Add a viola staff\" is a new instrument (addInstrument), even when a viola is already in the score. addStaff is only",
          "for an extra staff on the same instrument (\"give the viola a second staff\"). \"guitar chords\" or \"chord frames\" are",
          "addChordSymbols, not a guitar instrument.",
          "Relative placement in the current message only: \"add an oboe below the trumpet\" -> search \"oboe\", then addInstrument",
          "{styleId: \"instrument.wind.oboe\", where: \"below\", otherStaffNum: trumpet}; \"an oboe staff below the trumpet\" is the",
          "same (never addStaff). Several new instruments below the same one are listed top to bottom with the same",
          "otherStaffNum: \"add an oboe and a clarinet below the trumpet\" -> oboe below trumpet, then clarinet below trumpet." },
        { stringParam ("styleId", "Instrument type identifier returned by searchInstrumentTypes (e.g. instrument.wind.flute)."),
          enumParam ("where", { "default", "top", "bottom", "above", "below" },
                     "default = normal case: Sibelius traditional score order, no move after create. top/bottom/above/below only when "
                     "the user explicitly asks in the current message."),
          intParam ("otherStaffNum", "Any staff of the instrument the new one goes above or below. null otherwise.", true) });
    spec.usesBars = false;
    spec.alwaysConfirm = true;
    spec.validate = validateAddInstrument;
    spec.describe = [] (const juce::var& command, const juce::var&) { return describeAddInstrument (command); };
    return spec;
}

CommandSpec moveInstrument()
{
    auto spec = makeCommandSpec (
        "moveInstrument", "Move an instrument (all its staves and music) above or below another instrument, or to the top or bottom of the score.",
        { "- moveInstrument changes the order of the instruments; the music stays with them: \"move the flute below the",
          "piano\" -> {staffNum: flute, where: \"below\", otherStaffNum: piano}; \"put the piano at the top\" -> {staffNum: piano,",
          "where: \"top\", otherStaffNum: null}; \"move the flute down one\" -> below the next instrument. A new order for several",
          "instruments is several moveInstrument commands, the first instrument first; always use the staff numbers of the",
          "context, the app follows the earlier moves. Do the move alone and other edits in the next request. The order of",
          "the instruments can always be changed this way: never say it is impossible, never delete and re-add instruments." },
        { intParam ("staffNum", "Any staff of the instrument to move.", false),
          enumParam ("where", { "above", "below", "top", "bottom" }, "Where the instrument goes."),
          intParam ("otherStaffNum", "Any staff of the other instrument for above/below. null for top/bottom.", true) });
    spec.usesBars = false;
    // Assigned without withoutBatch, because the validator needs the accepted commands to follow
    // earlier moves.
    spec.validate = validateMoveInstrument;
    spec.describe = [] (const juce::var& command, const juce::var&) { return describeMoveInstrument (command); };
    return spec;
}
} // namespace nvk
