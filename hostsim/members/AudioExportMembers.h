#pragma once

namespace hostsim
{
class HostMemberTable;

/** Score.SaveAsAudio and SaveAsCompressedAudio: test-tone files standing for the host's audio
    export (see AudioExport). */
class AudioExportMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
