/*
 * Converts the media registry to and from its JSON form. toJson() writes one object per media item
 * and then the kept entries, while decode() rebuilds the items and sets aside the sources it
 * cannot turn into one. Both directions pass status and location through the same helpers, so the
 * defaults agree.
 */
#include "products/lmv/audio/media/MediaPoolIo.h"

#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/audio/media/SidecarJson.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::sidecar
{
namespace
{
juce::String normalisedStatus (const juce::var& status)
{
    // The trip through the enum and back means the text written is one that mediaStatusToString()
    // produces, whatever the input held.
    return mediaStatusToString (mediaStatusFromString (status.toString()));
}

juce::String locationOr (const juce::var& location)
{
    const auto text = location.toString();
    // An empty or absent location becomes "external" on writing and on reading alike.
    return text.isEmpty() ? juce::String ("external") : text;
}

juce::var sourceObject (const juce::ValueTree& item)
{
    auto object = makeObject();
    auto* o = object.getDynamicObject();
    o->setProperty ("id", item[sid::mediaId].toString());
    o->setProperty ("location", locationOr (item[sid::location]));
    o->setProperty ("path", item[sid::path].toString());
    o->setProperty ("displayName", item[sid::displayName].toString());
    o->setProperty ("sampleRate", (double) item.getProperty (sid::sampleRate, 0.0));
    o->setProperty ("numChannels", (int) item.getProperty (sid::numChannels, 0));
    o->setProperty ("lengthInSamples", (juce::int64) item.getProperty (sid::lengthInSamples, 0));
    o->setProperty ("status", normalisedStatus (item[sid::status]));
    return object;
}

double readSampleRate (const juce::var& value)
{
    // Only real JSON numbers count. A missing value, a boolean or a string such as "44100" gives
    // 0.0 instead of being converted.
    return value.isDouble() || value.isInt() || value.isInt64() ? (double) value : 0.0;
}

juce::int64 readLength (const juce::var& value)
{
    return value.isDouble() || value.isInt() || value.isInt64() ? toInt64 (value) : 0;
}

juce::ValueTree itemFrom (const juce::var& source)
{
    juce::ValueTree item (sid::MEDIA_ITEM);
    // A key missing from the source yields a void var, whose text is empty, so the property is
    // still set on the item.
    item.setProperty (sid::mediaId, source["id"].toString(), nullptr);
    item.setProperty (sid::location, locationOr (source["location"]), nullptr);
    item.setProperty (sid::path, source["path"].toString(), nullptr);
    item.setProperty (sid::displayName, source["displayName"].toString(), nullptr);
    item.setProperty (sid::sampleRate, readSampleRate (source["sampleRate"]), nullptr);
    item.setProperty (sid::numChannels, toInt (source["numChannels"]), nullptr);
    item.setProperty (sid::lengthInSamples, readLength (source["lengthInSamples"]), nullptr);
    item.setProperty (sid::status, normalisedStatus (source["status"]), nullptr);
    return item;
}
} // namespace

juce::var MediaPoolIo::toJson (const MediaRegistry& registry)
{
    juce::Array<juce::var> sources;
    // The tree may hold children of other types, and these are not written as sources.
    for (const auto& child : registry.getTree())
        if (child.hasType (sid::MEDIA_ITEM))
            sources.add (sourceObject (child));
    // Kept entries are appended after the items, so they can change position in the array when a
    // file is read and written again.
    appendKeptEntries (registry.getTree(), sources);
    auto object = makeObject();
    object.getDynamicObject()->setProperty ("schemaVersion", 1);
    object.getDynamicObject()->setProperty ("sources", sources);
    return object;
}

juce::String MediaPoolIo::encode (const MediaRegistry& registry) { return toJsonText (toJson (registry)); }

bool MediaPoolIo::decode (const juce::File& file, MediaRegistry& registry)
{
    const auto json = readJsonObject (file);
    const auto* sources = json["sources"].getArray();
    // This test comes before the tree is touched. A missing file or one without the array leaves
    // the registry as it was, while an empty array is valid and empties it.
    if (sources == nullptr)
        return false;
    auto& tree = registry.getTree();
    // The null undo manager here and below keeps the load out of any undo history.
    tree.removeAllChildren (nullptr);
    juce::Array<juce::var> foreign;
    // The id must pass the same check that the caches apply before they build a file name from it.
    // An entry that fails goes to the foreign list and does not stop the rest from loading.
    for (const auto& source : *sources)
        if (source.isObject() && safe::isKitId (source["id"].toString()))
            tree.appendChild (itemFrom (source), nullptr);
        else
            foreign.add (source);
    // This must follow removeAllChildren(), which would wipe anything stored as a child of the
    // tree. toJson() later calls appendKeptEntries() on the same tree.
    keepForeignEntries (tree, foreign);
    return true;
}

bool writeMediaPool (const juce::File& file, const MediaRegistry& registry)
{
    return writeJsonFile (file, MediaPoolIo::toJson (registry));
}
} // namespace lmv::sidecar
