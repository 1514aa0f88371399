/*
 * Builds the "Apply" payload from the state tree, taking the destination either from the selected
 * key or from the selected interval. The mode decides which texts are filled, and those that do
 * not apply stay empty. In interval mode the signature request also needs a key name, worked out
 * by moving the source tonic, while degree and type code go through the host's reading of
 * direction first.
 */
#include "products/vrnt/VrnActionApply.h"

#include "products/music/Pitch.h"

namespace vrnt
{
namespace
{
// Indexed by SubAction, so the order must match the enum's values.
const char* const varnetSubActionNames[] { "TransposeMusic", "InsertSignature", "Play" };

const char* varnetFlagText (const juce::ValueTree& tree, const juce::Identifier& property)
{
    return (bool) tree.getProperty (property, false) ? "1" : "0";
}
} // namespace

juce::String VrnActionApply::intervalDestinationName (const VrnState& state, const Interval& interval)
{
    // The tonic needs an octave to become a pitch, so D is read as "D0".
    const Pitch tonic (juce::String (state.getSourceKey().getTonicName()) + "0");
    return tonic.transposed (interval).getName();
}

Interval VrnActionApply::asHostMove (const Interval& interval)
{
    // Degree 0 carries no direction and the host reads it upward; a downward augmented unison
    // lowers the notes as an upward diminished one does, and the other way round.
    if (interval.getNumber() != -1)
        return interval;
    // A downward augmented unison goes out as an upward diminished one and a downward diminished
    // one as an upward augmented one; a perfect one only changes its number from -1 to 1.
    const auto quality = interval.getQuality();
    return { 1, quality == Interval::Aug ? Interval::Dim : quality == Interval::Dim ? Interval::Aug : quality };
}

juce::var VrnActionApply::makePayload (SubAction subAction, const VrnState& state)
{
    const bool byInterval = state.getTransposingMode() == intervalMode;
    const auto interval = byInterval ? state.getSelectedInterval() : std::nullopt;
    juce::String destKeyName, destKeyType, itvType, itvDegree;
    if (! byInterval)
    {
        destKeyName = state.getSelectedKey().getTonicName();
        // The type follows the "m" toggle, not the mode stored in the selected key.
        destKeyType = state.getKnobKeyType() == minorKeyType ? "Minor" : "Major";
    }
    else if (interval)
    {
        // Named from the interval as selected, before asHostMove, so the direction is still the
        // one chosen. Without a selected interval this branch is skipped and all four destination
        // texts stay empty.
        if (subAction == InsertSignature)
            destKeyName = intervalDestinationName (state, *interval);
        const auto sent = asHostMove (*interval);
        itvType = sent.getHostQualityCode();
        itvDegree = juce::String (sent.getSteps());
    }

    auto* payload = new juce::DynamicObject();
    payload->setProperty ("subAction", varnetSubActionNames[subAction]);
    payload->setProperty ("trWrittenSig", varnetFlagText (state.tree, VrnState::transposeWrittenSignatures));
    payload->setProperty ("autoPlay", varnetFlagText (state.tree, VrnState::autoPlay));
    payload->setProperty ("mode", byInterval ? "I" : "K");
    payload->setProperty ("destKeyName", destKeyName);
    payload->setProperty ("destKeyType", destKeyType);
    payload->setProperty ("itvType", itvType);
    payload->setProperty ("itvDegree", itvDegree);
    return juce::var (payload);
}
} // namespace vrnt
