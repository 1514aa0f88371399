#pragma once

#include "products/lmv/model/HitPoint.h"

#include <functional>
#include <optional>

namespace lmv
{
class ILumivar;

/** The three hit-point requests of the main product's host plug-in. Each is sent once, not
    limited, with {"dataStr": text} built from the hit point as it is at sending time. */
namespace hitpoints
{
using ReplyHandler = std::function<void (juce::var)>;

void sendAdd (ILumivar& lumivar, const HitPoint& hitPoint, ReplyHandler onReply);
/** Edits and deletes of a hit point without a host id (an add still waiting for its reply) are not
    sent. Without a new position the text ends with the label's ";". */
void sendEdit (ILumivar& lumivar, const HitPoint& hitPoint, std::optional<Poser> newPosition, ReplyHandler onReply);
/** Sends an empty text when no hit point is held. */
void sendDelete (ILumivar& lumivar, const std::optional<HitPoint>& hitPoint, ReplyHandler onReply);

/** The handler every hit-point reply ends in: the host's list replaces the score's (a refusal
    changes nothing), then the play line is asked for. */
ReplyHandler applyListReply (ILumivar& lumivar);
/** True when the reply says the host refused the request. */
bool isRefusal (const juce::var& reply);
/** "addedId" of an add reply; -1 when the reply is not an object or holds none. */
int addedIdOf (const juce::var& reply);
} // namespace hitpoints
} // namespace lmv
