/*
 * Builds the JSON payloads for applying a signature. buildPreApplyPayload carries just the target;
 * buildApplyPayload takes a reply that lists staves and turns the marked ones into layouts. Each
 * staff passes through layOutStaff, which derives its signature from the concert one, and then
 * staffElement, which writes it out. The order matters: accidentals that cannot be written are
 * known only after the layout step.
 */
#include "products/hvr/ApplyPayload.h"

#include "core/JsonObject.h"
#include "products/hvr/SignatureForms.h"
#include "products/hvr/SignatureTransposer.h"
#include "products/hvr/StaffLayout.h"

#include <cmath>

namespace hvr
{
namespace
{
StaffTarget staffTargetFrom (const juce::var& element)
{
    StaffTarget t;
    t.staffNum = element.getProperty ("staffNum", 0);
    t.staffName = element.getProperty ("staffName", {}).toString();
    t.diatonicTransposition = element.getProperty ("diatonicTransposition", 0);
    t.chromaticTransposition = element.getProperty ("chromaticTransposition", 0);
    // 41 is a B by pitchClassOf (41 % 7 = 6), the note on the middle line of the treble clef that
    // is the default below.
    t.centralDiatonicPitch = element.getProperty ("centralDiatonicPitch", 41);
    t.clefStyleId = element.getProperty ("clefStyleId", "clef.treble").toString();
    return t;
}

juce::var textsOf (const juce::StringArray& lines)
{
    juce::Array<juce::var> texts;
    for (const auto& line : lines)
        texts.add (line);
    return texts;
}

juce::String alterationName (double alteration)
{
    // Comparing doubles exactly works here since 1.5 and 2 have exact binary forms; an alteration
    // of 2.5 falls through to "2.5 semitones".
    if (std::abs (alteration) == 2.0)
        return alteration > 0 ? "a double sharp" : "a double flat";
    if (std::abs (alteration) == 1.5)
        return alteration > 0 ? "a sharp and a quarter tone" : "a flat and a quarter tone";
    return juce::String (alteration, 1) + " semitones";
}

/** "Clarinet in Bb (staff 1): F would need a double sharp", one line per accidental left out. */
void describeUnwritable (const StaffTarget& staff, juce::StringArray& lines)
{
    const auto name = staff.staffName.isEmpty() ? "staff " + juce::String (staff.staffNum)
                                                : staff.staffName + " (staff " + juce::String (staff.staffNum) + ")";
    for (const auto& a : staff.unwritable)
        lines.add (name + ": " + pitchLetterNames()[a.pitchClass] + " would need " + alterationName (a.alteration));
}

juce::var staffElement (const StaffTarget& staff, const juce::var& tagLines)
{
    return utils::jsonObject ({ { "signature", utils::jsonObject ({ { "slots", signatureLayoutToJson (staff.layout) }, { "tagLines", tagLines } }) },
                                { "dys", Dys::of (staff.layout).toVar() },
                                { "staffNum", staff.staffNum } });
}
} // namespace

juce::var buildPreApplyPayload (const State& state)
{
    return utils::jsonObject ({ { "applyTarget", applyTargetToString (state.getApplyTarget()) } });
}

std::optional<std::vector<StaffTarget>> staffTargetsFrom (const juce::var& reply)
{
    // A reply without a staff list yields no value, while a list in which no staff is marked
    // yields an empty vector; buildApplyPayload answers the first with a void var and the second
    // with an empty staffSigLayouts.
    if (! reply.isObject() || reply.isArray() || ! reply["staffList"].isArray())
        return std::nullopt;
    std::vector<StaffTarget> targets;
    for (const auto& element : *reply["staffList"].getArray())
        if ((bool) element.getProperty ("hasKeySignatureOrTuning", false))
            targets.push_back (staffTargetFrom (element));
    return targets;
}

void layOutStaff (StaffTarget& staff, const juce::ValueTree& concertLayout)
{
    const auto concert = concertLayout.getChildWithName (ids::SIGNATURE);
    // A ValueTree is a handle to shared data and has one parent at a time, so the concert
    // signature is copied: appending it directly would take it out of the concert layout. Only the
    // transposing branch is given staff.unwritable to fill.
    auto signature = staff.isOctaveTransposition()
                         ? concert.createCopy()
                         : layoutSignatureForStaff (concert, staff.diatonicTransposition, staff.chromaticTransposition, &staff.unwritable);
    // Taken out first, so that laying out a staff again does not leave two signatures.
    staff.layout.removeChild (staff.layout.getChildWithName (ids::SIGNATURE), nullptr);
    staff.layout.appendChild (signature, nullptr);
    if (staff.isOctaveTransposition())
        drawnLayout (staff.layout, Dys::of (concertLayout), staff.centralDiatonicPitch);
    else
        clefLayout (staff.layout, staff.clefStyleId, staff.centralDiatonicPitch);
}

juce::var buildApplyPayload (const State& state, const juce::var& reply, juce::StringArray* notWritten)
{
    auto targets = staffTargetsFrom (reply);
    if (! targets)
        return {};
    const auto concertLayout = state.getSignatureLayout();
    signatureOf (concertLayout);
    // Text of the concert signature, worked out once and given to every staff, transposed or not.
    const auto tagLines = textsOf (signatureToText (concertLayout));
    juce::Array<juce::var> layouts;
    for (auto& staff : *targets)
    {
        layOutStaff (staff, concertLayout);
        layouts.add (staffElement (staff, tagLines));
        // Lines are added to whatever the caller's list already holds; it is not cleared here.
        if (notWritten != nullptr)
            describeUnwritable (staff, *notWritten);
    }
    return utils::jsonObject ({ { "applyTarget", applyTargetToString (state.getApplyTarget()) },
                                { "applyPitchShift", state.getApplyPitchShift() },
                                { "sigStartBarNumber", reply.getProperty ("sigStartBarNumber", 0) },
                                { "staffSigLayouts", layouts } });
}
} // namespace hvr
