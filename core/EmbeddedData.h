#pragma once

namespace utils
{
/** A view of bytes built into the program (images, compressed host plug-ins, fonts). */
struct EmbeddedData
{
    const char* data = nullptr; ///< null when empty
    int size = 0;               ///< in bytes

    bool isEmpty() const noexcept { return data == nullptr || size <= 0; }
};
} // namespace utils
