/*
 * Applies the host's answers to tempo and hit point edits to the score. Both entry points first
 * turn a text reply into JSON, then reject unusable or refused replies before any reading starts.
 * Only after the data has been read do they ask for the play line, so a false result means that no
 * such request was made.
 */
#include "products/lmv/model/HostReplyAppliers.h"

#include "core/NamedIdentifier.h"
#include "core/OutsideJson.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/model/TempoCurveJson.h"

namespace lmv
{
namespace
{
constexpr utils::NamedIdentifier<"markCurve"> markCurveKey {};
constexpr utils::NamedIdentifier<"hitPointList"> hitPointListKey {};

/** The reply itself, or the JSON a text reply holds; empty when a text does not parse. */
std::optional<juce::var> replyData (const juce::var& reply)
{
    if (! reply.isString())
        return reply;
    juce::var parsed;
    if (utils::parseOutsideJson (reply.toString(), parsed).failed())
    {
        juce::Logger::writeToLog ("Host reply is not JSON; nothing applied");
        return std::nullopt;
    }
    return parsed;
}

void askForPlayLine (const std::function<void()>& request)
{
    // Calling an empty std::function throws, so callers may pass one when they need no play line.
    if (request)
        request();
}
} // namespace

bool applyTempoCurveEditReply (const juce::var& reply, Score& score, const std::function<void()>& requestPlayLinePosition)
{
    const auto data = replyData (reply);
    if (! data)
        return false;
    if (data->isArray())
    {
        // A bare list is passed on even when empty, whereas an empty "markCurve" inside an object
        // is skipped below.
        readMarkCurve (*data, score);
        askForPlayLine (requestPlayLinePosition);
        return true;
    }
    if (! hostjson::isObject (*data))
        return false;
    // The refusal is checked before either list is read, so a reply with both "error" and data
    // leaves the score as it was.
    if (const auto refusal = hostjson::hostReplyError (*data))
    {
        juce::Logger::writeToLog ("The host refused the tempo edit (" + *refusal + "); nothing applied");
        return false;
    }
    // A missing key gives a void value of size 0, so the existing marks stay untouched.
    if (const auto marks = (*data)[markCurveKey]; marks.size() > 0)
        readMarkCurve (marks, score);
    // The test is for an array and not for its size, so an empty list still reaches the reader.
    if (const auto hitPoints = (*data)[hitPointListKey]; hitPoints.isArray())
        ScoreReader (score).readHitPoints (hitPoints);
    // This is reached even if the object held neither list; such a reply counts as accepted.
    askForPlayLine (requestPlayLinePosition);
    return true;
}

bool applyHitPointListReply (const juce::var& reply, Score& score, const std::function<void()>& requestPlayLinePosition)
{
    const auto data = replyData (reply);
    // Unlike the tempo reply, a bare array is not accepted here.
    if (! data || ! hostjson::isObject (*data))
        return false;
    if (! ScoreReader (score).readHitPointReply (*data))
        return false;
    askForPlayLine (requestPlayLinePosition);
    return true;
}
} // namespace lmv
