/*
 * Turns a press into a new mute mode, stores it on the staff and then sends the host that same
 * mode.
 */
#include "products/lmv/editor/tracks/BtnMute.h"

#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/actions/SendDataStr.h"
#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::header
{
BtnMute::BtnMute (juce::ValueTree track, ILumivar& product)
    : TrackFlagButton ("M", juce::Colour (0xffffa500), std::move (track), sid::mute), lumivar (product)
{
    // Done here because isStaffOn is still pure virtual while the base constructor runs; without
    // it the button would start unlit.
    refresh();
}

void BtnMute::pressStaff (Staff& staff)
{
    // A half-muted staff becomes muted: only a fully muted one is unmuted.
    const auto mode = staff.getMuteMode() == MuteMode::muted ? MuteMode::notMuted : MuteMode::muted;
    staff.setMuteMode (mode);
    actions::StaffMute action;
    sendDataStr (lumivar, action, encodeStaffMutePayload (staff, mode));
}
} // namespace lmv::header
