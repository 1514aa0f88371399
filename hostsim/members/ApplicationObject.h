#pragma once

#include "hostsim/members/HostObject.h"

namespace hostsim
{
/** The application object "Sibelius": its members are the "Sibelius" rows of the member table,
    and "for each Score in Sibelius" walks the open scores in the order they were opened. */
class ApplicationObject : public HostObject
{
public:
    ApplicationObject() : HostObject ("Sibelius") {}

    std::vector<Value> iterate (const juce::String& typeWord, Interpreter& interp) override;
};
} // namespace hostsim
