/*
 * Registers the rows through which scripts read instrument types, place instrument changes in bars
 * and add instruments to a score. Types reach the script as value objects holding their own copy
 * of the data, while changes and new staves are made in the score through its insert and
 * StaffStructure. Methods that alter the score are marked as edits, so HostObject announces the
 * edit before running them. Requests that cannot be met answer null or false instead of raising an
 * error.
 */
#include "hostsim/members/InstrumentMembers.h"

#include "hostsim/members/InstrumentTypeObject.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/InstrumentTypes.h"
#include "hostsim/score/StaffStructure.h"

namespace hostsim
{
using namespace calls;

namespace
{
// The cast is unchecked, so this may serve only rows whose object is an InstrumentTypeObject; the
// owner name "InstrumentType" ties them together.
const SimInstrumentInForce& instrumentTypeOf (HostCall& c) { return static_cast<InstrumentTypeObject&> (*c.self).type(); }

// Copies the type into a new object, and turns a missing type into null.
Value instrumentTypeValue (const std::optional<SimInstrumentInForce>& type)
{
    return type ? Value (std::make_shared<InstrumentTypeObject> (*type)) : Value();
}

void registerInstrumentType (HostMemberTable& t)
{
    t.addProperty ("InstrumentType", "StyleId", U, [] (HostCall& c) { return Value (instrumentTypeOf (c).styleId); }, {}, "the instrument type's style id ('instrument.wind.flute')");
    t.addProperty ("InstrumentType", "DiatonicTransposition", U,
                   [] (HostCall& c) { return Value (instrumentTypeOf (c).diatonicTransposition); }, {}, "sounding minus written, in steps");
    t.addProperty ("InstrumentType", "ChromaticTransposition", U,
                   [] (HostCall& c) { return Value (instrumentTypeOf (c).chromaticTransposition); }, {},
                   "sounding minus written, in semitones");
    t.addProperty ("InstrumentType", "HasKeySignatureOrTuning", U,
                   [] (HostCall& c) { return Value (instrumentTypeOf (c).usesKeySignatures); }, {},
                   "false for unpitched percussion and types written without a key (the stand-in's table)");
    t.addProperty ("InstrumentType", "Category", U, [] (HostCall& c) { return Value (instrumentTypeOf (c).category); }, {},
                   "0 pitched, 1 unpitched percussion (assumed numbers)");
    // This row's object is the change placed in a bar, not a type, so it reads the style id
    // through self.
    t.addProperty ("InstrumentChange", "StyleId", A, [] (HostCall& c) { return Value (self (c).object().styleId); }, {},
                   "the style id of the type it changes to");
}

Value addInstrumentChange (HostCall& c)
{
    auto& b = self (c);
    auto& s = b.score();
    const int pos = intArg (c, 0);
    const auto styleId = c.arg (1).toText();
    // Tests everything before touching the score, so a null answer leaves it unchanged. Positions
    // run from -1 up to one short of the bar's length: in a bar of length 1024, 1023 is accepted
    // and 1024 is not.
    if (b.id() == s.systemStaff.id || InstrumentTypes::find (styleId) == nullptr || pos < -1 || pos >= s.barLength (b.barNumber()))
        return Value();
    SimBarObject change;
    change.type = "InstrumentChange";
    change.position = pos;
    change.styleId = styleId;
    return objectOrNull (c, s.insert (b.id(), b.barNumber(), std::move (change)));
}

void registerInstrumentChanges (HostMemberTable& t)
{
    t.addMethod ("Bar", "GetInstrumentTypeAt", U, [] (HostCall& c)
    {
        auto& b = self (c);
        // Position -1 rests on the assumed reading registered below, so strict mode must be asked
        // before the query uses it.
        if (intArg (c, 0) == -1)
            c.relyOn ("Bar", "GetInstrumentTypeAt:minusOne");
        return instrumentTypeValue (InstrumentQuery::typeAt (b.score(), b.id(), b.barNumber(), intArg (c, 0)));
    }, "(pos): the type in force: the last instrument change at or before pos, else the staff's own; null on the system "
       "staff").takes (1);
    t.addReading ("Bar", "GetInstrumentTypeAt", "minusOne", "position -1 reads as 0; a change stored at -1 counts as at 0");
    t.addProperty ("Staff", "InitialInstrumentType", A, [] (HostCall& c)
    {
        auto& staff = self (c);
        return instrumentTypeValue (InstrumentQuery::initialType (staff.score(), staff.id()));
    }, {}, "the type the staff starts with; instrument changes later in the staff leave it as it is");
    // takes returns the stored row itself, so the flag set at the end of the chain lands in the
    // table.
    t.addMethod ("Bar", "AddInstrumentChange", U, addInstrumentChange,
                 "(pos, styleId, ...): an InstrumentChange at pos (-1 kept as stored); further arguments (clef, texts, "
                 "names) are not simulated; null for a type the stand-in's table does not hold, the system staff or a "
                 "position outside the bar").takes (2, HostMember::anyCount).edits = true;
}

// One body serves all four creating methods. The lambda captures place and returnStaff by value
// because it outlives this function. The returned row may be extended only until the next one is
// added.
HostMember& createInstrumentMember (HostMemberTable& t, const char* name, Evidence e, StaffStructure::Place place, bool returnStaff,
                                    const char* note)
{
    auto& member = t.addMethod ("Score", name, e, [place, returnStaff] (HostCall& c)
    {
        // createInstrument gives the id of the new top staff, or 0 when nothing was created;
        // returnStaff decides whether the script sees that as a staff or null, or as true or
        // false.
        const int top = StaffStructure::createInstrument (scoreOf (c), c.arg (0).toText(), place);
        if (! returnStaff)
            return Value (top != 0);
        return top != 0 ? Value (self (c).staffRef (top)) : Value();
    }, note).takes (1);
    member.edits = true;
    return member;
}
} // namespace

void InstrumentMembers::registerIn (HostMemberTable& t)
{
    registerInstrumentType (t);
    registerInstrumentChanges (t);
    using P = StaffStructure::Place;
    // The only one of the four with a refusal answer, so the only one a session can be told to
    // refuse.
    createInstrumentMember (t, "CreateInstrumentAtBottom", U, P::bottom, false,
                            "(styleId): the instrument's staves at the bottom; true when created, false for a "
                            "type the stand-in's table does not hold, a score of 128 staves or when refused")
        .refusesWith (Value (false));
    createInstrumentMember (t, "CreateInstrumentAtBottomReturnStave", A, P::bottom, true,
                            "(styleId): as CreateInstrumentAtBottom; the new top staff, or null");
    createInstrumentMember (t, "CreateInstrumentAtTopReturnStave", U, P::top, true,
                            "(styleId): at the top of the score; the new top staff, or null");
    createInstrumentMember (t, "CreateInstrumentReturnStave", U, P::scoreOrder, true,
                            "(styleId): in traditional score order (the stand-in's family ranks: woodwind, brass, "
                            "percussion, harp and keyboards, voices, strings, others), after instruments of the same "
                            "rank; the new top staff, or null");
}
} // namespace hostsim
