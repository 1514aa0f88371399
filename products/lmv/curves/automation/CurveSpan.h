#pragma once

#include "products/lmv/model/Poser.h"

namespace lmv::actions
{
/** The positions a gesture has touched so far: from the earliest to the latest, both null until
    the first one. */
struct CurveSpan
{
    void reset()
    {
        from = Poser::null();
        to = Poser::null();
    }

    void extendTo (const Poser& p)
    {
        if (from.isNull() || p < from)
            from = p;
        if (to.isNull() || p > to)
            to = p;
    }

    bool isSet() const { return ! from.isNull() && ! to.isNull(); }

    Poser from = Poser::null();
    Poser to = Poser::null();
};
} // namespace lmv::actions
