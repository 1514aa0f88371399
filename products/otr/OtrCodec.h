#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The stem-export tool's host traffic as data: the trigger payload taken into the score's stem
    list, stem names made from the host's staff names, and the "exportStems" argument. */
namespace otr
{
/** A stem name as a file name: the characters no file name may hold are removed. */
juce::String legalStemName (const juce::String& name);

/** The host's staff names joined with "|" as one stem name: in each part the points go and
    spaces become "-", the parts are joined with "_", and the result is made a legal file name. */
juce::String makeStemName (const juce::String& hostName);

/** The score's folder before the first "|" (none without one) and the stored list as XML after
    it (the whole payload without one). */
struct TriggerPayload
{
    juce::String folder, stemListXml;

    static TriggerPayload parse (const juce::String& payload);
};

/** Replaces the properties and children of "SCORE_STATE" with those of the stored list (nothing
    when the XML is empty or unreadable); an export folder left empty becomes the score's folder. */
void applyTriggerPayload (juce::ValueTree& scoreState, const juce::String& payload);

/** The "exportStems" argument for one stem: the export folder, that stem alone in "stemList"
    (empty when it is gone) and the four audio options. */
juce::var makeExportPayload (const juce::ValueTree& scoreState, const juce::ValueTree& options, int stemId);
} // namespace otr
