#pragma once

#include "hostsim/members/HostObject.h"

namespace hostsim
{
/** A host folder object (Sibelius.GetFolder): as text it is its path with the separator at the
    end (assumed). */
class FolderObject : public HostObject
{
public:
    explicit FolderObject (juce::String folderPath) : HostObject ("Folder"), path (std::move (folderPath)) {}

    juce::String toText() const override;

private:
    juce::String path;
};
} // namespace hostsim
