/*
 * Writes a folder as its path, adding a closing slash if missing.
 */
#include "hostsim/members/FolderObject.h"

namespace hostsim
{
juce::String FolderObject::toText() const { return path.endsWithChar ('/') ? path : path + "/"; }
} // namespace hostsim
