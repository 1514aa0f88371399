#pragma once

#include "products/lmv/model/InstrumentStyleTable.h"
#include "products/lmv/model/Staff.h"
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

    /** The staff's style: its instrument's row, then its TRACK_STYLE_OVERRIDES; never changes the staff. */
    TrackStyle getStyle (const Staff& staff) const;
    /** The staff's short name, or its name when the short name is empty. */
    juce::String getShortLabel (const Staff& staff) const;

    /** A table row with a staff's overrides (a TRACK_STYLE_OVERRIDES tree, possibly invalid) and
        names applied; reads only. */
    static TrackStyle applyOverrides (const InstrumentStyle& row, const juce::ValueTree& overrides,
                                      const juce::String& shortName, const juce::String& name);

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
