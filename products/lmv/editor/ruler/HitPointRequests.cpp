#include "products/lmv/editor/ruler/HitPointRequests.h"

#include "core/IProductActionSender.h"
#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/model/HostReplyAppliers.h"
#include "products/lmv/model/ILumivar.h"

namespace lmv::hitpoints
{
namespace
{
void send (ILumivar& lumivar, WebSocketAction& action, const juce::String& dataText, ReplyHandler onReply)
{
    auto* args = new juce::DynamicObject();
    args->setProperty ("dataStr", dataText);
    action.setArgs (juce::var (args));
    action.setCallback (std::move (onReply));
    lumivar.getActionSender().sendAction (action, false);
}
} // namespace

void sendAdd (ILumivar& lumivar, const HitPoint& hitPoint, ReplyHandler onReply)
{
    actions::AddHitPoint action;
    send (lumivar, action, encodeAddHitPointPayload (hitPoint.getLabel(), hitPoint.getPoser()), std::move (onReply));
}

void sendEdit (ILumivar& lumivar, const HitPoint& hitPoint, std::optional<Poser> newPosition, ReplyHandler onReply)
{
    actions::EditHitPoint action;
    send (lumivar, action, encodeEditHitPointPayload (hitPoint.getId(), hitPoint.getLabel(), newPosition),
          std::move (onReply));
}

void sendDelete (ILumivar& lumivar, const std::optional<HitPoint>& hitPoint, ReplyHandler onReply)
{
    actions::DeleteHitPoint action;
    send (lumivar, action, hitPoint ? juce::String (hitPoint->getId()) : juce::String(), std::move (onReply));
}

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

int addedIdOf (const juce::var& reply)
{
    const auto data = hostjson::objectFromTextOrObject (reply);
    static const juce::Identifier addedId { "addedId" };
    if (! hostjson::isObject (data) || hostjson::isAbsent (data[addedId]))
        return -1;
    return (int) data[addedId];
}
} // namespace lmv::hitpoints
