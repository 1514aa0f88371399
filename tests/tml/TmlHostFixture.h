#pragma once

#include "JsonShape.h"
#include "ProductHost.h"

namespace ov::test
{
/** The flute tool in a kit linked to the strict stand-in that runs its installed host plug-in,
    over a score of one flute staff in G major:
    bar 1: F#4, Bb4, G4, C6 (quarters); bar 2: D5 tied to D5 (halves), and the user's own graphic
    at 0; bar 3: E5, E5 untied, Eb5 (quarters), and a text at 768. The passage of bars 1 to 3 is
    selected. */
class TmlHostFixture : public ProductHost
{
protected:
    TmlHostFixture() : ProductHost ("TML") { openScoreJson (scoreJson (passageSelection)); }

    static constexpr const char* passageSelection = R"({"staves": [1], "firstBar": 1, "lastBar": 3, "startPos": 0, "endPos": -1})";

    static juce::String scoreJson (const juce::String& selection)
    {
        return juce::String (R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Flute.sib", "bars": [1024, 1024, 1024, 1024],
          "system": [{"bar": 1, "type": "KeySignature", "position": 0, "sharps": 1, "major": true}],
          "staves": [{"fullName": "Flute", "shortName": "Fl.", "instrument": 1, "clef": "clef.treble", "objects": [
            {"bar": 1, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 66, "diatonicPitch": 38}]},
            {"bar": 1, "type": "NoteRest", "position": 256, "duration": 256, "notes": [{"pitch": 70, "diatonicPitch": 41}]},
            {"bar": 1, "type": "NoteRest", "position": 512, "duration": 256, "notes": [{"pitch": 67, "diatonicPitch": 39}]},
            {"bar": 1, "type": "NoteRest", "position": 768, "duration": 256, "notes": [{"pitch": 84, "diatonicPitch": 49}]},
            {"bar": 2, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 74, "diatonicPitch": 43, "tied": true}]},
            {"bar": 2, "type": "NoteRest", "position": 512, "duration": 512, "notes": [{"pitch": 74, "diatonicPitch": 43}]},
            {"bar": 2, "type": "Graphic", "position": 0, "file": "/home/user/logo.svg", "content": "<svg/>", "scale": 1},
            {"bar": 3, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 76, "diatonicPitch": 44}]},
            {"bar": 3, "type": "NoteRest", "position": 256, "duration": 256, "notes": [{"pitch": 76, "diatonicPitch": 44}]},
            {"bar": 3, "type": "NoteRest", "position": 512, "duration": 256, "notes": [{"pitch": 75, "diatonicPitch": 44}]},
            {"bar": 3, "type": "Text", "position": 768, "text": "dolce", "styleId": "text.staff.expression"}]}],
          "selection": SELECTION})").replace ("SELECTION", selection);
    }

    juce::var call (const juce::String& method, const juce::String& argumentJson)
    {
        const auto r = host.callMethod ("OV_Tamsel", method, juce::Array<juce::var> { juce::JSON::parse (argumentJson) });
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value;
    }

    /** The graphics in a bar that the plug-in placed. */
    juce::Array<juce::var> diagramsIn (int bar, int staff = 1) const
    {
        juce::Array<juce::var> found;
        for (const auto& g : objectsOf (staff, bar, "Graphic"))
            if (g["file"].toString().endsWith ("/Tamsel/temp_diagram.svg"))
                found.add (g);
        return found;
    }

    int countOf (const juce::String& command) const
    {
        int n = 0;
        for (const auto& c : host.commandLog())
            n += c == command ? 1 : 0;
        return n;
    }

    /** "pitch/diatonic" of every note of a staff's bar, with " red" when coloured. */
    juce::StringArray notesIn (int staff, int bar) const
    {
        juce::StringArray found;
        for (const auto& o : objectsOf (staff, bar, "NoteRest"))
            for (const auto& n : ov::test::elementsOf (o["notes"]))
                found.add (n["pitch"].toString() + "/" + n["diatonicPitch"].toString() + ((int) n["colorRed"] == 255 ? " red" : ""));
        return found;
    }
};
} // namespace ov::test
