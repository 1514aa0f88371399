#include "products/hvr/ApplyPayload.h"

#include "core/JsonObject.h"
#include "products/hvr/SignatureForms.h"
#include "products/hvr/SignatureTransposer.h"
#include "products/hvr/StaffLayout.h"

namespace hvr
{
namespace
{
StaffTarget staffTargetFrom (const juce::var& element)
{
    StaffTarget t;
    t.staffNum = element.getProperty ("staffNum", 0);
    t.diatonicTransposition = element.getProperty ("diatonicTransposition", 0);
    t.chromaticTransposition = element.getProperty ("chromaticTransposition", 0);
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
    auto signature = staff.isOctaveTransposition()
                         ? concert.createCopy()
                         : layoutSignatureForStaff (concert, staff.diatonicTransposition, staff.chromaticTransposition);
    staff.layout.removeChild (staff.layout.getChildWithName (ids::SIGNATURE), nullptr);
    staff.layout.appendChild (signature, nullptr);
    if (staff.isOctaveTransposition())
        drawnLayout (staff.layout, Dys::of (concertLayout), staff.centralDiatonicPitch);
    else
        clefLayout (staff.layout, staff.clefStyleId, staff.centralDiatonicPitch);
}

juce::var buildApplyPayload (const State& state, const juce::var& reply)
{
    auto targets = staffTargetsFrom (reply);
    if (! targets)
        return {};
    const auto concertLayout = state.getSignatureLayout();
    signatureOf (concertLayout);
    const auto tagLines = textsOf (signatureToText (concertLayout));
    juce::Array<juce::var> layouts;
    for (auto& staff : *targets)
    {
        layOutStaff (staff, concertLayout);
        layouts.add (staffElement (staff, tagLines));
    }
    return utils::jsonObject ({ { "applyTarget", applyTargetToString (state.getApplyTarget()) },
                                { "applyPitchShift", state.getApplyPitchShift() },
                                { "sigStartBarNumber", reply.getProperty ("sigStartBarNumber", 0) },
                                { "staffSigLayouts", layouts } });
}
} // namespace hvr
