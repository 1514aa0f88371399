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

/** The base name of a stem's audio file: its name made legal, and numbered from 2 ("Hn (2)") when
    a stem before it in the list has that name already, in any case of letters; so no stem's file
    overwrites another's. Empty when the stem is gone or its name is. */
juce::String stemFileName (const juce::ValueTree& scoreState, int stemId);

/** The "exportStems" argument for one stem: the export folder, that stem alone in "stemList"
    (empty when it is gone), named by its file name, and the four audio options. */
juce::var makeExportPayload (const juce::ValueTree& scoreState, const juce::ValueTree& options, int stemId);
} // namespace otr
