/*
 * Holds the fixed list of built-in icons, each row tying an id to the bytes and byte count of an
 * embedded PNG. The list is built on first use and then shared by both functions. Rows hold plain
 * pointers into the embedded resources, so copying a row copies no picture data and nobody has to
 * free it.
 */
#include "products/lmv/model/TrackIconData.h"

#include "OvResources.h"

namespace lmv
{
const std::array<TrackIconData, numTrackIcons>& getAllTrackIconData()
{
    // A row's position must equal its id, because the lookup indexes by id and does not compare
    // the stored one: id 9 returns the tenth row, the viola. A new icon therefore goes at the end
    // with id 41, and numTrackIcons rises to 42. Too many rows would not compile, but too few
    // would leave default rows with id -1 and null data that the lookup still returns as found.
    // Inserting a row in the middle would shift the pictures of the ids after it.
    static const std::array<TrackIconData, numTrackIcons> icons { {
        { 0, OvResources::violin_png, OvResources::violin_pngSize },
        { 1, OvResources::piano_png, OvResources::piano_pngSize },
        { 2, OvResources::trumpet_png, OvResources::trumpet_pngSize },
        { 3, OvResources::flute_png, OvResources::flute_pngSize },
        { 4, OvResources::bassoon_png, OvResources::bassoon_pngSize },
        { 5, OvResources::contrabassoon_png, OvResources::contrabassoon_pngSize },
        { 6, OvResources::french_horn_png, OvResources::french_horn_pngSize },
        { 7, OvResources::trombone_png, OvResources::trombone_pngSize },
        { 8, OvResources::tuba_png, OvResources::tuba_pngSize },
        { 9, OvResources::string_viola_png, OvResources::string_viola_pngSize },
        { 10, OvResources::string_cello_png, OvResources::string_cello_pngSize },
        { 11, OvResources::string_bass_png, OvResources::string_bass_pngSize },
        { 12, OvResources::harp_png, OvResources::harp_pngSize },
        { 13, OvResources::guitar_classic_png, OvResources::guitar_classic_pngSize },
        { 14, OvResources::guitar_strato_png, OvResources::guitar_strato_pngSize },
        { 15, OvResources::guitar_single_cut_png, OvResources::guitar_single_cut_pngSize },
        { 16, OvResources::guitar_sg_png, OvResources::guitar_sg_pngSize },
        { 17, OvResources::bass_electric_png, OvResources::bass_electric_pngSize },
        { 18, OvResources::clarinet_png, OvResources::clarinet_pngSize },
        { 19, OvResources::clarinet_bass_png, OvResources::clarinet_bass_pngSize },
        { 20, OvResources::oboe_png, OvResources::oboe_pngSize },
        { 21, OvResources::cor_anglais_png, OvResources::cor_anglais_pngSize },
        { 22, OvResources::timpani_png, OvResources::timpani_pngSize },
        { 23, OvResources::drum_kit_png, OvResources::drum_kit_pngSize },
        { 24, OvResources::cymbals_png, OvResources::cymbals_pngSize },
        { 25, OvResources::euphonium_png, OvResources::euphonium_pngSize },
        { 26, OvResources::flute_piccolo_png, OvResources::flute_piccolo_pngSize },
        { 27, OvResources::glockenspiel_png, OvResources::glockenspiel_pngSize },
        { 28, OvResources::guitar_acoustic_png, OvResources::guitar_acoustic_pngSize },
        { 29, OvResources::quads_png, OvResources::quads_pngSize },
        { 30, OvResources::saxophone_alto_png, OvResources::saxophone_alto_pngSize },
        { 31, OvResources::saxophone_bass_png, OvResources::saxophone_bass_pngSize },
        { 32, OvResources::saxophone_soprano_png, OvResources::saxophone_soprano_pngSize },
        { 33, OvResources::saxophone_tenor_png, OvResources::saxophone_tenor_pngSize },
        { 34, OvResources::snare_drum_png, OvResources::snare_drum_pngSize },
        { 35, OvResources::bass_drum_png, OvResources::bass_drum_pngSize },
        { 36, OvResources::cymbals_suspended_png, OvResources::cymbals_suspended_pngSize },
        { 37, OvResources::singers_png, OvResources::singers_pngSize },
        { 38, OvResources::slap_sticks_png, OvResources::slap_sticks_pngSize },
        { 39, OvResources::triangle_png, OvResources::triangle_pngSize },
        { 40, OvResources::tubular_bells_png, OvResources::tubular_bells_pngSize }
    } };
    return icons;
}

std::optional<TrackIconData> getTrackIconData (int id)
{
    // Both bounds are tested while the id is still signed, since the cast below would turn -1 into
    // a huge index. Ids 0 and 40 pass; -1 and 41 give none.
    if (id < 0 || id >= numTrackIcons)
        return std::nullopt;
    return getAllTrackIconData()[(size_t) id];
}
} // namespace lmv
