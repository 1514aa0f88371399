#pragma once

#include <array>
#include <optional>

namespace lmv
{
/** One built-in track icon: a 200 x 200 PNG picture addressed by id. */
struct TrackIconData
{
    int id = -1;
    const char* data = nullptr;
    int size = 0;
};

inline constexpr int numTrackIcons = 41;

/** The icon of an id, none for an id outside 0..40. */
std::optional<TrackIconData> getTrackIconData (int id);
/** Every icon in id order. */
const std::array<TrackIconData, numTrackIcons>& getAllTrackIconData();
} // namespace lmv
