#include "products/lmv/model/HostReplyAppliers.h"

#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/model/TempoCurveJson.h"

namespace lmv
{
namespace
{
const juce::Identifier markCurveKey { "markCurve" }, hitPointListKey { "hitPointList" };

/** The reply itself, or the JSON a text reply holds; empty when a text does not parse. */
std::optional<juce::var> replyData (const juce::var& reply)
{
    if (! reply.isString())
        return reply;
    juce::var parsed;
    if (juce::JSON::parse (reply.toString(), parsed).failed())
    {
        juce::Logger::writeToLog ("Host reply is not JSON; nothing applied");
        return std::nullopt;
    }
    return parsed;
}

void askForPlayLine (const std::function<void()>& request)
{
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
        readMarkCurve (*data, score);
        askForPlayLine (requestPlayLinePosition);
        return true;
    }
    if (! hostjson::isObject (*data))
        return false;
    const auto marks = (*data)[markCurveKey];
    const bool marksApplied = marks.size() > 0 && readMarkCurve (marks, score);
    const auto hitPoints = (*data)[hitPointListKey];
    bool hitPointsRead = true;
    if (hitPoints.isArray())
    {
        auto* wrapper = new juce::DynamicObject();
        juce::var holder (wrapper);
        wrapper->setProperty (hitPointListKey, hitPoints);
        hitPointsRead = ScoreReader (score).readHitPointReply (holder);
    }
    // Marks just applied move the play line even when the hit points were refused.
    if (! hitPointsRead && ! marksApplied)
        return false;
    askForPlayLine (requestPlayLinePosition);
    return true;
}

bool applyHitPointListReply (const juce::var& reply, Score& score, const std::function<void()>& requestPlayLinePosition,
                             bool emptyListExpected)
{
    const auto data = replyData (reply);
    if (! data || ! hostjson::isObject (*data))
        return false;
    if (! ScoreReader (score).readHitPointReply (*data, emptyListExpected))
        return false;
    askForPlayLine (requestPlayLinePosition);
    return true;
}
} // namespace lmv
