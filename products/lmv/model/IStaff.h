#pragma once

namespace lmv
{
/** What the host payloads need of a staff. */
class IStaff
{
public:
    /** The host's staff number; -1 when absent. */
    virtual int getId() const = 0;
    virtual ~IStaff() = default;
};
} // namespace lmv
