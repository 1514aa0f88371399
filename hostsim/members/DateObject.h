#pragma once

#include "hostsim/members/HostObject.h"

namespace hostsim
{
/** A moment as the host gives it to plug-ins (`Sibelius.CurrentDate`): its members are the
    table's "Date" rows. */
class DateObject : public HostObject
{
public:
    explicit DateObject (juce::Time moment) : HostObject ("Date"), when (moment) {}

    juce::Time time() const { return when; }

private:
    juce::Time when;
};
} // namespace hostsim
