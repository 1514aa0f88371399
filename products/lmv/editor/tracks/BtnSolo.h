#pragma once

#include "products/lmv/editor/tracks/TrackFlagButton.h"
#include "products/lmv/model/Score.h"

namespace lmv
{
class ILumivar;
}

namespace lmv::header
{
/** "S": a staff's solo, sent to the host with the numbers of all staves at once. */
class BtnSolo : public TrackFlagButton
{
public:
    BtnSolo (juce::ValueTree track, Score score, ILumivar& lumivar);

protected:
    bool isStaffOn (const Staff& staff) const override { return staff.isSolo(); }
    void pressStaff (Staff& staff) override;

private:
    Score score;
    ILumivar& lumivar;
};
} // namespace lmv::header
