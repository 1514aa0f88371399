#pragma once

#include "products/lmv/editor/tracks/TrackFlagButton.h"

namespace lmv
{
class ILumivar;
}

namespace lmv::header
{
/** "M": lit while the staff is fully muted; a press mutes it, or unmutes a fully muted one, and
    tells the host. */
class BtnMute : public TrackFlagButton
{
public:
    BtnMute (juce::ValueTree track, ILumivar& lumivar);

protected:
    bool isStaffOn (const Staff& staff) const override { return staff.getMuteMode() == MuteMode::muted; }
    void pressStaff (Staff& staff) override;

private:
    ILumivar& lumivar;
};
} // namespace lmv::header
