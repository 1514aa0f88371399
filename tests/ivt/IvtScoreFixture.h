#pragma once

#include <juce_core/juce_core.h>

namespace ivt::test
{
/** A full score in the stand-in's format, saved as "Sonata.sib" in the folder: two flutes of the
    same name, a two-staff piano and strings whose name holds "/"; six bars in 4/4, 3/4 and 4/4,
    tempo texts in bars 1 and 5, a gap before bar 5, a title block without a subtitle. */
inline juce::File writeFullScore (const juce::File& folder)
{
    const auto file = folder.getChildFile ("Sonata.sib");
    auto text = juce::String (R"({"format": "hostsim-score", "version": 1, "fileName": "@FILE@", "title": "Sonata",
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
  "barFormats": [{"bar": 5, "break": 0, "gapBefore": 3}]})");
    file.replaceWithText (text.replace ("@FILE@", file.getFullPathName()));
    return file;
}
} // namespace ivt::test
