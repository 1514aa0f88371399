/*
 * Turns host JSON values into CURVEPOINT trees and puts them into the score's tempo curve.
 * parseTempoPoint builds one detached point whose fields depend on its type code; the two readers
 * walk an array, skip what it rejects and hand the rest to putPoint. The score's bars must be in
 * place before marks are read, because a mark's end is worked out from them.
 */
#include "products/lmv/model/TempoCurveJson.h"

#include "core/NamedIdentifier.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/state/SaturatingInt.h"
#include "products/lmv/model/TempoPointCodes.h"

namespace lmv
{
namespace
{
using namespace hostjson;

constexpr utils::NamedIdentifier<"barNum"> barNumKey {};
constexpr utils::NamedIdentifier<"spanDuration"> spanDurationKey {};
constexpr utils::NamedIdentifier<"points"> pointsKey {};

juce::String oneOf (const juce::String& text, std::initializer_list<const char*> allowed, const char* otherwise)
{
    for (const auto* a : allowed)
        if (text == a)
            return text;
    return otherwise;
}

/** Where a span ends, carried across bars; a span up to the final barline ends at the last bar's
    length (a ritardando to the end of the piece), one beyond it has no end in the score. */
std::optional<Poser> spanEnd (const Score& score, const Poser& start, int span)
{
    // Added in 64 bits, so a huge host span is clamped to the int range instead of wrapping.
    const int ticks = clampToInt ((juce::int64) start.pos + span);
    if (auto end = score.normalizePoser (start.barId, ticks))
        return end;
    const auto last = score.getEndPoser();
    // Global ticks are compared because one instant can be written from two bars. With two bars of
    // 1920 ticks, a start at 960 in the first and a span of 2880 give 3840, the same instant as
    // the last bar's end.
    if (! last.isNull() && score.toGlobalTicksIfBar (start.barId, ticks) == score.toGlobalTicksIfBar (last.barId, last.pos))
        return last;
    return std::nullopt;
}

void readMarkFields (const juce::var& point, juce::ValueTree& tree, const Score& score)
{
    const int span = getInt (point, spanDurationKey);
    tree.setProperty (sid::motionType, oneOf (getText (point, sid::motionType), { "P", "S" }, ""), nullptr);
    tree.setProperty (sid::spanDuration, span, nullptr);
    // Reads the start back from the tree, so the bar id and position must be set before this runs.
    // Without an end the property is left out.
    if (const auto end = spanEnd (score, Poser::fromTree (tree), span))
        tree.setProperty (sid::spanToPoser, end->toString(), nullptr);
    tree.setProperty (sid::label, unescapeHostText (getText (point, sid::label)), nullptr);
    tree.setProperty (sid::muted, getText (point, sid::muted) == "M" ? "M" : "P", nullptr);
    tree.setProperty (sid::reachShape, "J", nullptr);
}
} // namespace

std::optional<juce::ValueTree> parseTempoPoint (const juce::var& point, const Score& score)
{
    if (! isObject (point))
        return std::nullopt;
    const auto typeText = getText (point, sid::type);
    // These codes must be dropped here, or the fallback below would keep them as plain nodes.
    if (typeText.isEmpty() || typeText == "LW" || typeText == "RW")
        return std::nullopt;

    juce::ValueTree tree (sid::CURVEPOINT);
    // Other unknown text gives -1, raised to 0, and is kept as "N".
    const int type = juce::jmax (0, tempoPointTypeCodes().indexOf (typeText));
    setPointType (tree, type);
    const auto barNum = point.getProperty (barNumKey, {});
    tree.setProperty (sid::barId, isAbsent (barNum) ? getInt (point, sid::barId) : toInt (barNum), nullptr);
    tree.setProperty (sid::pos, getInt (point, sid::pos), nullptr);
    // Going through float keeps only float precision in the stored double.
    tree.setProperty (sid::val, (double) (float) getDouble (point, sid::val), nullptr);
    if (type == 0)
        tree.setProperty (sid::reachShape, getText (point, sid::reachShape) == "R" ? "R" : "J", nullptr);
    else if (type == 1)
        readMarkFields (point, tree, score);
    else
        tree.setProperty (sid::reachShape, "R", nullptr);
    return tree;
}

bool readTempoCurve (const juce::var& tempoCurve, Score& score)
{
    if (! isObject (tempoCurve))
        return false;
    auto curve = score.getTempoCurve();
    curve.setStartLevel ((float) getDouble (tempoCurve, sid::startLevel));
    const auto points = tempoCurve.getProperty (pointsKey, {});
    if (! points.isArray())
        return false;
    for (const auto& p : *points.getArray())
        if (auto tree = parseTempoPoint (p, score))
            curve.putPoint (*tree);
    return true;
}

bool readMarkCurve (const juce::var& points, Score& score)
{
    if (! points.isArray())
        return false;
    auto curve = score.getTempoCurve();
    for (const auto& p : *points.getArray())
    {
        auto tree = parseTempoPoint (p, score);
        if (! tree)
            continue;
        // Clears while the mark is still outside the curve. A node listed after the mark is put
        // later, so this clearing does not touch it.
        if (getPointType (*tree) == 1)
            removeNodesInMarkSpan (curve, *tree);
        curve.putPoint (*tree);
    }
    return true;
}
} // namespace lmv
