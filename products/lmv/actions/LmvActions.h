#pragma once

#include "hostlink/WebSocketAction.h"

/** The requests of the main product to its host plug-in; each names only its host routine. */
namespace lmv::actions
{
#define LMV_HOST_ACTION(ClassName, method)                          \
    class ClassName final : public WebSocketAction                  \
    {                                                               \
    public:                                                         \
        juce::String getMethodName() override { return method; }   \
    };

LMV_HOST_ACTION (RetrieveScore, "retrieveScore")
LMV_HOST_ACTION (RequestTempoCurve, "requestTempoCurve")
LMV_HOST_ACTION (Undo, "undo")
LMV_HOST_ACTION (Redo, "redo")
LMV_HOST_ACTION (StoreScoreMetadata, "storeScoreMetadata")
LMV_HOST_ACTION (StoreAllStavesMetaData, "storeAllStavesMetaData")
LMV_HOST_ACTION (SetPlayLinePos, "setPlayLinePos")
LMV_HOST_ACTION (UpdatePlaybackLinePosition, "updatePlaybackLinePosition")
LMV_HOST_ACTION (StaffSolo, "staffSolo")
LMV_HOST_ACTION (StaffMute, "staffMute")
LMV_HOST_ACTION (SetTrackProps, "setTrackProps")
LMV_HOST_ACTION (AddHitPoint, "addHitPoint")
LMV_HOST_ACTION (EditHitPoint, "editHitPoint")
LMV_HOST_ACTION (DeleteHitPoint, "deleteHitPoint")
#undef LMV_HOST_ACTION

/** "transport": its argument names the transport kind and, for play-from, the position. */
class Transport final : public WebSocketAction
{
public:
    enum Cmd : int { playStop = 0, rewind = 1, fastForward = 2, play = 3, stop = 4, playFrom = 5 };

    juce::String getMethodName() override { return "transport"; }
};
} // namespace lmv::actions
