/*
 * Builds the add, edit and delete requests for hit points and interprets their replies. Each
 * request turns its data into one text, which send wraps in an argument object and passes to the
 * action sender together with the reply handler. Callers normally pass applyListReply, or wrap it
 * when they need more from the reply, such as the added id.
 */
#include "products/lmv/editor/ruler/HitPointRequests.h"

#include "core/IProductActionSender.h"
#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/model/HostReplyAppliers.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::hitpoints
{
namespace
{
void send (ILumivar& lumivar, WebSocketAction& action, const juce::String& dataText, ReplyHandler onReply)
{
    // The var made below takes over this reference-counted object, so it is not deleted here.
    auto* args = new juce::DynamicObject();
    args->setProperty ("dataStr", dataText);
    action.setArgs (juce::var (args));
    action.setCallback (std::move (onReply));
    lumivar.getActionSender().sendAction (action, false);
}
/** A hit point shown before the host's reply gave it an id; its id would read 0 and name another. */
bool isKnownToHost (const HitPoint& hitPoint)
{
    if (hitPoint.getTree().hasProperty (sid::id))
        return true;
    juce::Logger::writeToLog ("Hit point not yet added by the host; the change is not sent");
    return false;
}
} // namespace

void sendAdd (ILumivar& lumivar, const HitPoint& hitPoint, ReplyHandler onReply)
{
    actions::AddHitPoint action;
    send (lumivar, action, encodeAddHitPointPayload (hitPoint.getLabel(), hitPoint.getPoser()), std::move (onReply));
}

// When the edit is held back, onReply is not called either, so callers must not wait for it.
void sendEdit (ILumivar& lumivar, const HitPoint& hitPoint, std::optional<Poser> newPosition, ReplyHandler onReply)
{
    if (! isKnownToHost (hitPoint))
        return;
    actions::EditHitPoint action;
    send (lumivar, action, encodeEditHitPointPayload (hitPoint.getId(), hitPoint.getLabel(), newPosition),
          std::move (onReply));
}

void sendDelete (ILumivar& lumivar, const std::optional<HitPoint>& hitPoint, ReplyHandler onReply)
{
    // A missing hit point passes this check and sends an empty text; a hit point with id 7 sends
    // "7".
    if (hitPoint && ! isKnownToHost (*hitPoint))
        return;
    actions::DeleteHitPoint action;
    send (lumivar, action, hitPoint ? juce::String (hitPoint->getId()) : juce::String(), std::move (onReply));
}

// The score is looked up when the reply arrives, so one closed meanwhile is skipped, play line
// request included. The handler keeps a reference to lumivar, which must outlive the reply.
ReplyHandler applyListReply (ILumivar& lumivar)
{
    return [&lumivar] (juce::var reply)
    {
        if (auto* score = lumivar.getScore())
            applyHitPointListReply (reply, *score, [&lumivar] { lumivar.requestPlayLinePosition(); });
    };
}

bool isRefusal (const juce::var& reply)
{
    return hostjson::hostReplyError (hostjson::objectFromTextOrObject (reply)).has_value();
}

// For example, a reply holding "addedId" 7 gives 7. Callers treat negative results as no id.
int addedIdOf (const juce::var& reply)
{
    const auto data = hostjson::objectFromTextOrObject (reply);
    static const juce::Identifier addedId { "addedId" };
    if (! hostjson::isObject (data) || hostjson::isAbsent (data[addedId]))
        return -1;
    return (int) data[addedId];
}
} // namespace lmv::hitpoints
