#pragma once

namespace lmv::au
{
/** What the track lane holds of its automation container. */
class IAuCon
{
public:
    virtual ~IAuCon() = default;
};
} // namespace lmv::au
