#pragma once

#include "products/lmv/model/InstrumentStyleTable.h"
#include "products/lmv/model/TrackIconCache.h"
#include "products/lmv/model/TrackStyle.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** Decides how a staff track's header looks: the instrument table's row for the staff, then the
    user's overrides from the staff's metadata. Owns the scaled icons. Message thread only. */
class TrackStyleSvc
{
public:
    TrackStyleSvc() = default;

    /** The style from a staff's instrument type id, names and overrides; reads only. */
    TrackStyle resolveStyle (const juce::String& instrumentType, const juce::String& name, const juce::String& shortName,
                             const juce::ValueTree& overrides) const;

    /** Draws the icon at its cached height round (size); false when size is below 1 or there is no picture. */
    bool drawIcon (juce::Graphics& g, int iconId, int x, int y, float size);
    /** As drawIcon, with every visible pixel moved toward the tint by amount (0..1). */
    bool drawIconTinted (juce::Graphics& g, int iconId, int x, int y, float size, juce::Colour tint, float amount);

    /** The full-size picture of the style's icon; none without icon or picture. */
    std::optional<juce::Image> getIconImage (const TrackStyle& style) const;

    const InstrumentStyleTable& getTable() const { return table; }

private:
    juce::Image getSizedIcon (int iconId, float size);

    InstrumentStyleTable table;
    TrackIconCache icons;
};
} // namespace lmv
