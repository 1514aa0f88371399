#pragma once

#include "products/lmv/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
class TrackStyleSvc;
}

namespace lmv::arr
{
/** The arrangement's header of one staff track: its name over its track colour. A property change
    of the staff (name, colour) shows at the next paint. */
class TrackHeader : public juce::Component
{
public:
    TrackHeader (Staff staff, TrackStyleSvc* trackStyles);

    int getStaffId() const { return staff.getId(); }
    const Staff& getStaff() const { return staff; }
    void paint (juce::Graphics& g) override;

private:
    Staff staff;
    TrackStyleSvc* styles;
};
} // namespace lmv::arr
