#pragma once

#include "products/otr/OtrStemStatus.h"

#include <juce_core/juce_core.h>

namespace otr
{
/** What the host's answer to an "exportStems" request means for the stem sent: Exported only
    for an object naming that stem as "Exported" with a file that exists directly in the export
    folder and, when the wanted container is the other one, was converted. Anything else is
    Failed. The conversion happens here, on the message thread. */
StemStatus finishStemExport (const juce::var& reply, int stemId, const juce::File& exportFolder, const juce::String& audioFormat);
} // namespace otr
