#pragma once

#include "hostsim/score/LayoutParts.h"
#include "hostsim/score/ScoreInfo.h"
#include "hostsim/score/ScoreLayout.h"
#include "hostsim/score/ScoreParts.h"
#include "hostsim/score/SimDynamicPart.h"

#include <map>
#include <unordered_map>

namespace hostsim
{
/** The simulated score: staves sharing bars with the system staff, an object store in which
    every bar object and note has an id that stays its own until it is deleted, the selection and
    the playback state. Plain data plus the operations the host members use; copying it is the
    undo snapshot. Loaded from and written to the score file format (ScoreFile). */
struct SimScore
{
    struct Home
    {
        int staffId = 0;
        int bar = 0;
        int noteRestId = 0; // for notes: the note-rest holding them
        size_t slot = 0;    // where in its bar the object (or note-rest) was last found
    };

    juce::String fileName;
    juce::String title;
    juce::String otherInformation;
    ScoreInfo info;
    bool redraw = true;
    std::vector<int> barLengths;
    SimStaff systemStaff;
    std::vector<SimStaff> staves;
    SimSelection selection, storedSelection;
    std::vector<SimHitPoint> hitPoints;
    int playbackBar = 1, playbackPos = 0;
    std::vector<SimBarFormat> barFormats; // one a bar, beside barLengths
    SimLayoutSettings layoutSettings;

    SimScore();
    SimScore (juce::String file, juce::String scoreTitle = {}, juce::String info = {}, bool redrawOn = true);
    /** A score with bars of these lengths and no staves. */
    static SimScore withBars (std::vector<int> lengths);

    int barCount() const { return static_cast<int> (barLengths.size()); }
    int barLength (int bar) const;
    /** Staff 1..StaffCount, or 0 for the system staff; null outside. */
    SimStaff* staffByNumber (int number);
    SimStaff* staffById (int id);
    /** 1-based number of the staff, 0 for the system staff, -1 when gone. */
    int staffNumber (int staffId) const;
    SimStaff& addStaff (SimStaff staff);

    // Staves and dynamic parts (StaffStructure changes them with what follows the staves)
    std::vector<SimDynamicPart> parts; // the full score (id 0) is implicit and first
    int currentPart = 0;               // the part in view; 0 the full score
    int nextPartId = 1;
    /** A new staff with empty bars at 0-based `index`; its id is fresh. */
    SimStaff& insertStaff (size_t index, SimStaff staff);
    /** Removes the staff with its objects (their ids turn invalid) and from every part. */
    void removeStaff (int staffId);
    SimDynamicPart* part (int id);
    /** Whether the part in view holds the staff. */
    bool viewShowsStaff (int staffId) const;

    SimBarObject* object (int id);
    SimNote* note (int id);
    std::optional<Home> home (int id) const;
    /** The bar's objects, or null when the staff or bar does not exist. */
    std::vector<SimBarObject>* barObjects (int staffId, int bar);

    /** The score's budgets, the score file's too: beyond one, adding fails (a plug-in gets null,
        a file is refused naming it), so a runaway plug-in cannot exhaust the host. Rests follow
        from the notes and the bars, so they count toward none: an edit never leaves a gap. */
    static constexpr size_t maxObjects = 100000;      // bar objects of the whole score
    static constexpr size_t maxObjectsPerBar = 2000;  // bar objects of one bar of one staff
    static constexpr size_t maxNotes = 500000;
    /** Notes a chord may hold: AddNote past it answers null. */
    static constexpr size_t maxNotesPerChord = 32;

    enum class Budget { none, objects, objectsPerBar, notes, notesPerChord };
    /** The budget the object would pass, filed in that bar (none for a rest). */
    Budget budgetPassedBy (const std::vector<SimBarObject>& bar, const SimBarObject& object) const;
    /** "the score holds 100000 objects (rests aside), the most it holds". */
    static juce::String describe (Budget budget);

    /** Gives the object (and its notes) fresh ids, files it in order and returns its id; 0 when
        the bar does not exist or the object passes a budget. */
    int insert (int staffId, int bar, SimBarObject object);
    /** Removes an object or a note (the last note of a note-rest leaves a rest). */
    void remove (int id);
    /** The new note's id; 0 when there is no such note-rest, or it or the score is full. */
    int addNoteToChord (int noteRestId, SimNote note);
    /** Gives the bar's voice its rests again after an edit (see RestFiller). */
    void refillRests (int staffId, int bar, int voice);

    /** Gives the bar a new length on every staff: objects past its end go, note-rests reaching
        past it are cut short, and the rests are filled again. */
    void setBarLength (int bar, int length);

    /** Ticks from the start of the score to the start of the bar (1-based; bar count + 1 = end). */
    long long barStartTicks (int bar) const;
    /** The bar and position of a place given in ticks from the start (the end of the last bar
        beyond the end). */
    std::pair<int, int> barAndPosition (long long ticks) const;

    /** Hit points stay in time order; a new one goes after those of the same time. */
    int addHitPoint (double timeMs, const juce::String& label);
    SimHitPoint* hitPoint (int id);
    void sortHitPoints();

    /** The same music and texts: what an undo step is about. File name, selection, playback line
        and drawing state are not part of the score's content (as for the host's undo). */
    bool sameContent (const SimScore& o) const;
    /** Whether restoreContent (o) would leave this score as it is: the same content with the same
        ids, and the same counters behind them. */
    bool sameState (const SimScore& o) const;
    /** Takes the content of `snapshot`, keeping this score's file name, selection, playback line
        and drawing. */
    void restoreContent (const SimScore& snapshot);

    // Bar structure and layout
    /** Bars a score may hold: inserting beyond it fails. */
    static constexpr int maxBars = 5000;
    const SimBarFormat& barFormat (int bar) const;
    /** The bar's format to change (null outside the score); call formatChanged() after. */
    SimBarFormat* editBarFormat (int bar);
    /** Tells the layout that breaks, gaps or layout settings changed. */
    void formatChanged() { ++formatRevision; }
    long long musicVersion() const { return musicRevision; }
    long long formatVersion() const { return formatRevision; }
    /** Every bar's page, system and multirest part (see ScoreLayout). */
    const std::vector<BarPlace>& layout() const { return layoutCache.places (*this); }
    int pageCount() const { return layoutCache.pageCount (*this); }
    std::vector<std::vector<int>> systemStarts() const { return layoutCache.systemStarts (*this); }
    /** Inserts `count` empty bars of `length` ticks before bar `before` (bar count + 1 appends) on
        every staff; later bars renumber and keep their objects, breaks and gaps, and the selection
        and playback line follow. False, with nothing changed, beyond the score's budgets. */
    bool insertBars (int count, int before, int length);
    /** Removes bars first..last from every staff with their objects; later bars renumber. False,
        with nothing changed, for a range outside the score or one that would leave no bar. */
    bool deleteBars (int first, int last);

    bool operator== (const SimScore& o) const;
    bool operator!= (const SimScore& o) const { return ! (*this == o); }

private:
    int nextId = 1;
    std::unordered_map<int, Home> homes; // looked up on every script access to an object or note
    size_t heldObjects = 0, heldNotes = 0; // what the budgets count: rests aside
    long long musicRevision = 0, formatRevision = 0;
    mutable ScoreLayout layoutCache;

    void musicChanged() { ++musicRevision; }
    /** The parts with their staves as numbers: ids differ between loads. */
    std::vector<std::tuple<juce::String, bool, std::vector<int>>> partsByNumber() const;
    std::vector<int> staffIds() const;
    void reindexFrom (int bar);
    void forgetFirstBarStarts();

    void index (int staffId, int bar, SimBarObject& object);
    /** Forgets the object's ids and lets go of what it counted toward the budgets. */
    void unindex (const SimBarObject& object);
};
} // namespace hostsim
