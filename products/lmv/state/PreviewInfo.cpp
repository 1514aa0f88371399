/*
 * Converts a note's drag preview to and from JSON text.
 */
#include "products/lmv/state/PreviewInfo.h"

#include "core/OutsideJson.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
PreviewInfo::PreviewInfo (int bar, int position, int length)
    : barId (bar), pos (position), dur (length > 0 ? length : 1)
{
}

PreviewInfo PreviewInfo::fromString (const juce::String& text)
{
    juce::var parsed;
    // Text that is empty or does not parse ends here, before the var is used.
    if (text.isEmpty() || utils::parseOutsideJson (text, parsed).failed())
        return {};
    const auto* object = parsed.getDynamicObject();
    if (object == nullptr)
        return {};
    // A missing property converts to 0, and the constructor then raises the length: an object
    // holding only bar 2 and position 96 gives 2, 96, 1.
    return { (int) object->getProperty (sid::previewBarId), (int) object->getProperty (sid::previewPos),
             (int) object->getProperty (sid::previewDur) };
}

juce::String PreviewInfo::toString() const
{
    auto object = juce::DynamicObject::Ptr (new juce::DynamicObject());
    object->setProperty (sid::previewBarId, barId);
    object->setProperty (sid::previewPos, pos);
    object->setProperty (sid::previewDur, dur);
    return juce::JSON::toString (juce::var (object.get()));
}
} // namespace lmv
