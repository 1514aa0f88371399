/*
 * Keeps the score's media as MEDIA_ITEM children of one ValueTree and turns a media id into a file
 * on disk. An external item holds an absolute path, a local one a path relative to the root, so
 * setRoot must have run before local items can be resolved or probed. Lookups walk the children in
 * order, and probing writes what the audio reader finds back into the same tree.
 */
#include "products/lmv/model/MediaRegistry.h"

#include "platform/FileWriting.h"
#include "products/lmv/audio/media/MediaFormats.h"
#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/model/MediaItem.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
void MediaRegistry::clear()
{
    tree.removeAllChildren (nullptr);
    tree.removeProperty (sid::keptEntries, nullptr);
}

juce::File MediaRegistry::getRoot() const
{
    // A base that is unset or not absolute gives the empty file, which callers take as "no sidecar
    // folder".
    return juce::File::isAbsolutePath (base) ? juce::File (base) : juce::File();
}

void MediaRegistry::setRoot (const juce::File& root) { base = root.getFullPathName(); }

juce::String MediaRegistry::addOrFindMedia (const juce::File& file)
{
    const auto fullPath = file.getFullPathName();
    for (const auto& child : tree)
    {
        const MediaItem item (child);
        // Local items are skipped because their path is relative to the root. Adding the same
        // external file twice therefore returns the first id, while a file whose item has since
        // been copied into the sidecar gets a new item.
        if (child.hasType (sid::MEDIA_ITEM) && ! item.isLocal() && item.getPath() == fullPath)
            return item.getMediaId();
    }
    MediaItem item { juce::ValueTree (sid::MEDIA_ITEM) };
    const auto id = juce::Uuid().toDashedString();
    item.getTree().setProperty (sid::mediaId, id, nullptr);
    item.setLocation ("external");
    item.setPath (fullPath);
    item.getTree().setProperty (sid::displayName, file.getFileName(), nullptr);
    // The item is filled and probed before it joins the tree, so listeners see it complete. A file
    // that cannot be opened is still added, with its status telling why.
    probeItem (item, file);
    tree.appendChild (item.getTree(), nullptr);
    return id;
}

std::optional<MediaItem> MediaRegistry::findItem (const juce::String& mediaId) const
{
    // An item without a mediaId property reads as an empty string, so an empty id would match it.
    if (mediaId.isEmpty())
        return std::nullopt;
    for (const auto& child : tree)
        if (child.hasType (sid::MEDIA_ITEM) && child[sid::mediaId].toString() == mediaId)
            return MediaItem (child);
    return std::nullopt;
}

juce::String MediaRegistry::getItemPath (const juce::String& mediaId) const
{
    const auto item = findItem (mediaId);
    return item ? item->getPath() : juce::String();
}

MediaStatus MediaRegistry::getStatus (const juce::String& mediaId) const
{
    const auto item = findItem (mediaId);
    return item ? item->getStatus() : MediaStatus::missing;
}

void MediaRegistry::forEachItem (const std::function<void (MediaItem)>& visit) const
{
    for (const auto& child : tree)
        if (child.hasType (sid::MEDIA_ITEM))
            visit (MediaItem (child));
}

juce::File MediaRegistry::resolveFile (const juce::String& mediaId) const
{
    const auto item = findItem (mediaId);
    if (! item)
        return {};
    if (item->isLocal())
        return safe::childOf (getRoot(), item->getPath());
    return juce::File::isAbsolutePath (item->getPath()) ? juce::File (item->getPath()) : juce::File();
}

// The item is passed by value but shares its ValueTree with the caller's, so the writes reach the
// registry. When nothing opens the file only the status changes: rate, channels and length from an
// earlier probe stay.
void MediaRegistry::probeItem (MediaItem item, const juce::File& file) const
{
    if (const auto reader = mediaformats::openReader (file))
    {
        auto& itemTree = item.getTree();
        itemTree.setProperty (sid::sampleRate, reader->sampleRate, nullptr);
        itemTree.setProperty (sid::numChannels, (int) reader->numChannels, nullptr);
        itemTree.setProperty (sid::lengthInSamples, reader->lengthInSamples, nullptr);
        item.setStatus (MediaStatus::ok);
        return;
    }
    item.setStatus (file.existsAsFile() ? MediaStatus::unsupported : MediaStatus::missing);
}

void MediaRegistry::probeAll() const
{
    forEachItem ([this] (MediaItem item)
    {
        const auto id = item.getMediaId();
        const auto file = id.isEmpty() ? juce::File() : resolveFile (id);
        if (file == juce::File())
            item.setStatus (MediaStatus::missing);
        else
            probeItem (item, file);
    });
}

bool MediaRegistry::copyIntoSidecar (const juce::String& mediaId)
{
    auto item = findItem (mediaId);
    const auto root = getRoot();
    // The id becomes a folder name below, hence the check of its form.
    if (! item || root == juce::File() || ! safe::isKitId (mediaId))
        return false;
    const auto source = resolveFile (mediaId);
    if (! source.existsAsFile())
        return false;
    const auto relative = "audio/" + mediaId + "/" + source.getFileName();
    const auto target = safe::childOf (root, relative);
    if (target == juce::File())
        return false;
    const auto folder = target.getParentDirectory();
    if (! folder.createDirectory() && ! folder.isDirectory())
        return false;
    // Media already at its place in the sidecar is its own target; it is not copied onto itself,
    // only probed again.
    if (source != target && ! platform::copyFileContent (source, target))
        return false;
    // The item changes only after the copy has succeeded, so a failure above leaves it pointing at
    // the old file.
    item->setLocation ("local");
    item->setPath (relative);
    probeItem (*item, target);
    return true;
}
} // namespace lmv
