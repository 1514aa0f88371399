/*
 * Turns a score into JSON and back. For reading, Fields wraps one JSON object, checks the values
 * taken from it, remembers the keys asked for and throws a BadField that names the path of the
 * first problem. ScoreReader walks the tree with it and fills a fresh SimScore, which reaches the
 * caller only when nothing was thrown. Bars come first, then staves with their objects, then
 * parts, layout and selection, because the later ones are checked against the earlier. The writing
 * functions mirror the reader and leave out many fields that stand at the reader's default.
 */
#include "hostsim/score/ScoreFile.h"

#include "core/JsonObject.h"
#include "hostsim/score/ChordNames.h"
#include "hostsim/score/EntrySpelling.h"
#include "hostsim/score/InstrumentTypes.h"
#include "hostsim/score/NoteEntry.h"

#include <cmath>
#include <limits>

namespace hostsim
{
namespace
{
// Thrown at the first problem and caught in ScoreFile::read, so the reading code needs no error
// returns. The message already holds the path of the field.
struct BadField
{
    juce::String message;
};

// These types share the last branch of readObject and writeObject: a style id, a duration and the
// offsets of the right end.
const juce::StringArray lineTypes { "Line", "Slur", "CrescendoLine", "DiminuendoLine", "GlissandoLine", "RitardLine",
                                    "Trill", "OctavaLine", "PedalLine", "RepeatTimeLine", "ArpeggioLine" };
// A type added here also needs its own branch in readObject and writeObject; without one it falls
// into the last branch and is handled as a line.
const juce::StringArray objectTypes { "NoteRest", "BarRest", "Tuplet", "Text", "SystemTextItem", "KeySignature",
                                      "TimeSignature", "Clef", "GuitarFrame", "SpecialBarline", "LyricItem", "Graphic",
                                      "InstrumentChange", "SymbolItem", "RehearsalMark" };

/** One JSON object being read, with the path that names it in errors. Every key must be read. */
class Fields
{
public:
    // This is the one check that the value is an object; raw and finish use getDynamicObject
    // without testing it again.
    Fields (const juce::var& v, juce::String p) : value (v), path (std::move (p))
    {
        if (value.getDynamicObject() == nullptr)
            fail ("must be a JSON object");
    }

    // Without a key the error names the object itself. At the top level that path is empty and the
    // message starts with a colon, which ScoreFile::read completes.
    [[noreturn]] void fail (const juce::String& problem, const juce::String& key = {}) const
    {
        throw BadField { (key.isEmpty() ? path : at (key)) + ": " + problem };
    }
    juce::String at (const juce::String& key) const { return path.isEmpty() ? key : path + "." + key; }
    bool has (const juce::String& key) const { return value.hasProperty (key); }

    // Marks the key as read, which is what finish goes by. A value fetched past this method would
    // be reported as an unknown field.
    const juce::var& raw (const juce::String& key)
    {
        used.addIfNotAlreadyThere (key);
        return value.getDynamicObject()->getProperty (key);
    }
    // A missing key gives the fallback as it stands, without a range check; the limits apply to
    // values from the file.
    int integer (const juce::String& key, int fallback, int lo, int hi)
    {
        if (! has (key))
            return fallback;
        auto& v = raw (key);
        const double d = v.isInt() || v.isInt64() || v.isDouble() ? static_cast<double> (v) : std::nan ("");
        // Texts, booleans and the like became NaN above. NaN fails both comparisons, so the
        // negated range refuses it along with numbers outside. 4.0 is taken as 4, while 4.5 is
        // refused by the floor test.
        if (! (d >= lo && d <= hi) || d != std::floor (d))
            fail ("must be a whole number from " + juce::String (lo) + " to " + juce::String (hi), key);
        return static_cast<int> (d);
    }
    double number (const juce::String& key, double fallback, double lo, double hi)
    {
        if (! has (key))
            return fallback;
        auto& v = raw (key);
        const double d = v.isInt() || v.isInt64() || v.isDouble() ? static_cast<double> (v) : std::nan ("");
        // Negated for the same reason as in integer: NaN has to end up among the refused values.
        if (! (d >= lo && d <= hi))
            fail ("must be a number from " + juce::String (lo) + " to " + juce::String (hi), key);
        return d;
    }
    bool flag (const juce::String& key, bool fallback)
    {
        if (! has (key))
            return fallback;
        auto& v = raw (key);
        // Only a JSON true or false passes; 0 and 1 are refused.
        if (! v.isBool())
            fail ("must be true or false", key);
        return static_cast<bool> (v);
    }
    juce::String text (const juce::String& key, const juce::String& fallback = {})
    {
        if (! has (key))
            return fallback;
        auto& v = raw (key);
        if (! v.isString())
            fail ("must be a text", key);
        if (v.toString().length() > 100000)
            fail ("is longer than 100000 characters", key);
        return v.toString();
    }
    // Gives a reference into the JSON value, or to a shared empty array when the key is missing,
    // so callers can loop over the result without asking whether the key was there.
    const juce::Array<juce::var>& array (const juce::String& key, size_t maxItems)
    {
        // Static because a reference to it is returned.
        static const juce::Array<juce::var> none;
        if (! has (key))
            return none;
        auto& v = raw (key);
        if (! v.isArray())
            fail ("must be an array", key);
        if (static_cast<size_t> (v.getArray()->size()) > maxItems)
            fail ("has more than " + juce::String (static_cast<int> (maxItems)) + " items", key);
        return *v.getArray();
    }
    std::set<int> integerSet (const juce::String& key, int lo, int hi)
    {
        std::set<int> result;
        // The limit counts entries before equal ones fall together in the set.
        auto& items = array (key, 64);
        for (int i = 0; i < items.size(); ++i)
        {
            // An empty object that lends its path to the error, so the message names the whole
            // list and not one entry.
            Fields holder (juce::var (new juce::DynamicObject()), at (key));
            auto& v = items.getReference (i);
            // Stricter than integer: the entry has to be stored as an integer, so 3.0 is refused
            // here.
            if (! (v.isInt() || v.isInt64()) || static_cast<int> (v) < lo || static_cast<int> (v) > hi)
                holder.fail ("must hold whole numbers from " + juce::String (lo) + " to " + juce::String (hi));
            result.insert (static_cast<int> (v));
        }
        return result;
    }
    /** Fails on the first key that was never read: a misspelt field is an error, not ignored. */
    void finish() const
    {
        // Call this after the last read of the object. Since the branches of readObject ask only
        // for the keys of their own type, a key of another type fails too, such as "sharps" on a
        // Clef.
        for (auto& [key, v] : value.getDynamicObject()->getProperties())
            if (! used.contains (key.toString()))
                fail ("unknown field", key.toString());
    }

private:
    // Shares the parsed object by reference count, so passing a Fields by value does not copy the
    // JSON tree.
    juce::var value;
    juce::String path;
    juce::StringArray used;
};

// Indices in error paths count from 0, unlike bar and staff numbers in the file: "staves[0]" is
// staff 1.
juce::String indexed (const juce::String& path, int i) { return path + "[" + juce::String (i) + "]"; }

// The fallbacks have to agree with the values writeNote leaves out; changing one side alone would
// alter notes on a save and reload.
SimNote readNote (Fields f)
{
    SimNote n;
    n.pitch = f.integer ("pitch", 60, 0, 127);
    // A note without this key is marked unspelled here and gets its spelling from EntrySpelling
    // once readTop has read all objects.
    n.diatonicPitch = f.integer ("diatonicPitch", EntrySpelling::unspelled, 0, 80);
    n.tied = f.flag ("tied", false);
    n.hidden = f.flag ("hidden", false);
    n.accidentalStyle = f.integer ("accidentalStyle", 0, 0, 3);
    n.noteStyle = f.integer ("noteStyle", 0, 0, 20);
    n.colorRed = f.integer ("colorRed", 0, 0, 255);
    n.originalVelocity = f.integer ("originalVelocity", 0, 0, 127);
    n.useOriginalVelocity = f.flag ("useOriginalVelocity", false);
    n.originalDuration = f.integer ("originalDuration", 0, 0, ScoreFile::maxBarLength * 8);
    n.useOriginalDuration = f.flag ("useOriginalDuration", false);
    n.originalDeltaSr = f.integer ("originalDeltaSr", 0, -ScoreFile::maxBarLength, ScoreFile::maxBarLength);
    n.useOriginalDeltaSr = f.flag ("useOriginalDeltaSr", false);
    n.slideStyleId = f.text ("slideStyleId");
    n.mutedPasses = f.integerSet ("mutedPasses", 1, 8);
    f.finish();
    return n;
}

// ---- chord symbols and lyrics

/** A chord symbol's properties as the file gives them; a property left out is taken from the
    name when the stand-in can read it (ChordNames) and is an error otherwise. */
void readChordSymbol (Fields& f, SimBarObject& o)
{
    if (! f.has ("name"))
        f.fail ("missing", "name");
    auto& c = o.chord;
    c.name = f.text ("name");
    const auto fromName = ChordNames::parse (c.name);
    // Gives the fallbacks for one property. If the name cannot be parsed and the key is missing,
    // it fails; if the key is there, the blank symbol returned is harmless, as the value from the
    // file replaces it. A name that cannot be parsed therefore needs all six properties that go
    // through here.
    const auto given = [&] (const char* key)
    {
        if (! fromName && ! f.has (key))
            f.fail ("missing, and '" + c.name.substring (0, 40) + "' is not a chord name the stand-in reads", key);
        return fromName.value_or (SimChordSymbol {});
    };
    c.chromaticRoot = f.integer ("chromaticRoot", given ("chromaticRoot").chromaticRoot, 0, 127);
    c.diatonicRoot = f.integer ("diatonicRoot", given ("diatonicRoot").diatonicRoot, 0, 80);
    c.chromaticBass = f.integer ("chromaticBass", given ("chromaticBass").chromaticBass, 0, 127);
    c.diatonicBass = f.integer ("diatonicBass", given ("diatonicBass").diatonicBass, 0, 80);
    c.suffixes = given ("suffixes").suffixes;
    // A list in the file replaces the one from the name as a whole, so an empty array means no
    // suffixes at all.
    if (f.has ("suffixes"))
    {
        c.suffixes.clear();
        auto& words = f.array ("suffixes", 16);
        for (int i = 0; i < words.size(); ++i)
        {
            if (! words.getReference (i).isString() || words.getReference (i).toString().length() > 20)
                f.fail ("must be a text of at most 20 characters", indexed ("suffixes", i));
            c.suffixes.add (words.getReference (i).toString());
        }
    }
    c.pitches = given ("pitches").pitches;
    if (f.has ("pitches"))
    {
        c.pitches.clear();
        auto& pitches = f.array ("pitches", ScoreFile::maxNotesPerChord);
        // Read by hand and not with integerSet, so the order and repeated pitches of the file are
        // kept.
        for (int i = 0; i < pitches.size(); ++i)
        {
            auto& v = pitches.getReference (i);
            if (! (v.isInt() || v.isInt64()) || static_cast<int> (v) < 0 || static_cast<int> (v) > 127)
                f.fail ("must be a MIDI number from 0 to 127", indexed ("pitches", i));
            c.pitches.push_back (static_cast<int> (v));
        }
    }
    // The fallback is also the lowest allowed value, and writeChordSymbol leaves the key out for
    // it.
    c.visibleComponents = f.integer ("visibleComponents", SimChordSymbol::instrumentDependent, SimChordSymbol::instrumentDependent,
                                     SimChordSymbol::frameAndText);
    o.styleId = f.text ("styleId", ChordNames::styleId);
}

void readLyric (Fields& f, SimBarObject& o, int barLength)
{
    o.text = f.text ("text");
    // A lyric ends with its bar at the latest: at position 768 of a 1024 tick bar it may last up
    // to 256. Position -1 counts as 0. The position has to be set before this call, as readObject
    // does.
    o.duration = f.integer ("duration", 0, 0, barLength - std::max (0, o.position));
    o.lyric.syllableType = f.integer ("syllableType", 1, 0, 1);
    o.lyric.numNotes = f.integer ("numNotes", 1, 1, 1000);
}

// Builds the score in the object it is given and throws in the middle of the work on bad input, so
// that object may be left half filled. ScoreFile::read passes a local one for this reason.
class ScoreReader
{
public:
    explicit ScoreReader (SimScore& s) : score (s) {}

    // The order of the steps matters: objects need bars and a staff, parts and barline groups need
    // the number of staves, and selected items are found by their index among objects already
    // read.
    void readTop (Fields f)
    {
        // Format and version may both be left out; when present they have to match.
        if (f.has ("format") && f.text ("format") != "hostsim-score")
            f.fail ("must be \"hostsim-score\"", "format");
        if (f.integer ("version", 1, 0, 1000000) != 1)
            f.fail ("this stand-in reads version 1 only", "version");
        auto& bars = f.array ("bars", maxBarsAllowed);
        std::vector<int> lengths;
        for (int i = 0; i < bars.size(); ++i)
        {
            auto& v = bars.getReference (i);
            // A length has to be stored as an integer, and zero is refused, so each bar has at
            // least tick 0 for an object to stand on.
            if (! (v.isInt() || v.isInt64()) || static_cast<int> (v) < 1 || static_cast<int> (v) > ScoreFile::maxBarLength)
                throw BadField { indexed ("bars", i) + ": a bar length is a whole number of ticks from 1 to "
                                 + juce::String (ScoreFile::maxBarLength) };
            lengths.push_back (static_cast<int> (v));
        }
        // Replaces the whole score, so whatever is set on it before this line would be lost.
        score = SimScore::withBars (lengths);
        score.fileName = f.text ("fileName");
        score.title = f.text ("title");
        score.otherInformation = f.text ("otherInformation");
        if (f.has ("info"))
            readInfo (Fields (f.raw ("info"), "info"));
        score.redraw = f.flag ("redraw", true);

        auto& staves = f.array ("staves", ScoreFile::maxStaves);
        for (int i = 0; i < staves.size(); ++i)
            readStaff (Fields (staves.getReference (i), indexed ("staves", i)));
        // The system staff's objects take the same way as those of other staves; readObject tells
        // them apart by the staff id.
        readObjects (f, "system", score.systemStaff.id);
        // Runs when the staves and the system staff are both filled, so one pass covers all notes
        // of the file.
        EntrySpelling::spellUnspelled (score);
        readParts (f);
        readLayout (f);
        if (f.has ("selection"))
            readSelection (Fields (f.raw ("selection"), "selection"));
        auto& hits = f.array ("hitPoints", 10000);
        for (int i = 0; i < hits.size(); ++i)
        {
            Fields h (hits.getReference (i), indexed ("hitPoints", i));
            // Both limits are in the unit of timeMs, the member that write puts out under "time".
            score.addHitPoint (h.number ("time", 0, 0, 1.0e9), h.text ("label"));
            h.finish();
        }
        if (f.has ("playback"))
        {
            Fields p (f.raw ("playback"), "playback");
            score.playbackBar = p.integer ("bar", 1, 1, std::max (1, score.barCount()));
            // Uses the bar just read, so the order of these two lines matters. The position may
            // equal the bar's length, which is its end.
            score.playbackPos = p.integer ("position", 0, 0, score.barLength (score.playbackBar));
            p.finish();
        }
        f.finish();
    }

private:
    // The same limit as a size_t, the type the array method takes.
    static constexpr size_t maxBarsAllowed = ScoreFile::maxBars;

    // Reads three separate top level keys. "layout" may be missing, and then the settings keep the
    // values the new score came with, while bar formats and barline groups are still read.
    void readLayout (Fields& top)
    {
        auto& settings = score.layoutSettings;
        if (top.has ("layout"))
        {
            Fields f (top.raw ("layout"), "layout");
            settings.barsPerSystem = f.integer ("barsPerSystem", settings.barsPerSystem, 1, 1000);
            settings.systemsPerPage = f.integer ("systemsPerPage", settings.systemsPerPage, 1, 1000);
            settings.showMultiRests = f.flag ("showMultiRests", false);
            settings.spacesBetweenStaves = f.number ("spacesBetweenStaves", settings.spacesBetweenStaves, 0, 100);
            settings.explicitLayout = f.flag ("explicit", false);
            // With an explicit layout the system starts come from the file alone, so a file
            // without them is refused.
            if (settings.explicitLayout && ! f.has ("pages"))
                f.fail ("an explicit layout needs its pages", "pages");
            readPages (f); // read for its form even when it only reports a layout
            f.finish();
        }
        auto& formats = top.array ("barFormats", ScoreFile::maxBars);
        for (int i = 0; i < formats.size(); ++i)
        {
            Fields f (formats.getReference (i), indexed ("barFormats", i));
            if (! f.has ("bar"))
                f.fail ("missing", "bar");
            // In a score without bars the range still allows bar 1; the null result below then
            // gives the error that says why.
            auto* format = score.editBarFormat (f.integer ("bar", 1, 1, std::max (1, score.barCount())));
            if (format == nullptr)
                f.fail ("the score has no bars", "bar");
            // These three members are separate from startsSystem and startsPage, which readPages
            // may have set on the same bar, so neither step undoes the other.
            format->breakType = f.integer ("break", breaks::none, 0, breaks::highest);
            format->gapBefore = f.integer ("gapBefore", 0, 0, 1000);
            format->numberFrom = f.integer ("numberFrom", 0, 0, 99999);
            f.finish();
        }
        readBarlineGroups (top);
    }

    /** The first bar of every system, page by page: [[1, 5, 9], [13, 17]]. */
    void readPages (Fields& f)
    {
        auto& pages = f.array ("pages", ScoreFile::maxBars);
        // Carried over from page to page, since the starts have to rise through the whole score
        // and not only within one page.
        int previous = 0;
        for (int p = 0; p < pages.size(); ++p)
        {
            auto& systems = pages.getReference (p);
            const auto path = indexed (f.at ("pages"), p);
            if (! systems.isArray() || systems.getArray()->isEmpty())
                throw BadField { path + ": a page is a non-empty array of the first bars of its systems" };
            for (int i = 0; i < systems.size(); ++i)
            {
                auto& v = systems.getArray()->getReference (i);
                // Anything but an integer becomes 0, which the test below refuses because it is
                // not above previous.
                const int bar = v.isInt() || v.isInt64() ? static_cast<int> (v) : 0;
                // The first start has to be 1; after that the first comparison sets bar against
                // itself and the other two decide. In [[1, 5, 9], [13, 17]] previous goes 0, 1, 5,
                // 9, 13, and a 9 in place of 13 would fail as not later.
                if (bar != (previous == 0 ? 1 : bar) || bar <= previous || bar > score.barCount())
                    throw BadField { indexed (path, i) + ": systems start at bar 1 and then at ever later bars of the score" };
                previous = bar;
                // layoutJson writes the pages of any score, so a file without an explicit layout
                // has them as well; those are checked and then dropped.
                if (score.layoutSettings.explicitLayout && bar > 1) // bar 1 starts the first page anyway
                {
                    score.editBarFormat (bar)->startsSystem = true;
                    // Only the first system of a page starts the page: in the example above bar 13
                    // gets true, bars 5, 9 and 17 get false.
                    score.editBarFormat (bar)->startsPage = i == 0;
                }
            }
        }
    }

    void readBarlineGroups (Fields& top)
    {
        auto& groups = score.layoutSettings.barlineGroups;
        const int staffCount = static_cast<int> (score.staves.size());
        // A missing key and an empty list differ: without the key each staff gets a group of its
        // own, while an empty list adds none.
        if (! top.has ("barlineGroups"))
        {
            for (int n = 1; n <= staffCount; ++n)
                groups.push_back ({ score.layoutSettings.nextGroupId++, n, n });
            return;
        }
        auto& items = top.array ("barlineGroups", ScoreFile::maxStaves);
        for (int i = 0; i < items.size(); ++i)
        {
            Fields f (items.getReference (i), indexed ("barlineGroups", i));
            // Tested before the numbers, since a range from 1 to 0 could be met by no value.
            if (staffCount == 0)
                f.fail ("the score has no staves");
            const int first = f.integer ("top", 1, 1, staffCount);
            // Without "bottom" the group holds one staff. The lower limit is the top, so a group
            // cannot be upside down.
            const int last = f.integer ("bottom", first, first, staffCount);
            // After a group of staves 1 to 2 the next may start at 3 or later; starting at 2 is
            // refused. Staves between groups may be left out.
            if (! groups.empty() && first <= groups.back().bottom)
                f.fail ("groups must follow each other down the score without overlapping", "top");
            // Group ids are not part of the file, so they are handed out anew in reading order.
            groups.push_back ({ score.layoutSettings.nextGroupId++, first, last });
            f.finish();
        }
    }

    void readStaff (Fields f)
    {
        SimStaff s;
        s.fullName = f.text ("fullName");
        s.shortName = f.text ("shortName");
        s.instrumentStyleId = f.text ("instrumentStyleId", s.instrumentStyleId);
        // Without the key a staff is its own instrument: the third staff read gets 3, because two
        // are in the score at that point.
        s.instrument = f.integer ("instrument", static_cast<int> (score.staves.size()) + 1, 1, ScoreFile::maxStaves);
        s.category = f.integer ("category", 0, 0, 100);
        s.initialClef = f.text ("clef", s.initialClef);
        s.chromaticTransposition = f.integer ("chromaticTransposition", 0, -48, 48);
        s.diatonicTransposition = f.integer ("diatonicTransposition", 0, -28, 28);
        s.soundSet = f.text ("soundSet");
        s.solo = f.flag ("solo", false);
        // The fallback is 2, not 0, and writeStaff leaves the key out for the same value.
        s.muteMode = f.integer ("muteMode", 2, 0, 2);
        s.small = f.flag ("small", false);
        // The staff has to be in the score before its objects are read, because they are placed by
        // its id.
        auto& staff = score.addStaff (s);
        readObjects (f, "objects", staff.id);
        f.finish();
    }

    void readObjects (Fields& owner, const juce::String& key, int staffId)
    {
        // The score's budgets bound what is kept (readObject); stored rests are only checked, and
        // the file's size bounds how many there are.
        auto& items = owner.array (key, std::numeric_limits<size_t>::max());
        for (int i = 0; i < items.size(); ++i)
            readObject (Fields (items.getReference (i), indexed (owner.at (key), i)), staffId);
        // Membership of tuplets follows from their spans.
        for (int bar = 1; bar <= score.barCount(); ++bar)
        {
            auto* objects = score.barObjects (staffId, bar);
            // Done after the loop above, since a tuplet may stand later in the file than the notes
            // it holds. The object's own id is passed as the exception, or a tuplet would be found
            // as its own holder.
            for (auto& o : *objects)
                if (o.isNoteRest() || o.type == "Tuplet")
                    o.tupletId = NoteEntry::tupletAt (*objects, o.voice, o.position, o.position + o.duration, o.id);
            // Stored rests were dropped by readObject, so they are made anew here for all four
            // voices. This stands outside the loop over the objects because it may change that
            // list.
            for (int voice = 1; voice <= 4; ++voice)
                score.refillRests (staffId, bar, voice);
        }
    }

    // Reads the fields common to all types first, then those of the type, and inserts the object
    // only after the last check. A stored rest is the exception: it is checked and not inserted.
    void readObject (Fields f, int staffId)
    {
        SimBarObject o;
        const bool system = staffId == score.systemStaff.id;
        o.type = f.text ("type");
        if (! objectTypes.contains (o.type) && ! lineTypes.contains (o.type))
            f.fail ("unknown object type '" + o.type + "'", "type");
        if (! f.has ("bar"))
            f.fail ("missing", "bar");
        const int bar = f.integer ("bar", 1, 1, std::max (1, score.barCount()));
        // Has to come before the length of the bar is used; in an empty score bar 1 has passed the
        // range above.
        if (score.barCount() == 0)
            f.fail ("the score has no bars", "bar");
        const int length = score.barLength (bar);
        // In a bar of 1024 ticks these three types may stand at 1024, the bar's end, while the
        // others stop at 1023.
        const bool mayStandOnBarline = o.type == "SpecialBarline" || o.type == "Text" || o.type == "SystemTextItem";
        o.position = f.integer ("position", 0, -1, mayStandOnBarline ? length : length - 1);
        o.voice = f.integer ("voice", 1, 1, 4);
        o.hidden = f.flag ("hidden", false);
        o.dx = f.integer ("dx", 0, -100000, 100000);
        o.dy = f.integer ("dy", 0, -100000, 100000);
        o.dodge = f.integer ("dodge", 0, 0, 2);
        o.mutedPasses = f.integerSet ("mutedPasses", 1, 8);
        o.showInScore = f.flag ("showInScore", true);
        o.showInParts = f.flag ("showInParts", true);
        if (o.type == "NoteRest" || o.type == "BarRest")
        {
            // The upper limit keeps a note inside its bar: at position 768 of 1024 it may last up
            // to 256 ticks. Position -1 is measured as 0.
            o.duration = f.integer ("duration", 256, 1, length - std::max (0, o.position));
            o.grace = f.flag ("grace", false);
            o.beam = f.integer ("beam", 0, 0, 4);
            o.crossStaff = f.integer ("crossStaff", 0, 0, 2);
            o.articulations = f.integerSet ("articulations", 0, 31);
            auto& notes = f.array ("notes", ScoreFile::maxNotesPerChord);
            for (int i = 0; i < notes.size(); ++i)
                o.notes.push_back (readNote (Fields (notes.getReference (i), indexed (f.at ("notes"), i))));
            if (system)
                f.fail ("note-rests belong on a staff, not on the system staff", "type");
            // Both names are kept as one type from here on, so a BarRest with notes becomes an
            // ordinary note-rest.
            o.type = "NoteRest";
            if (o.notes.empty())
            {
                f.finish(); // rests follow from the notes; a stored one is only read back for checking
                return;
            }
            // Compares with the notes read so far, so of two that overlap the later one in the
            // file is reported. The notes of a chord have to share one object, as two objects at
            // one position overlap.
            if (overlapsVoice (staffId, bar, o))
                f.fail ("overlaps another note-rest of voice " + juce::String (o.voice), "position");
        }
        else if (o.type == "Tuplet")
        {
            o.left = f.integer ("left", 3, 1, 64);
            o.right = f.integer ("right", 2, 1, 64);
            o.unit = f.integer ("unit", 128, 1, ScoreFile::maxBarLength);
            o.duration = f.integer ("duration", 0, 0, ScoreFile::maxBarLength);
            // A duration of 0 or none is worked out from the ratio: the fallbacks give 2 * 128 =
            // 256 ticks. A tuplet inside another is scaled and needs its duration in the file.
            if (o.duration == 0)
                o.duration = o.right * o.unit;
            // Stricter than the common range: -1 is refused here. In a bar of 1024 ticks a span of
            // 256 may start at 768 at the latest.
            if (o.position < 0 || o.position + o.duration > length)
                f.fail ("the tuplet overruns its bar", "position");
        }
        else if (o.type == "GuitarFrame")
            readChordSymbol (f, o);
        else if (o.type == "LyricItem")
            readLyric (f, o, length);
        else if (o.type == "Text" || o.type == "SystemTextItem")
        {
            o.text = f.text ("text");
            o.styleId = f.text ("styleId", o.type == "SystemTextItem" ? "text.system.tempo" : "text.staff.plain");
        }
        else if (o.type == "KeySignature")
        {
            o.sharps = f.integer ("sharps", 0, -7, 7);
            o.major = f.flag ("major", true);
        }
        else if (o.type == "TimeSignature")
        {
            o.numerator = f.integer ("numerator", 4, 1, 99);
            o.denominator = f.integer ("denominator", 4, 1, 64);
            // 8 passes, 6 does not.
            if (! juce::isPowerOfTwo (o.denominator))
                f.fail ("must be a power of two", "denominator");
        }
        else if (o.type == "Clef")
            o.styleId = f.text ("styleId", "clef.treble");
        else if (o.type == "SpecialBarline")
        {
            if (! system)
                f.fail ("special barlines belong on the system staff", "type");
            o.barlineType = f.integer ("barlineType", 0, 0, ScoreFile::specialBarlineKinds - 1);
            // The place follows from the kind: a start repeat stands at 0, the others at the bar's
            // length.
            const int place = o.barlineType == ScoreFile::startRepeatBarline ? 0 : length;
            // The position may be left out, but a different one is an error, so in a bar of 1024
            // an end barline given at 1000 is refused and not moved.
            if (f.has ("position") && o.position != place)
                f.fail ("this barline stands at " + juce::String (place), "position");
            o.position = place;
        }
        else if (o.type == "SymbolItem")
            o.symbolIndex = f.integer ("index", 0, 0, ScoreFile::maxSymbolIndex);
        else if (o.type == "RehearsalMark")
        {
            if (! system)
                f.fail ("rehearsal marks belong on the system staff", "type");
            o.text = f.text ("text");
            o.consecutive = f.flag ("consecutive", true);
        }
        else if (o.type == "InstrumentChange")
        {
            o.styleId = f.text ("styleId");
            if (system)
                f.fail ("instrument changes belong on a staff", "type");
            // The type has to be one InstrumentTypes can find, so a stored change can be looked up
            // by its style id later.
            if (InstrumentTypes::find (o.styleId) == nullptr)
                f.fail ("unknown instrument type '" + o.styleId + "'", "styleId");
        }
        else if (o.type == "Graphic")
        {
            o.file = f.text ("file");
            o.fileContent = f.text ("content");
            o.graphicFlag = f.flag ("flag", false);
            o.displaceX = f.number ("displaceX", 0, -100000, 100000);
            o.displaceY = f.number ("displaceY", 0, -100000, 100000);
            o.scale = f.number ("scale", 1, 0, 1000);
            o.rotation = f.integer ("rotation", 0, 0, 359);
        }
        else // a line
        {
            o.styleId = f.text ("styleId");
            // Lines may run past their bar, so the limit is the length of the largest score and
            // not of this bar.
            o.duration = f.integer ("duration", 0, 0, ScoreFile::maxBarLength * ScoreFile::maxBars);
            o.rhDx = f.integer ("rhDx", 0, -100000, 100000);
            o.rhDy = f.integer ("rhDy", 0, -100000, 100000);
            // Type and style have to agree: "line.staff.slur" on a Trill is refused. A style that
            // matches no known prefix goes with the type Line only. An empty style is not
            // compared.
            if (o.styleId.isNotEmpty() && ScoreFile::lineTypeFor (o.styleId) != o.type)
                f.fail ("style '" + o.styleId + "' makes a " + ScoreFile::lineTypeFor (o.styleId) + ", not a " + o.type, "styleId");
        }
        f.finish();
        // A file is read whole or not at all: a score saved from a part of it would lose the rest.
        if (const auto budget = score.budgetPassedBy (*score.barObjects (staffId, bar), o); budget != SimScore::Budget::none)
            f.fail ("in bar " + juce::String (bar) + ", past a budget of the score: " + SimScore::describe (budget) + "; the file is not read");
        // The object is moved away here, so it must not be used after this line.
        score.insert (staffId, bar, std::move (o));
    }

    bool overlapsVoice (int staffId, int bar, const SimBarObject& o)
    {
        // Spans include their start but not their end: 0 to 256 and 256 to 512 may follow each
        // other, while 0 to 256 and 128 to 384 overlap. Other voices, tuplets and rests do not
        // count.
        for (auto& other : *score.barObjects (staffId, bar))
            if (other.voice == o.voice && other.isNoteRest() && ! other.notes.empty()
                && other.position < o.position + o.duration && o.position < other.position + other.duration)
                return true;
        return false;
    }

    void readInfo (Fields f)
    {
        // The table pairs each key with a member, and scoreInfoJson goes through the same table,
        // so a field added there is both read and written.
        for (const auto& field : ScoreInfo::fields())
            score.info.*field.text = f.text (field.key);
        f.finish();
    }

    /** Parts other than the full score: [{"name", "staves": [numbers], "scoreSubset"}], and
        "currentPart", 0 for the full score or 1.. for a part of the list. */
    void readParts (Fields& top)
    {
        auto& items = top.array ("parts", maxPartsInFile);
        const int staffCount = static_cast<int> (score.staves.size());
        for (int i = 0; i < items.size(); ++i)
        {
            Fields f (items.getReference (i), indexed ("parts", i));
            SimDynamicPart part;
            // Ids are not stored; each part gets a new one in file order.
            part.id = score.nextPartId++;
            part.name = f.text ("name");
            part.scoreSubset = f.flag ("scoreSubset", false);
            // The file gives staff numbers from 1, the part keeps ids. They arrive through a set,
            // so the part lists its staves from top to bottom and none twice.
            for (auto n : f.integerSet ("staves", 1, std::max (1, staffCount)))
                part.staffIds.push_back (score.staves[static_cast<size_t> (n - 1)].id);
            if (part.staffIds.empty())
                f.fail ("a part holds at least one staff", "staves");
            f.finish();
            score.parts.push_back (std::move (part));
        }
        // Read after the loop because the number of parts is its upper limit.
        const int current = top.integer ("currentPart", 0, 0, static_cast<int> (score.parts.size()));
        // The file's 2 means the second part and becomes the id of parts[1]; 0 stays 0, the full
        // score.
        score.currentPart = current == 0 ? 0 : score.parts[static_cast<size_t> (current - 1)].id;
    }

    static constexpr int maxPartsInFile = 1000;

    void readSelection (Fields f)
    {
        auto& sel = score.selection;
        // The key "staves" is what makes a passage. Without it the bar and position keys are not
        // read, so finish refuses them as unknown.
        if (f.has ("staves"))
        {
            sel.passage = true;
            sel.staves = f.integerSet ("staves", 1, static_cast<int> (score.staves.size()));
            sel.system = f.flag ("system", false);
            sel.firstBar = f.integer ("firstBar", 1, 1, std::max (1, score.barCount()));
            // The range starts at the first bar, which is also the fallback, so a passage cannot
            // end before it begins.
            sel.lastBar = f.integer ("lastBar", sel.firstBar, sel.firstBar, std::max (1, score.barCount()));
            sel.startPos = f.integer ("startPos", 0, 0, score.barLength (sel.firstBar));
            sel.endPos = f.integer ("endPos", -1, -1, score.barLength (sel.lastBar));
        }
        auto& items = f.array ("items", 100000);
        for (int i = 0; i < items.size(); ++i)
        {
            // Items are named by their place, as staff, bar, index and note, because object and
            // note ids are not in the file.
            Fields item (items.getReference (i), indexed (f.at ("items"), i));
            const int staff = item.integer ("staff", 1, 0, static_cast<int> (score.staves.size()));
            const int bar = item.integer ("bar", 1, 1, std::max (1, score.barCount()));
            auto* objects = score.barObjects (score.staffByNumber (staff)->id, bar);
            // Has to come before the index is read, which needs at least one object for its range
            // and for the look-up.
            if (objects == nullptr || objects->empty())
                item.fail ("names no object", "index");
            const int index = item.integer ("index", 0, 0, static_cast<int> (objects->size()) - 1);
            auto& o = (*objects)[static_cast<size_t> (index)];
            // Without "note", or with -1, the object itself is selected. For an object without
            // notes -1 is the only value allowed.
            const int noteIndex = item.integer ("note", -1, -1, static_cast<int> (o.notes.size()) - 1);
            sel.items.push_back (noteIndex < 0 ? o.id : o.notes[static_cast<size_t> (noteIndex)].id);
            item.finish();
        }
        f.finish();
    }

    SimScore& score;
};

// ---- writing

juce::var intArray (const std::set<int>& values)
{
    // Values come out in rising order because they come from a set, so equal sets give equal JSON.
    juce::Array<juce::var> a;
    for (auto v : values)
        a.add (v);
    return a;
}

// Leaves a field out when it stands at its default. The condition has to match the reader's
// fallback: voice 1 is not written, and readObject takes a missing voice as 1.
void setIf (juce::DynamicObject& o, const char* key, const juce::var& value, bool when)
{
    if (when)
        o.setProperty (key, value);
}

// Pitch and spelling are written in any case; the rest only where it differs from what readNote
// assumes.
juce::var writeNote (const SimNote& n)
{
    auto v = utils::jsonObject ({ { "pitch", n.pitch }, { "diatonicPitch", n.diatonicPitch } });
    auto& o = *v.getDynamicObject();
    setIf (o, "tied", true, n.tied);
    setIf (o, "hidden", true, n.hidden);
    setIf (o, "accidentalStyle", n.accidentalStyle, n.accidentalStyle != 0);
    setIf (o, "noteStyle", n.noteStyle, n.noteStyle != 0);
    setIf (o, "colorRed", n.colorRed, n.colorRed != 0);
    setIf (o, "originalVelocity", n.originalVelocity, n.originalVelocity != 0);
    setIf (o, "useOriginalVelocity", true, n.useOriginalVelocity);
    setIf (o, "originalDuration", n.originalDuration, n.originalDuration != 0);
    setIf (o, "useOriginalDuration", true, n.useOriginalDuration);
    setIf (o, "originalDeltaSr", n.originalDeltaSr, n.originalDeltaSr != 0);
    setIf (o, "useOriginalDeltaSr", true, n.useOriginalDeltaSr);
    setIf (o, "slideStyleId", n.slideStyleId, n.slideStyleId.isNotEmpty());
    setIf (o, "mutedPasses", intArray (n.mutedPasses), ! n.mutedPasses.empty());
    return v;
}

// Writes the root, bass, suffixes and pitches even where the name alone would give them, so
// reading back works for names that cannot be parsed and keeps values that differ from the name.
void writeChordSymbol (juce::DynamicObject& o, const SimChordSymbol& c, const juce::String& styleId)
{
    juce::Array<juce::var> words, pitches;
    for (auto& w : c.suffixes)
        words.add (w);
    for (auto p : c.pitches)
        pitches.add (p);
    o.setProperty ("name", c.name);
    o.setProperty ("chromaticRoot", c.chromaticRoot);
    o.setProperty ("diatonicRoot", c.diatonicRoot);
    o.setProperty ("chromaticBass", c.chromaticBass);
    o.setProperty ("diatonicBass", c.diatonicBass);
    o.setProperty ("suffixes", words);
    o.setProperty ("pitches", pitches);
    setIf (o, "visibleComponents", c.visibleComponents, c.visibleComponents != SimChordSymbol::instrumentDependent);
    setIf (o, "styleId", styleId, styleId != ChordNames::styleId);
}

void writeLyric (juce::DynamicObject& o, const SimBarObject& x)
{
    o.setProperty ("text", x.text);
    o.setProperty ("duration", x.duration);
    o.setProperty ("syllableType", x.lyric.syllableType);
    setIf (o, "numNotes", x.lyric.numNotes, x.lyric.numNotes != 1);
}

// The bar is passed in because the object does not hold it. Ids and tuplet membership are left
// out; the reader assigns or derives them again.
juce::var writeObject (const SimBarObject& x, int bar)
{
    auto v = utils::jsonObject ({ { "bar", bar }, { "type", x.type }, { "position", x.position } });
    auto& o = *v.getDynamicObject();
    setIf (o, "voice", x.voice, x.voice != 1);
    setIf (o, "hidden", true, x.hidden);
    setIf (o, "dx", x.dx, x.dx != 0);
    setIf (o, "dy", x.dy, x.dy != 0);
    setIf (o, "dodge", x.dodge, x.dodge != 0);
    setIf (o, "mutedPasses", intArray (x.mutedPasses), ! x.mutedPasses.empty());
    // Here true is the default, so only a false is written.
    setIf (o, "showInScore", false, ! x.showInScore);
    setIf (o, "showInParts", false, ! x.showInParts);
    if (x.isNoteRest())
    {
        o.setProperty ("duration", x.duration);
        setIf (o, "grace", true, x.grace);
        setIf (o, "beam", x.beam, x.beam != 0);
        setIf (o, "crossStaff", x.crossStaff, x.crossStaff != 0);
        setIf (o, "articulations", intArray (x.articulations), ! x.articulations.empty());
        juce::Array<juce::var> notes;
        for (auto& n : x.notes)
            notes.add (writeNote (n));
        // A rest gets an empty array, by which readObject knows it, checks it and leaves it to the
        // refill.
        o.setProperty ("notes", notes);
    }
    else if (x.type == "Tuplet")
    {
        o.setProperty ("left", x.left);
        o.setProperty ("right", x.right);
        o.setProperty ("unit", x.unit);
        // Written although it often equals right * unit: for a tuplet inside another it does not,
        // and the reader could not work it out.
        o.setProperty ("duration", x.duration);
    }
    else if (x.type == "GuitarFrame")
        writeChordSymbol (o, x.chord, x.styleId);
    else if (x.type == "LyricItem")
        writeLyric (o, x);
    else if (x.type == "Text" || x.type == "SystemTextItem")
    {
        o.setProperty ("text", x.text);
        o.setProperty ("styleId", x.styleId);
    }
    else if (x.type == "KeySignature")
    {
        o.setProperty ("sharps", x.sharps);
        o.setProperty ("major", x.major);
    }
    else if (x.type == "TimeSignature")
    {
        o.setProperty ("numerator", x.numerator);
        o.setProperty ("denominator", x.denominator);
    }
    else if (x.type == "Clef" || x.type == "InstrumentChange")
        o.setProperty ("styleId", x.styleId);
    else if (x.type == "SpecialBarline")
        o.setProperty ("barlineType", x.barlineType);
    else if (x.type == "SymbolItem")
        o.setProperty ("index", x.symbolIndex);
    else if (x.type == "RehearsalMark")
    {
        o.setProperty ("text", x.text);
        setIf (o, "consecutive", false, ! x.consecutive);
    }
    else if (x.type == "Graphic")
    {
        o.setProperty ("file", x.file);
        o.setProperty ("content", x.fileContent);
        o.setProperty ("flag", x.graphicFlag);
        o.setProperty ("displaceX", x.displaceX);
        o.setProperty ("displaceY", x.displaceY);
        o.setProperty ("scale", x.scale);
        o.setProperty ("rotation", x.rotation);
    }
    else
    {
        // Reached by whatever has no branch above, as in readObject, where the last branch reads
        // the same keys.
        o.setProperty ("styleId", x.styleId);
        o.setProperty ("duration", x.duration);
        setIf (o, "rhDx", x.rhDx, x.rhDx != 0);
        setIf (o, "rhDy", x.rhDy, x.rhDy != 0);
    }
    return v;
}

juce::Array<juce::var> writeObjects (const SimStaff& staff)
{
    juce::Array<juce::var> list;
    // The list is flat, with the bar number in each object; index 0 of the staff's bars is bar 1.
    // Objects keep their order within the bar.
    for (size_t b = 0; b < staff.bars.size(); ++b)
        for (auto& x : staff.bars[b].objects)
            list.add (writeObject (x, static_cast<int> (b) + 1));
    return list;
}

// The optional keys follow the fallbacks in readStaff, so a new staff field needs the same default
// on both sides.
juce::var writeStaff (const SimStaff& s)
{
    auto v = utils::jsonObject ({ { "fullName", s.fullName }, { "shortName", s.shortName }, { "instrumentStyleId", s.instrumentStyleId },
                       { "instrument", s.instrument }, { "clef", s.initialClef } });
    auto& o = *v.getDynamicObject();
    setIf (o, "category", s.category, s.category != 0);
    setIf (o, "chromaticTransposition", s.chromaticTransposition, s.chromaticTransposition != 0);
    setIf (o, "diatonicTransposition", s.diatonicTransposition, s.diatonicTransposition != 0);
    setIf (o, "soundSet", s.soundSet, s.soundSet.isNotEmpty());
    setIf (o, "solo", true, s.solo);
    setIf (o, "muteMode", s.muteMode, s.muteMode != 2);
    setIf (o, "small", true, s.small);
    o.setProperty ("objects", writeObjects (s));
    return v;
}

juce::var layoutJson (const SimScore& score)
{
    auto& settings = score.layoutSettings;
    juce::Array<juce::var> pages;
    // One inner array per page with the first bar of each system, the form readPages takes. The
    // pages are written for any layout, and "explicit" tells the reader whether to apply them.
    for (auto& starts : score.systemStarts())
    {
        juce::Array<juce::var> page;
        for (auto bar : starts)
            page.add (bar);
        pages.add (page);
    }
    return utils::jsonObject ({ { "barsPerSystem", settings.barsPerSystem }, { "systemsPerPage", settings.systemsPerPage },
                     { "showMultiRests", settings.showMultiRests }, { "spacesBetweenStaves", settings.spacesBetweenStaves },
                     { "explicit", settings.explicitLayout }, { "pages", pages } });
}

juce::Array<juce::var> barFormatsJson (const SimScore& score)
{
    juce::Array<juce::var> formats;
    // Bars at the default are skipped. Bars that differ only in startsSystem or startsPage are
    // skipped as well, since the pages of an explicit layout carry those.
    for (int bar = 1; bar <= score.barCount(); ++bar)
        if (auto& f = score.barFormat (bar); f.breakType != breaks::none || f.gapBefore != 0 || f.numberFrom != 0)
        {
            auto format = utils::jsonObject ({ { "bar", bar }, { "break", f.breakType }, { "gapBefore", f.gapBefore } });
            if (f.numberFrom != 0)
                format.getDynamicObject()->setProperty ("numberFrom", f.numberFrom);
            formats.add (format);
        }
    return formats;
}

juce::Array<juce::var> barlineGroupsJson (const SimScore& score)
{
    juce::Array<juce::var> groups;
    // Only the staves are written; the reader hands out new group ids.
    for (auto& g : score.layoutSettings.barlineGroups)
        groups.add (utils::jsonObject ({ { "top", g.top }, { "bottom", g.bottom } }));
    return groups;
}

juce::Array<juce::var> partsJson (const SimScore& score)
{
    juce::Array<juce::var> list;
    for (auto& p : score.parts)
    {
        // The set sorts the staff numbers, so the order in which the part held its staves does not
        // show in the file.
        std::set<int> numbers;
        for (auto id : p.staffIds)
            numbers.insert (score.staffNumber (id));
        list.add (utils::jsonObject ({ { "name", p.name }, { "staves", intArray (numbers) }, { "scoreSubset", p.scoreSubset } }));
    }
    return list;
}

// The counterpart of the last step in readParts: turns the id into a place counted from 1. An id
// that belongs to no part gives 0, the same as the full score.
int currentPartIndex (const SimScore& score)
{
    for (size_t i = 0; i < score.parts.size(); ++i)
        if (score.parts[i].id == score.currentPart)
            return static_cast<int> (i) + 1;
    return 0;
}

juce::var selectionJson (const SimScore& score)
{
    auto& sel = score.selection;
    auto v = utils::jsonObject ({});
    auto& o = *v.getDynamicObject();
    // Without a passage these keys have to stay out, because readSelection takes the mere presence
    // of "staves" as a passage.
    if (sel.passage)
    {
        o.setProperty ("staves", intArray (sel.staves));
        setIf (o, "system", true, sel.system);
        o.setProperty ("firstBar", sel.firstBar);
        o.setProperty ("lastBar", sel.lastBar);
        o.setProperty ("startPos", sel.startPos);
        o.setProperty ("endPos", sel.endPos);
    }
    juce::Array<juce::var> items;
    auto& s = const_cast<SimScore&> (score); // look-ups only
    for (auto id : sel.items)
    {
        auto home = s.home (id);
        auto* holder = s.object (id);
        // A selected id that no longer leads to an object is dropped, so the file holds only items
        // the score can name.
        if (! home || holder == nullptr)
            continue;
        auto* objects = s.barObjects (home->staffId, home->bar);
        // The index is the holder's distance from the start of the bar's list. This works because
        // the list is contiguous and holds the objects themselves.
        auto item = utils::jsonObject ({ { "staff", s.staffNumber (home->staffId) }, { "bar", home->bar },
                              { "index", static_cast<int> (holder - objects->data()) } });
        // Set when the id belongs to a note. The holder is then its chord, so the second note of
        // the bar's third object is written as index 2, note 1.
        if (home->noteRestId != 0)
            for (size_t i = 0; i < holder->notes.size(); ++i)
                if (holder->notes[i].id == id)
                    item.getDynamicObject()->setProperty ("note", static_cast<int> (i));
        items.add (item);
    }
    // readSelection treats a missing list as an empty one.
    setIf (o, "items", items, ! items.isEmpty());
    return v;
}
juce::var scoreInfoJson (const ScoreInfo& i)
{
    auto o = utils::jsonObject ({});
    // Writes all fields, empty ones too; write calls this only if the information differs from a
    // blank one.
    for (const auto& field : ScoreInfo::fields())
        o.getDynamicObject()->setProperty (field.key, i.*field.text);
    return o;
}

} // namespace

namespace
{
// One row of the table that links style ids to object types and display names. Two styles may
// share a type: glissando and portamento are both GlissandoLine, so the type alone does not give
// the name back.
struct LineStyle
{
    const char* idPrefix;
    const char* type;
    const char* name;
};

/** The line style that a style id names, by the longest-standing prefixes of the host's ids. */
const LineStyle& lineStyleFor (const juce::String& styleId)
{
    // Ids are matched by their beginning, so a longer id that starts with "line.staff.slur" is a
    // Slur as well. readObject checks files against the types given here, so changing one can make
    // stored lines unreadable.
    static const LineStyle styles[] = {
        { "line.staff.slur", "Slur", "Slur" },
        { "line.staff.hairpin.crescendo", "CrescendoLine", "Crescendo" },
        { "line.staff.hairpin.diminuendo", "DiminuendoLine", "Diminuendo" },
        { "line.staff.gliss", "GlissandoLine", "Glissando" },
        { "line.staff.port", "GlissandoLine", "Portamento" },
        { "line.system.tempo.rit", "RitardLine", "rit." },
        { "line.system.tempo.accel", "RitardLine", "accel." },
        { "line.staff.trill", "Trill", "Trill" },
        { "line.staff.octava", "OctavaLine", "8va" },
        { "line.staff.pedal", "PedalLine", "Pedal" },
        { "line.system.repeat", "RepeatTimeLine", "Repeat ending" },
        { "line.staff.arpeggio", "ArpeggioLine", "Arpeggio" },
    };
    // The answer for an id that matches no prefix, an empty one included. Static, as the rows are,
    // because the function returns a reference.
    static const LineStyle plain { "", "Line", "Line" };
    // The first match wins. At present no prefix begins with another; if one is added that does,
    // the longer has to stand first.
    for (const auto& style : styles)
        if (styleId.startsWith (style.idPrefix))
            return style;
    return plain;
}
} // namespace

juce::String ScoreFile::lineTypeFor (const juce::String& styleId) { return lineStyleFor (styleId).type; }

juce::String ScoreFile::lineStyleNameFor (const juce::String& styleId) { return lineStyleFor (styleId).name; }

// Gives the selection alone, in the same form that write puts under "selection".
juce::var ScoreFile::writeSelection (const SimScore& score) { return selectionJson (score); }

bool ScoreFile::isLineType (const juce::String& type) { return lineTypes.contains (type); }

// Ignores case, unlike isLineType and the check in readObject, so a name accepted here may still
// be refused in a file if its letters differ in case.
bool ScoreFile::isObjectType (const juce::String& type) { return objectTypes.contains (type, true) || lineTypes.contains (type, true); }

juce::StringArray ScoreFile::objectTypeNames()
{
    // A copy, so adding the line types leaves the shared list as it is.
    auto names = objectTypes;
    names.addArray (lineTypes);
    return names;
}

// On failure the caller's score stays as it was and error holds the message; on success error is
// not touched.
bool ScoreFile::read (const juce::var& json, SimScore& into, juce::String& error)
{
    try
    {
        // Filled apart from the caller's score, since the reader may throw when half of it is
        // done.
        SimScore s;
        ScoreReader (s).readTop (Fields (json, {}));
        into = s;
        return true;
    }
    catch (const BadField& bad)
    {
        // Errors about the top object have no path, so ": must be a JSON object" becomes "the
        // score: must be a JSON object".
        error = bad.message.startsWith (":") ? "the score" + bad.message : bad.message;
        return false;
    }
}

// Counterpart of readTop: a key added here has to be read there as well, or finish refuses the
// files this writes.
juce::var ScoreFile::write (const SimScore& score)
{
    juce::Array<juce::var> bars, staves, hits;
    for (auto length : score.barLengths)
        bars.add (length);
    for (auto& s : score.staves)
        staves.add (writeStaff (s));
    for (auto& h : score.hitPoints)
        hits.add (utils::jsonObject ({ { "time", h.timeMs }, { "label", h.label } }));
    auto json = utils::jsonObject ({ { "format", "hostsim-score" }, { "version", 1 }, { "fileName", score.fileName }, { "title", score.title },
                     { "otherInformation", score.otherInformation }, { "redraw", score.redraw }, { "bars", bars },
                     { "staves", staves }, { "system", writeObjects (score.systemStaff) }, { "selection", selectionJson (score) },
                     { "hitPoints", hits }, { "layout", layoutJson (score) }, { "barFormats", barFormatsJson (score) },
                     { "barlineGroups", barlineGroupsJson (score) }, { "parts", partsJson (score) },
                     { "currentPart", currentPartIndex (score) },
                     { "playback", utils::jsonObject ({ { "bar", score.playbackBar }, { "position", score.playbackPos } }) } });
    // Scores without information keep the form earlier files and dumps have.
    if (score.info != ScoreInfo {})
        json.getDynamicObject()->setProperty ("info", scoreInfoJson (score.info));
    return json;
}
} // namespace hostsim
