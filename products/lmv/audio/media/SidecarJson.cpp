#include "products/lmv/audio/media/SidecarJson.h"

#include "core/OutsideJson.h"
#include "platform/FileReading.h"
#include "platform/FileWriting.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::sidecar
{
namespace
{
// Far beyond any real registry or track; a larger file is not read into memory.
constexpr size_t maxJsonBytes = size_t (64) << 20;
// Our files nest three deep.
constexpr int maxNesting = 32;
} // namespace

juce::String toJsonText (const juce::var& object) { return juce::JSON::toString (object, false, 15); }

bool writeJsonFile (const juce::File& file, const juce::var& object)
{
    const auto text = toJsonText (object).toStdString();
    return platform::replaceFileContent (file, text.data(), text.size(), false);
}

juce::var readJsonObject (const juce::File& file)
{
    // A pipe would keep the read waiting, a device might never end: only a plain file is read.
    juce::MemoryBlock bytes;
    if (platform::readRegularFile (file, maxJsonBytes, bytes) != platform::FileRead::read)
        return {};
    juce::MemoryInputStream in (bytes, false);
    juce::var parsed;
    if (utils::parseOutsideJson (in.readEntireStreamAsString(), parsed, maxNesting).failed() || parsed.getDynamicObject() == nullptr)
        return {};
    return parsed;
}

juce::int64 toInt64 (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isBool())
        return (juce::int64) value;
    if (! value.isDouble())
        return 0;
    const auto d = (double) value;
    if (std::isnan (d))
        return 0;
    constexpr auto limit = 9.2e18;
    return (juce::int64) juce::jlimit (-limit, limit, d);
}

int toInt (const juce::var& value)
{
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), toInt64 (value));
}

juce::var makeObject() { return juce::var (new juce::DynamicObject()); }
void keepForeignEntries (juce::ValueTree tree, const juce::Array<juce::var>& entries)
{
    if (entries.isEmpty())
        tree.removeProperty (sid::keptEntries, nullptr);
    else
        tree.setProperty (sid::keptEntries, juce::JSON::toString (juce::var (entries), true, 15), nullptr);
}

void appendKeptEntries (const juce::ValueTree& tree, juce::Array<juce::var>& list)
{
    // The text came from a file this code read whole, so it parses within the same limits.
    const auto kept = juce::JSON::parse (tree[sid::keptEntries].toString());
    if (const auto* entries = kept.getArray())
        list.addArray (*entries);
}
} // namespace lmv::sidecar
