/*
 * Removes nodes from the local tempo curve while the mouse moves, and keeps them in a list until
 * the release. begin empties the list, extendTo widens the range and moves nodes from the curve to
 * the list, and commit describes the gap by its two boundaries. Those are looked up in the curve
 * after the removal, so they are points that survived.
 */
#include "products/lmv/curves/tempo/EraseTempoCurve.h"

#include "products/lmv/curves/tempo/TempoPointJson.h"
#include "products/lmv/curves/tempo/TempoReplies.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/NodeComparator.h"
#include "products/lmv/transport/Transport.h"

#include <algorithm>

namespace lmv::actions
{
EraseTempoCurve::EraseTempoCurve (juce::ValueTree curveTree, ILumivar& productToUse)
    : curve (std::move (curveTree)), product (productToUse)
{
}

void EraseTempoCurve::begin()
{
    erased.clear();
    resetRange();
    active = 1;
}

void EraseTempoCurve::resetRange()
{
    rangeFrom = Poser::null();
    rangeTo = Poser::null();
}

// Each call searches the whole range again. Nodes taken earlier have left the curve and are not
// collected twice. The list holds its own reference, so a node's values outlive its removal.
void EraseTempoCurve::extendTo (const Poser& position)
{
    if (rangeFrom.isNull() || position < rangeFrom)
        rangeFrom = position;
    if (rangeTo.isNull() || position > rangeTo)
        rangeTo = position;
    for (const auto& node : curve.getNodesBetween (rangeFrom, rangeTo))
    {
        erased.push_back (node);
        curve.removePoint (node);
    }
}

void EraseTempoCurve::commit (IProductActionSender& sender)
{
    if (! isActive())
        return;
    // The gesture ends even when nothing was erased; only the message is skipped.
    active = 0;
    if (erased.empty())
        return;
    setArgs (buildPayload());
    sender.sendAction (*this, false);
    tempo::requestPlayLineLater (product);
}

// The list is in the order of erasing, so a drag to the left adds earlier nodes after later ones.
// buildPayload needs the true first and last.
void EraseTempoCurve::sortErased()
{
    std::stable_sort (erased.begin(), erased.end(), [] (const juce::ValueTree& a, const juce::ValueTree& b) {
        return NodeComparator::compareElements (a, b) < 0;
    });
}

// Without a surviving neighbour, as when the first node of the curve was erased, the erased end
// itself is the boundary.
juce::var EraseTempoCurve::boundary (const std::optional<juce::ValueTree>& kept, const juce::ValueTree& erasedEnd, bool withReachShape)
{
    auto object = tempo::pointJson (kept ? *kept : erasedEnd, withReachShape);
    // An exclusive boundary stays in the score; an inclusive one is the erased stretch's own end.
    object->setProperty ("boundary", kept ? "exclusive" : "inclusive");
    return juce::var (object.get());
}

juce::var EraseTempoCurve::buildPayload()
{
    juce::DynamicObject::Ptr payload (new juce::DynamicObject());
    payload->setProperty ("playLinePoser", juce::var (tempo::poserJson (product.getTransport().getPlayLinePoser()).get()));
    // commit returns before this case, so it matters only to direct callers of buildPayload.
    if (erased.empty())
    {
        payload->setProperty ("from", {});
        payload->setProperty ("to", {});
        return juce::var (payload.get());
    }
    sortErased();
    const auto& first = erased.front();
    const auto& last = erased.back();
    payload->setProperty ("from", boundary (curve.findLastUnmutedBefore (Poser::fromTree (first)), first, false));
    payload->setProperty ("to", boundary (curve.findFirstUnmutedAfter (Poser::fromTree (last)), last, true));
    return juce::var (payload.get());
}
} // namespace lmv::actions
