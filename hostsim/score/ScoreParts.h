#pragma once

#include "hostsim/score/ChordAndLyricParts.h"

#include <juce_core/juce_core.h>

#include <set>
#include <tuple>
#include <vector>

namespace hostsim
{
/** Positions and durations are ticks, 256 per quarter; bars and staves count from 1. */
constexpr int ticksPerQuarter = 256;

/** One note of a note-rest (a chord holds several, lowest first). */
struct SimNote
{
    int id = 0;
    int pitch = 60;         // MIDI pitch
    int diatonicPitch = 35; // 35 = middle C, 7 per octave
    bool tied = false;
    bool hidden = false;
    int accidentalStyle = 0;
    int noteStyle = 0;
    int colorRed = 0;
    int originalVelocity = 0, originalDuration = 0, originalDeltaSr = 0;
    bool useOriginalVelocity = false, useOriginalDuration = false, useOriginalDeltaSr = false;
    juce::String slideStyleId;
    std::set<int> mutedPasses; // passes (1..8) on which the note is not played

    /** The same note, whatever its id: ids are given out on loading and differ between loads. */
    bool operator== (const SimNote& o) const
    {
        auto fields = [] (const SimNote& n)
        {
            return std::tie (n.pitch, n.diatonicPitch, n.tied, n.hidden, n.accidentalStyle, n.noteStyle, n.colorRed,
                             n.originalVelocity, n.originalDuration, n.originalDeltaSr, n.useOriginalVelocity,
                             n.useOriginalDuration, n.useOriginalDeltaSr, n.slideStyleId, n.mutedPasses);
        };
        return fields (*this) == fields (o);
    }
};

/** Anything a bar holds: note-rests and rests, texts, signatures, clefs, lines, tuplets ...
    One plain record for every kind; `type` is the host's type name and decides which fields count. */
struct SimBarObject
{
    int id = 0;
    juce::String type;   // "NoteRest", "BarRest", "Text", "SystemTextItem", "KeySignature", "Slur" ...
    int position = 0;    // ticks from the bar start; -1 is kept as given
    int duration = 0;
    int voice = 1;
    bool hidden = false;
    int dx = 0, dy = 0;
    int dodge = 0;       // magnetic layout setting

    // NoteRest
    std::vector<SimNote> notes; // empty for a rest
    int tupletId = 0;           // the tuplet holding it, 0 when none
    bool grace = false;
    int beam = 0, crossStaff = 0;
    std::set<int> articulations;

    // Text and SystemTextItem: the raw text with its formatting codes; also style of clefs and lines
    juce::String text;
    juce::String styleId;

    // KeySignature
    int sharps = 0;
    bool major = true;
    // TimeSignature
    int numerator = 4, denominator = 4;
    // Tuplet: `left` notes of `unit` ticks in the time of `right`
    int left = 3, right = 2, unit = 128;
    // Lines
    int rhDx = 0, rhDy = 0;
    std::set<int> mutedPasses;
    // SpecialBarline: its kind (Bar.AddSpecialBarline's constant)
    int barlineType = 0;
    // SymbolItem: the host's symbol index
    int symbolIndex = 0;
    // RehearsalMark: a mark of the sequence takes its letter from its place among them; `text` holds it
    bool consecutive = true;
    // GuitarFrame (chord symbol) and LyricItem (its text is `text`)
    SimChordSymbol chord;
    SimLyric lyric;
    // Graphic: the imported file, its text when it was added, the placing arguments and the
    // turn in degrees that "graphic_rotate_270" adds to
    juce::String file, fileContent;
    bool graphicFlag = false;
    double displaceX = 0, displaceY = 0, scale = 1;
    int rotation = 0;
    // Where the object shows: one made while a part is in view shows in the parts only
    bool showInScore = true, showInParts = true;

    bool isNoteRest() const { return type == "NoteRest" || type == "BarRest"; }
    bool isRest() const { return isNoteRest() && notes.empty(); }
    /** The same object, whatever its id (see SimNote). */
    bool operator== (const SimBarObject& o) const
    {
        auto fields = [] (const SimBarObject& x)
        {
            return std::tie (x.type, x.position, x.duration, x.voice, x.hidden, x.dx, x.dy, x.dodge, x.notes, x.grace, x.beam,
                             x.crossStaff, x.articulations, x.text, x.styleId, x.sharps, x.major, x.numerator, x.denominator,
                             x.left, x.right, x.unit, x.rhDx, x.rhDy, x.mutedPasses, x.barlineType, x.symbolIndex, x.consecutive, x.file, x.fileContent,
                             x.graphicFlag, x.displaceX, x.displaceY, x.scale, x.rotation, x.showInScore, x.showInParts);
        };
        return fields (*this) == fields (o) && (tupletId != 0) == (o.tupletId != 0)
            && chord == o.chord && lyric == o.lyric;
    }
};

struct SimBar
{
    std::vector<SimBarObject> objects; // ordered by position, then voice, then insertion

    bool operator== (const SimBar&) const = default;
};

/** A staff with its instrument data; the system staff is one too (number 0). */
struct SimStaff
{
    int id = 0;
    juce::String fullName, shortName;
    juce::String instrumentStyleId = "instrument.other.none";
    int instrument = 0;        // staves with the same number belong to one instrument
    int category = 0;          // instrument category; 1 = percussion
    juce::String initialClef = "clef.treble";
    int chromaticTransposition = 0, diatonicTransposition = 0; // sounding minus written
    juce::String soundSet;     // empty: no sound information
    bool solo = false;
    int muteMode = 2;          // 0 muted, 1 half, 2 not muted
    bool small = false;        // an ossia or other small staff
    std::vector<SimBar> bars;

    /** The same staff, whatever its id (see SimNote). */
    bool operator== (const SimStaff& o) const
    {
        auto fields = [] (const SimStaff& x)
        {
            return std::tie (x.fullName, x.shortName, x.instrumentStyleId, x.instrument, x.category, x.initialClef,
                             x.chromaticTransposition, x.diatonicTransposition, x.soundSet, x.solo, x.muteMode, x.small, x.bars);
        };
        return fields (*this) == fields (o);
    }
};

/** A passage (staves x bar/position range, optionally the system objects too) or a list of
    objects and notes. An empty list with passage false is "nothing selected". */
struct SimSelection
{
    bool passage = false;
    bool system = false;
    std::set<int> staves; // staff numbers
    int firstBar = 1, lastBar = 1;
    int startPos = 0, endPos = -1; // endPos -1: to the end of the last bar
    std::vector<int> items;        // ids of bar objects and notes, in selection order

    bool isEmpty() const { return ! passage && items.empty(); }
    bool operator== (const SimSelection&) const = default;
};

struct SimHitPoint
{
    int id = 0;
    double timeMs = 0;
    juce::String label;

    bool operator== (const SimHitPoint& o) const { return timeMs == o.timeMs && label == o.label; }
};
} // namespace hostsim
