#include "hostsim/score/ScoreCommands.h"

#include "hostsim/score/SelectionQuery.h"
#include "hostsim/score/StaffStructure.h"

#include <functional>
#include <optional>

namespace hostsim
{
namespace
{
using Effect = std::function<void (SimScore&)>;

/** Every note-rest (with notes) the selection covers. */
std::vector<SimBarObject*> selectedChords (SimScore& s)
{
    std::vector<SimBarObject*> chords;
    for (auto id : SelectionQuery::objects (s))
        if (auto* o = s.object (id); o != nullptr && o->isNoteRest() && ! o->notes.empty()
                                     && std::find (chords.begin(), chords.end(), o) == chords.end())
            chords.push_back (o);
    return chords;
}

void selectAll (SimScore& s)
{
    s.selection = {};
    s.selection.passage = true;
    for (int n = 1; n <= static_cast<int> (s.staves.size()); ++n)
        s.selection.staves.insert (n);
    s.selection.lastBar = std::max (1, s.barCount());
}

/** Narrows the selection to one note of each chord (lowest or highest). */
Effect filterNote (bool top)
{
    return [top] (SimScore& s)
    {
        std::vector<int> items;
        for (auto* chord : selectedChords (s))
            items.push_back (top ? chord->notes.back().id : chord->notes.front().id);
        s.selection = {};
        s.selection.items = items;
    };
}

Effect filterVoice (int voice)
{
    return [voice] (SimScore& s)
    {
        std::vector<int> items;
        for (auto id : SelectionQuery::objects (s))
            if (auto* o = s.object (id); o != nullptr && o->voice == voice)
                items.push_back (id);
        s.selection = {};
        s.selection.items = items;
    };
}

Effect articulation (int index)
{
    return [index] (SimScore& s)
    {
        for (auto* chord : selectedChords (s))
            chord->articulations.insert (index);
    };
}

void tieSelected (SimScore& s)
{
    for (auto* chord : selectedChords (s))
        for (auto& n : chord->notes)
            n.tied = true;
}

/** The bars the selection covers: a passage's range, or the bars of the selected objects. */
std::optional<std::pair<int, int>> selectedBars (SimScore& s)
{
    if (s.selection.passage)
        return std::pair { s.selection.firstBar, std::min (s.selection.lastBar, s.barCount()) };
    std::optional<std::pair<int, int>> range;
    for (auto id : s.selection.items)
        if (auto h = s.home (id))
            range = range ? std::pair { std::min (range->first, h->bar), std::max (range->second, h->bar) } : std::pair { h->bar, h->bar };
    return range;
}

void setBreak (SimScore& s, int bar, int breakType)
{
    if (auto* format = s.editBarFormat (bar))
        format->breakType = breakType;
    s.formatChanged();
}

/** The selected bars become one system or one page of their own (assumed: breaks at both ends,
    none inside, for a page the systems inside follow the defaults). */
Effect makeInto (bool page)
{
    return [page] (SimScore& s)
    {
        auto bars = selectedBars (s);
        if (! bars)
            return;
        const int end = page ? breaks::endOfPage : breaks::endOfSystem;
        if (s.barFormat (bars->first - 1).breakType != breaks::endOfPage)
            setBreak (s, bars->first - 1, end);
        for (int bar = bars->first; bar < bars->second; ++bar)
            if (! page || s.barFormat (bar).breakType != breaks::endOfSystem)
                setBreak (s, bar, page ? breaks::middleOfPage : breaks::middleOfSystem);
        setBreak (s, bars->second, end);
    };
}

/** The system is split before the first selected bar (assumed). */
void splitSystem (SimScore& s)
{
    if (auto bars = selectedBars (s); bars && bars->first > 1 && s.barFormat (bars->first - 1).breakType != breaks::endOfPage)
        setBreak (s, bars->first - 1, breaks::endOfSystem);
}

/** Graphics in a list selection turn by a further 270 degrees (assumed: the host's turn is not
    modelled beyond the angle). */
void rotateSelectedGraphics (SimScore& s)
{
    for (auto id : s.selection.items)
        if (auto* o = s.object (id); o != nullptr && o->type == "Graphic")
            o->rotation = (o->rotation + 270) % 360;
}

/** The selected passage's staves as numbers top..bottom; {0, 0} without a staff passage. */
std::pair<int, int> selectedStaffRange (const SimScore& s)
{
    if (! s.selection.passage || s.selection.staves.empty())
        return { 0, 0 };
    return { *s.selection.staves.begin(), *s.selection.staves.rbegin() };
}

Effect moveSelectedInstruments (bool up)
{
    return [up] (SimScore& s)
    {
        const auto [top, bottom] = selectedStaffRange (s);
        StaffStructure::moveInstruments (s, top, bottom, up);
    };
}

void addStaveBelowSelection (SimScore& s)
{
    if (auto* staff = s.staffByNumber (selectedStaffRange (s).second); staff != nullptr && staff != &s.systemStaff)
        StaffStructure::addStaff (s, staff->id, true, false, 0, 0);
}

const std::map<juce::String, Effect>& effects()
{
    static const std::map<juce::String, Effect> table = []
    {
        std::map<juce::String, Effect> t;
        t["select_all"] = selectAll;
        t["select_none"] = [] (SimScore& s) { s.selection = {}; };
        t["filter_top_note"] = filterNote (true);
        t["filter_bottom_note"] = filterNote (false);
        for (int v = 1; v <= 4; ++v)
            t["filter_voice" + juce::String (v)] = filterVoice (v);
        // Articulation indices as NoteRest.SetArticulation numbers them (assumed).
        t["staccato"] = articulation (2);
        t["tenuto"] = articulation (5);
        t["accent"] = articulation (4);
        t["marcato"] = articulation (6);
        t["tie"] = tieSelected;
        t["make_into_system"] = makeInto (false);
        t["make_into_page"] = makeInto (true);
        t["split_system"] = splitSystem;
        t["graphic_rotate_270"] = rotateSelectedGraphics;
        // Instruments move whole, past the neighbouring instrument, and never refuse (assumed).
        t["move_instruments_up"] = moveSelectedInstruments (true);
        t["move_instruments_down"] = moveSelectedInstruments (false);
        t["add_stave_below"] = addStaveBelowSelection;
        t["close_tab"] = [] (SimScore& s) { s.currentPart = 0; }; // a part's tab closes onto the full score
        return t;
    }();
    return table;
}

/** Known commands whose effect is on view, layout or spacing, which the stand-in does not model:
    accepted and logged only. */
const juce::StringArray& logged()
{
    static const juce::StringArray ids {
        "goto_playback_line", "flip", "respell",
        "reset_position", "reset_design", "reset_note_spacing", "reset_beam_groups", "reset_stems_and_beam_positions",
        "reset_to_score_position", "reset_to_score_design", "reset_space_above_staff", "reset_space_below_staff",
        "optimize_staff_spacing", "increase_spacing_a_lot", "move_staff_up_a_lot", "move_staff_down_a_lot", "end_beam",
        "start_sub_beam", "filter_bar_numbers", "move_object_left_a_lot", "move_object_right_a_lot",
        "goto_selection_start", "lock_format", "unlock_format", "split_multirest", "hide_empty_staves", "show_in_all",
        "show_in_score", "show_in_parts", "repeat_bar", "repeat_2_bars", "repeat_4_bars", "cross_stave_move_up", "cross_stave_move_down", "cross_stave_reset",
        "voice1", "voice2", "voice3", "voice4", "swap_voices_1_and_2", "swap_voices_1_and_3", "swap_voices_1_and_4",
        "swap_voices_2_and_3", "swap_voices_2_and_4", "swap_voices_3_and_4"
    };
    return ids;
}
} // namespace

bool ScoreCommands::isKnown (const juce::String& commandId)
{
    return effects().count (commandId) > 0 || logged().contains (commandId);
}

bool ScoreCommands::run (const juce::String& commandId, SimScore* score)
{
    auto it = effects().find (commandId);
    if (it != effects().end() && score != nullptr)
        it->second (*score);
    return isKnown (commandId);
}
} // namespace hostsim
