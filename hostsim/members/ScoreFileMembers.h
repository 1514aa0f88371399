#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members for score files and several open scores: the score's information fields, opening,
    walking, saving (the stand-in's format and a PDF page summary) and closing scores, and the
    host's folder objects. */
class ScoreFileMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
