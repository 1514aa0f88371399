#pragma once

#include "products/otr/OtrStemStatus.h"

#include <juce_core/juce_core.h>

namespace otr
{
/** How the export of one stem ended, and why it failed (empty when it was exported). */
struct StemExportOutcome
{
    StemStatus status = StemStatus::Failed;
    juce::String reason;
    juce::String note; // what the user should know of a stem exported otherwise than asked
};

/** What the host's answer to an "exportStems" request means for the stem sent: Exported only
    for an object naming that stem as "Exported" with a file that exists directly in the export
    folder and, when the wanted container is the other one, was converted. Anything else is
    Failed, with the reason the user is told: a missing export folder before anything else, then
    the host's own "error". The conversion happens here, on the message thread; a file whose
    bit depth the other container cannot hold is written at the nearest one, with a note. */
StemExportOutcome finishStemExport (const juce::var& reply, int stemId, const juce::File& exportFolder, const juce::String& audioFormat);

/** The host's answer that it rendered nothing because the stem list's score cannot be rendered
    now (closed, or not the score in front); its "error" says what the user should do. */
bool isRefusal (const juce::var& reply);
} // namespace otr
