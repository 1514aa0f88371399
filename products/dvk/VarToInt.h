#pragma once

#include "products/music/VarToInt.h"

namespace dvk
{
/** A number read from JSON as the transfer formats expect (see music::varToInt). */
using music::varToInt;

/** True for a JSON object; the framework's own test also holds for arrays. */
inline bool isJsonObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr;
}
} // namespace dvk
