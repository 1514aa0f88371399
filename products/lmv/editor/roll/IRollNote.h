#pragma once

namespace lmv::roll
{
/** Marks the elements of a piano roll. */
class IRollNote
{
public:
    virtual ~IRollNote() = default;
};
} // namespace lmv::roll
