/*
 * Turns a mouse stroke into nodes on the local tempo curve and then into one message. begin clears
 * what the last stroke left, addPoint runs for each position, and commit sends the result and ends
 * the gesture. The curve holds the drawn nodes themselves; the object only remembers the range
 * touched, the last drawn node, the chomp anchors and the mark mutings. buildEdit reads the nodes
 * back out of the curve by that range, so a changed node outside the range is not part of the
 * message.
 */
#include "products/lmv/curves/tempo/EditTempoCurve.h"

#include "products/lmv/curves/tempo/TempoPointJson.h"
#include "products/lmv/curves/tempo/TempoReplies.h"
#include "products/lmv/model/CurvePoint.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/TempoPointCodes.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/Transport.h"

#include <cmath>
#include <map>

namespace lmv::actions
{
namespace
{
juce::ValueTree makeNode (const Poser& at, double value, const juce::String& reachShape)
{
    juce::ValueTree node (sid::CURVEPOINT);
    node.setProperty (sid::type, "N", nullptr);
    node.setProperty (sid::barId, at.barId, nullptr);
    node.setProperty (sid::pos, at.pos, nullptr);
    node.setProperty (sid::val, value, nullptr);
    node.setProperty (sid::reachShape, reachShape, nullptr);
    return node;
}

Poser spanEndOf (const juce::ValueTree& mark) { return Poser::fromString (mark[sid::spanToPoser].toString()); }

// std::round takes halves away from zero, so 2.5 cells become 3.
int roundHalfAway (double value) { return (int) std::round (value); }
} // namespace

EditTempoCurve::EditTempoCurve (Score& scoreToEdit, ILumivar& productToUse)
    : score (scoreToEdit), curve (scoreToEdit.getTempoCurve()), product (productToUse),
      tempoState (productToUse.getState().getTempoState())
{
}

void EditTempoCurve::begin()
{
    resetRange();
    // A last node kept from the previous stroke would make the first addPoint clear everything
    // between the two strokes.
    lastDrawn.reset();
    chompStartAnchor.reset();
    chompEndAnchor.reset();
    markMutings.clear();
    active = 1;
}

// Read from the state on each call; a value other than "R" counts as jumping.
bool EditTempoCurve::drawsRamps() const { return tempoState.getTree()[sid::nodeReachShape].toString() == "R"; }

// Snaps the position, puts a node there and clears what the stroke passed since the previous
// position. With a cell of 480 ticks, tick 700 rounds to 480 in plain mode. In chomp mode it falls
// in the cell 480 to 960, and the node goes to 480 when jumping or to 959 when ramping.
void EditTempoCurve::addPoint (int barId, int ticks, float value)
{
    const auto p = score.normalizePoser (barId, ticks);
    if (! p)
        return;
    auto snapping = tempoState.getSnapping();
    // Disabled or zero snapping becomes a cell of one tick, which also keeps the divisions below
    // from dividing by zero.
    const int cell = snapping.isEnabled() && snapping.getTicks() != 0 ? snapping.getTicks() : 1;
    const bool ramps = drawsRamps();

    std::optional<Poser> drawn;
    if (! (bool) tempoState.getTree()[sid::chompMode])
    {
        // Rounding can give a tick past the end of the bar, so the result is normalized again.
        drawn = score.normalizePoser (p->barId, roundHalfAway ((double) p->pos / cell) * cell);
    }
    else
    {
        // The stroke bites whole cells out of the curve; the curve returns to its earlier level after the last one.
        const auto start = score.normalizePoser (p->barId, (int) std::floor ((double) p->pos / cell) * cell);
        // A ramping cell of one tick is widened by one: for tick 700 the end is 702 and the node
        // goes to 701. Otherwise the node would land on 700, where the start anchor stands.
        const auto end = start ? score.normalizePoser (start->barId, start->pos + cell + (ramps && cell == 1 ? 1 : 0)) : std::nullopt;
        if (! start || ! end)
            return;
        placeChompAnchors (*start, *end);
        drawn = ramps ? score.normalizePoser (end->barId, end->pos - 1) : start;
    }
    if (! drawn)
        return;

    auto node = makeNode (*drawn, value, ramps ? "R" : "J");
    const auto at = Poser::fromTree (node);
    // The mouse may move either way, so the stretch is put in order. At the first position both
    // ends are the new node, and nothing lies between them.
    const auto from = lastDrawn ? std::min (Poser::fromTree (*lastDrawn), at) : at;
    const auto to = lastDrawn ? std::max (Poser::fromTree (*lastDrawn), at) : at;
    // Muting comes before the clearing below because it puts new nodes into the curve; those
    // inside the stretch must go too, or they would break up the drawn line.
    for (auto& mark : findOverlappedMarks (from, to))
        muteOverlappedMark (mark);
    curve.putPoint (node);
    for (const auto& passed : curve.getNodesStrictlyBetween (from, to))
        curve.removePoint (passed);
    lastDrawn = node;
    extendRange (*drawn);
}

juce::ValueTree EditTempoCurve::putLevelNode (const Poser& at, double level)
{
    auto node = makeNode (at, level, "J");
    curve.putPoint (node);
    return node;
}

// Takes the previous anchor out before putting the new one, so a stroke has at most one anchor of
// each kind. The range only grows, so it still covers the old position.
void EditTempoCurve::replaceAnchor (std::optional<juce::ValueTree>& anchor, const Poser& at, double level)
{
    if (anchor)
        curve.removePoint (*anchor);
    anchor = putLevelNode (at, level);
    extendRange (at);
}

// Keeps the bitten stretch between nodes that hold the earlier level. With level 120, a ramped
// stroke to 90 in the cell 480 to 960 gives 120 at 480, 90 at 959 and 120 at 960. A jumping stroke
// needs no start anchor, since its drawn node already stands on the cell start.
void EditTempoCurve::placeChompAnchors (const Poser& cellStart, const Poser& cellEnd)
{
    // The level is read one tick before the leftmost position touched so far, where the stroke has
    // not drawn. It must be read before replaceAnchor, which can move rangeLow. At the very start
    // of the score the cell start itself is used.
    const auto& before = rangeLow.isNull() ? cellStart : rangeLow;
    const auto justBefore = score.normalizePoser (before.barId, before.pos - 1).value_or (cellStart);
    const double level = curve.getStepTempoAt (justBefore);

    // The start anchor moves only to the left and the end anchor only to the right, so going back
    // over bitten cells leaves both in place.
    if (drawsRamps() && ! (chompStartAnchor && ! (cellStart < Poser::fromTree (*chompStartAnchor))))
        replaceAnchor (chompStartAnchor, cellStart, level);
    if (chompEndAnchor && ! (cellEnd > Poser::fromTree (*chompEndAnchor)))
        return;
    replaceAnchor (chompEndAnchor, cellEnd, level);
}

// Returns the unmuted marks (type 1) whose span touches the stretch, both ends included: a mark
// from 0 to 480 counts for a stretch from 480 to 960. They are gathered in a list first because
// muting them changes the curve being walked.
std::vector<juce::ValueTree> EditTempoCurve::findOverlappedMarks (const Poser& from, const Poser& to)
{
    std::vector<juce::ValueTree> marks;
    for (const auto& point : curve.getCore())
        if (getPointType (point) == 1 && ! CurvePoint (point).isMuted() && ! (spanEndOf (point) < from)
            && ! (Poser::fromTree (point) > to))
            marks.push_back (point);
    return marks;
}

void EditTempoCurve::muteOverlappedMark (juce::ValueTree mark)
{
    if (! CurvePoint (mark).isMuted())
        recordMarkMuting (mark);
    const auto at = Poser::fromTree (mark);
    // The level node takes over the mark's own value at its start, since the muted mark no longer
    // sets it.
    putLevelNode (at, mark.getProperty (sid::val, 0.0));

    // The sampled tempo of a muted line becomes nodes that the message writes back.
    const auto end = spanEndOf (mark);
    for (auto point : curve.getCore())
    {
        const auto p = Poser::fromTree (point);
        // The start is excluded because the level node already stands there; the end is included.
        // A stroke at 480 under a mark from 0 to 960 with type 2 points at 240 and 720 therefore
        // widens the range to 240 and 720.
        if (getPointType (point) == 2 && p > at && p <= end)
        {
            setPointType (point, 0);
            extendRange (p);
        }
    }
}

// Changes the mark and notes the change for the message. Entries are not merged, so a mark muted
// and then played appears twice, in that order.
void EditTempoCurve::recordMarkMuting (juce::ValueTree mark)
{
    setMuted (mark, 1);
    markMutings.push_back ({ mark, mute });
}

void EditTempoCurve::recordMarkPlaying (juce::ValueTree mark)
{
    setMuted (mark, 0);
    markMutings.push_back ({ mark, play });
}

// A null end means nothing has been touched yet, so the first position sets both ends; later ones
// only widen the range.
void EditTempoCurve::extendRange (const Poser& position)
{
    if (rangeLow.isNull() || position < rangeLow)
        rangeLow = position;
    if (rangeHigh.isNull() || position > rangeHigh)
        rangeHigh = position;
}

void EditTempoCurve::resetRange()
{
    rangeLow = Poser::null();
    rangeHigh = Poser::null();
}

void EditTempoCurve::commit (IProductActionSender& sender)
{
    if (! isActive())
        return;
    // The payload is built from the range and mutings of this gesture, which stay in place until
    // the next begin. Clearing the active flag makes a second commit do nothing.
    setArgs (buildPayload());
    sender.sendAction (*this, false);
    active = 0;
    onAfterCommit();
}

void EditTempoCurve::onAfterCommit() { tempo::requestPlayLineLater (product); }

juce::var EditTempoCurve::buildPayload()
{
    juce::Array<juce::var> mutings;
    for (const auto& m : markMutings)
    {
        auto entry = tempo::poserJson (Poser::fromTree (m.mark));
        entry->setProperty ("mode", m.kind == mute ? "mute" : "play");
        mutings.add (juce::var (entry.get()));
    }
    juce::DynamicObject::Ptr payload (new juce::DynamicObject());
    payload->setProperty ("playLinePoser", juce::var (tempo::poserJson (product.getTransport().getPlayLinePoser()).get()));
    payload->setProperty ("markMutings", mutings);
    payload->setProperty ("edit", buildEdit());
    return juce::var (payload.get());
}

juce::var EditTempoCurve::buildEdit()
{
    // Both ends of the range are included. An empty result gives an empty value for "edit", while
    // the message and its mutings still go out.
    const auto nodes = curve.getNodesBetween (rangeLow, rangeHigh);
    if (nodes.empty())
        return {};
    const auto& first = nodes.front();
    const auto& last = nodes.back();
    auto orNull = [] (const std::optional<juce::ValueTree>& point, bool withReachShape) {
        return point ? juce::var (tempo::pointJson (*point, withReachShape).get()) : juce::var();
    };

    // The map groups the nodes by bar and sorts the bars by id: nodes at 0 and 480 in bar 3 and at
    // 0 in bar 4 give two entries, the first with two nodes.
    std::map<int, juce::Array<juce::var>> byBar;
    for (const auto& node : nodes)
    {
        juce::DynamicObject::Ptr entry (new juce::DynamicObject());
        entry->setProperty (sid::pos, (int) node.getProperty (sid::pos, 0));
        entry->setProperty (sid::val, tempo::tempoValue (node));
        entry->setProperty (sid::reachShape, node[sid::reachShape].toString());
        byBar[(int) node.getProperty (sid::barId, 0)].add (juce::var (entry.get()));
    }
    juce::Array<juce::var> bars;
    for (auto& [barId, barNodes] : byBar)
    {
        juce::DynamicObject::Ptr bar (new juce::DynamicObject());
        bar->setProperty (sid::barId, barId);
        bar->setProperty ("nodes", barNodes);
        bars.add (juce::var (bar.get()));
    }

    juce::DynamicObject::Ptr edit (new juce::DynamicObject());
    // A reach shape tells how a point is reached from its left, so the point after the edit
    // carries one, while that of the point before does not concern this stretch.
    edit->setProperty ("anchorBefore", orNull (curve.findPrevUnmuted (first), false));
    edit->setProperty ("coreFrom", juce::var (tempo::pointJson (first, true).get()));
    edit->setProperty ("coreTo", juce::var (tempo::pointJson (last, true).get()));
    edit->setProperty ("anchorAfter", orNull (curve.findNextUnmuted (last), true));
    edit->setProperty ("bars", bars);
    return juce::var (edit.get());
}
} // namespace lmv::actions
