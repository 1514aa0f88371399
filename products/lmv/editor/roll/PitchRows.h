#pragma once

namespace lmv::roll
{
/** Pitch classes 1, 3, 6, 8 and 10: the rows and keys drawn dark. */
inline bool isBlackKeyPitch (int pitch)
{
    switch (pitch % 12)
    {
        case 1: case 3: case 6: case 8: case 10: return true;
        default: return false;
    }
}
} // namespace lmv::roll
