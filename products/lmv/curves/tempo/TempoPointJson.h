#pragma once

#include "products/lmv/model/Poser.h"

namespace lmv::tempo
{
/** The small objects the tempo messages are built from; each is a new object whose keys come in
    the order the host plug-in reads them. */
juce::DynamicObject::Ptr poserJson (const Poser& at);
/** {"barId", "pos", "val"} of a point, then "reachShape" when asked for. */
juce::DynamicObject::Ptr pointJson (const juce::ValueTree& point, bool withReachShape);
/** A stored tempo as the host gets it: the two decimals the curve keeps, without the float's tail. */
double tempoValue (const juce::ValueTree& point);
} // namespace lmv::tempo
