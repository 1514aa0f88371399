/*
 * Builds the JSON objects for tempo points by adding the position keys first, then the rounded
 * value, then the reach shape on request, so the order of insertion fixes the order of the keys.
 */
#include "products/lmv/curves/tempo/TempoPointJson.h"

#include "products/lmv/state/ScoreIds.h"

#include <cmath>

namespace lmv::tempo
{
juce::DynamicObject::Ptr poserJson (const Poser& at)
{
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty (sid::barId, at.barId);
    object->setProperty (sid::pos, at.pos);
    return object;
}

double tempoValue (const juce::ValueTree& point)
{
    // Rounds to hundredths: 120.456 becomes 12045.6, then 12046, then 120.46. A missing value
    // gives 0.
    return std::round ((double) point.getProperty (sid::val, 0.0) * 100.0) / 100.0;
}

juce::DynamicObject::Ptr pointJson (const juce::ValueTree& point, bool withReachShape)
{
    auto object = poserJson (Poser::fromTree (point));
    object->setProperty (sid::val, tempoValue (point));
    if (withReachShape)
        object->setProperty (sid::reachShape, point[sid::reachShape].toString());
    return object;
}
} // namespace lmv::tempo
