/*
 * Reads and writes one media entry directly in its value tree and caches nothing, so copies of the
 * handle share one state.
 */
#include "products/lmv/model/MediaItem.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
juce::String MediaItem::getMediaId() const { return tree[sid::mediaId].toString(); }
juce::String MediaItem::getLocation() const { return tree.getProperty (sid::location, "external").toString(); }
juce::String MediaItem::getPath() const { return tree[sid::path].toString(); }
// An absent status gives empty text, which matches no known status and so reads as missing.
MediaStatus MediaItem::getStatus() const { return mediaStatusFromString (tree[sid::status].toString()); }

void MediaItem::setLocation (const juce::String& location) { tree.setProperty (sid::location, location, nullptr); }
void MediaItem::setPath (const juce::String& path) { tree.setProperty (sid::path, path, nullptr); }
void MediaItem::setStatus (MediaStatus status) { tree.setProperty (sid::status, mediaStatusToString (status), nullptr); }
} // namespace lmv
