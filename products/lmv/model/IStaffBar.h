#pragma once

namespace lmv
{
/** One staff's share of one bar, as the host listed it. */
class IStaffBar
{
public:
    virtual int getBarId() const = 0;
    virtual int getStaffId() const = 0;
    virtual int getGlobalPos() const = 0;
    virtual ~IStaffBar() = default;
};
} // namespace lmv
