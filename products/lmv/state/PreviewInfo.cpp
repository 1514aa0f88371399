#include "products/lmv/state/PreviewInfo.h"

namespace lmv
{
namespace
{
const juce::Identifier previewBarId { "previewBarId" };
const juce::Identifier previewPos { "previewPos" };
const juce::Identifier previewDur { "previewDur" };
} // namespace

PreviewInfo::PreviewInfo (int bar, int position, int length)
    : barId (bar), pos (position), dur (length > 0 ? length : 1)
{
}

PreviewInfo PreviewInfo::fromString (const juce::String& text)
{
    juce::var parsed;
    if (text.isEmpty() || juce::JSON::parse (text, parsed).failed())
        return {};
    const auto* object = parsed.getDynamicObject();
    if (object == nullptr)
        return {};
    return { (int) object->getProperty (previewBarId), (int) object->getProperty (previewPos),
             (int) object->getProperty (previewDur) };
}

juce::String PreviewInfo::toString() const
{
    auto object = juce::DynamicObject::Ptr (new juce::DynamicObject());
    object->setProperty (previewBarId, barId);
    object->setProperty (previewPos, pos);
    object->setProperty (previewDur, dur);
    return juce::JSON::toString (juce::var (object.get()));
}
} // namespace lmv
