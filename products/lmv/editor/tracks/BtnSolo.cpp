/*
 * Flips a staff's solo and then reports it to the host, with the score passed along for the
 * payload.
 */
#include "products/lmv/editor/tracks/BtnSolo.h"

#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/actions/SendDataStr.h"
#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::header
{
BtnSolo::BtnSolo (juce::ValueTree track, Score scoreCopy, ILumivar& product)
    : TrackFlagButton ("S", juce::Colour (0xfff5f32f), std::move (track), sid::solo), score (std::move (scoreCopy)),
      lumivar (product)
{
    // The base constructor cannot call isStaffOn, so the first state is read here.
    refresh();
}

void BtnSolo::pressStaff (Staff& staff)
{
    const bool solo = ! staff.isSolo();
    staff.setSolo (solo);
    actions::StaffSolo action;
    sendDataStr (lumivar, action, encodeStaffSoloPayload (staff, solo, score));
}
} // namespace lmv::header
