#pragma once

#include "JsonShape.h"

#include <juce_core/juce_core.h>

namespace ivt::test
{
/** Writes the score (in the stand-in's format) into the folder as the named file, whose path
    becomes the score's file name. */
inline juce::File saveScore (const juce::File& folder, const juce::String& name, const juce::var& score)
{
    const auto file = folder.getChildFile (name);
    score.getDynamicObject()->setProperty ("fileName", file.getFullPathName());
    file.replaceWithText (juce::JSON::toString (score));
    return file;
}

/** A score file of the source tree, read. */
inline juce::var sourceScore (const juce::String& path)
{
    return juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile (path));
}

/** A full score in the stand-in's format, saved as "Sonata.sib" in the folder: two flutes of the
    same name, a two-staff piano and strings whose name holds "/"; six bars in 4/4, 3/4 and 4/4,
    tempo texts in bars 1 and 5, a gap before bar 5, a title block without a subtitle; the piano's
    bars 2-3 are selected. */
inline juce::File writeFullScore (const juce::File& folder)
{
    return saveScore (folder, "Sonata.sib", juce::JSON::parse (R"({"format": "hostsim-score", "version": 1, "title": "Sonata",
  "bars": [1024, 1024, 768, 768, 1024, 1024],
  "staves": [
    {"fullName": "Flute", "shortName": "Fl.", "instrumentStyleId": "instrument.wind.flute", "instrument": 1, "clef": "clef.treble",
     "objects": [{"bar": 1, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 72}]},
                 {"bar": 2, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 74}]},
                 {"bar": 6, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 76}]}]},
    {"fullName": "Flute", "shortName": "Fl.", "instrumentStyleId": "instrument.wind.flute", "instrument": 2, "clef": "clef.treble",
     "objects": [{"bar": 1, "type": "NoteRest", "position": 256, "duration": 256, "notes": [{"pitch": 79}]}]},
    {"fullName": "Piano", "shortName": "Pno.", "instrumentStyleId": "instrument.keyboard.piano", "instrument": 3, "clef": "clef.treble",
     "objects": [{"bar": 3, "type": "NoteRest", "position": 0, "duration": 768, "notes": [{"pitch": 64}, {"pitch": 67}]}]},
    {"fullName": "Piano", "shortName": "Pno.", "instrumentStyleId": "instrument.keyboard.piano", "instrument": 3, "clef": "clef.bass",
     "objects": [{"bar": 3, "type": "NoteRest", "position": 0, "duration": 768, "notes": [{"pitch": 48}]}]},
    {"fullName": "Violin I/II", "shortName": "Vln.", "instrumentStyleId": "instrument.strings.violin", "instrument": 4, "clef": "clef.treble",
     "objects": [{"bar": 5, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 69}]}]}],
  "system": [
    {"bar": 1, "type": "TimeSignature", "position": 0, "numerator": 4, "denominator": 4},
    {"bar": 1, "type": "SystemTextItem", "position": 0, "text": "\\fArial\\\\s48\\Sonata", "styleId": "text.system.page_aligned.title"},
    {"bar": 1, "type": "SystemTextItem", "position": 0, "text": "A. Composer", "styleId": "text.system.page_aligned.composer"},
    {"bar": 1, "type": "SystemTextItem", "position": 0, "text": "\\B\\Andante", "styleId": "text.system.tempo"},
    {"bar": 3, "type": "TimeSignature", "position": 0, "numerator": 3, "denominator": 4},
    {"bar": 5, "type": "TimeSignature", "position": 0, "numerator": 4, "denominator": 4},
    {"bar": 5, "type": "SystemTextItem", "position": 512, "text": "Presto", "styleId": "text.system.tempo"}],
  "info": {"composer": "A. Composer"},
  "layout": {"barsPerSystem": 2, "systemsPerPage": 2, "showMultiRests": false, "spacesBetweenStaves": 4.5, "explicit": false},
  "barFormats": [{"bar": 5, "break": 0, "gapBefore": 3}],
  "selection": {"staves": [3, 4], "system": false, "firstBar": 2, "lastBar": 3, "startPos": 0, "endPos": -1}})"));
}

/** A score that starts in 3/4 (so its first bar is shorter than the template's), turns to 4/4 in
    bar 3 and back to 3/4 in bar 5: an oboe with a rest inside a bar, and a bassoon of dotted
    halves whose clef turns tenor in bar 4 and bass again in bar 6. Saved as "Pavane.sib". */
inline juce::File writeMetreScore (const juce::File& folder)
{
    return saveScore (folder, "Pavane.sib", sourceScore ("tests/ivt/scores/Pavane.json"));
}

/** The stand-in's demo score (three instruments over 18 bars in 4/4, 3/4 and 4/4, with clef
    changes), saved as "Demo.sib". */
inline juce::File writeDemoScore (const juce::File& folder)
{
    return saveScore (folder, "Demo.sib", sourceScore ("hostsim/demo/demo-score.json"));
}

/** The embedded part template with its tag text in bar 1 reading as given, saved in the folder
    under a name of its own for each tag. */
inline juce::File writeTemplateWithTag (const juce::File& folder, const juce::String& tag)
{
    auto score = sourceScore ("resources/templates/QRL_PARTS_TEMPLATE.sib");
    for (auto& o : ov::test::elementsOf (score["system"]))
        if (o["text"].toString().contains ("~[APC:"))
            o.getDynamicObject()->setProperty ("text", tag);
    return saveScore (folder, "Tagged " + juce::String (tag.hashCode64()) + ".sib", score);
}
} // namespace ivt::test
