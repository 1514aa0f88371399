/*
 * Works out how a staff's header looks and draws its icon. getStyle gathers the table row, the
 * override tree and the names, and leaves the merging to the static applyOverrides, which needs no
 * staff. Both draw methods end in drawIconTinted, which takes scaled pictures from the icon cache,
 * while getIconImage asks for the full-size one.
 */
#include "products/lmv/model/TrackStyleSvc.h"

#include "products/lmv/model/StaffMetaData.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
juce::String labelOf (const juce::String& shortName, const juce::String& name)
{
    return shortName.isNotEmpty() ? shortName : name;
}

juce::Image tinted (const juce::Image& source, juce::Colour tint, float amount)
{
    // JUCE images share their pixels between handles, so tinting without a copy would also colour
    // the cached icon.
    auto copy = source.createCopy().convertedToFormat (juce::Image::ARGB);
    for (int y = 0; y < copy.getHeight(); ++y)
        for (int x = 0; x < copy.getWidth(); ++x)
        {
            const auto pixel = copy.getPixelAt (x, y);
            // The old alpha is put back so that soft edges survive: a pixel with alpha 128 keeps
            // 128 even under an opaque tint.
            if (pixel.getAlpha() > 0)
                copy.setPixelAt (x, y, pixel.interpolatedWith (tint, amount).withAlpha (pixel.getAlpha()));
        }
    return copy;
}
} // namespace

TrackStyle TrackStyleSvc::getStyle (const Staff& staff) const
{
    // Left invalid when the staff has no overrides; it then has no properties and the table row
    // stands.
    juce::ValueTree overrides;
    if (const auto meta = staff.findMetaData())
        if (const auto found = StaffMetaData (*meta).findTrackStyleOverrides())
            overrides = *found;
    return applyOverrides (table.resolve (staff), overrides, staff.getShortName(), staff.getName());
}

juce::String TrackStyleSvc::getShortLabel (const Staff& staff) const
{
    return labelOf (staff.getShortName(), staff.getName());
}

TrackStyle TrackStyleSvc::applyOverrides (const InstrumentStyle& row, const juce::ValueTree& overrides,
                                          const juce::String& shortName, const juce::String& name)
{
    TrackStyle style { row.colour, row.initials, row.icon };

    if (overrides.hasProperty (sid::backgroundColor))
        style.colour = juce::Colour::fromString (overrides[sid::backgroundColor].toString());
    if (overrides.hasProperty (sid::initials))
        style.initials = overrides[sid::initials].toString();

    // Runs after the overrides, so initials overridden with empty text also fall back to the short
    // name, then to the name.
    if (style.initials.isEmpty())
        style.initials = labelOf (shortName, name);
    return style;
}

juce::Image TrackStyleSvc::getSizedIcon (int iconId, float size)
{
    // The cache map has no lock. Sizes below 1 are refused before rounding, so 0.8 draws nothing
    // although it would round to 1.
    JUCE_ASSERT_MESSAGE_THREAD
    if (size < 1.0f)
        return {};
    return icons.getIcon (iconId, juce::roundToInt (size));
}

bool TrackStyleSvc::drawIcon (juce::Graphics& g, int iconId, int x, int y, float size)
{
    return drawIconTinted (g, iconId, x, y, size, {}, 0.0f);
}

bool TrackStyleSvc::drawIconTinted (juce::Graphics& g, int iconId, int x, int y, float size, juce::Colour tint, float amount)
{
    const auto image = getSizedIcon (iconId, size);
    if (! image.isValid())
        return false;
    g.drawImageAt (amount > 0.0f ? tinted (image, tint, amount) : image, x, y, false);
    return true;
}

std::optional<juce::Image> TrackStyleSvc::getIconImage (const TrackStyle& style) const
{
    if (! style.icon.has_value())
        return std::nullopt;
    auto image = TrackIconCache::getFullImage (*style.icon);
    return image.isValid() ? std::optional<juce::Image> (image) : std::nullopt;
}
} // namespace lmv
