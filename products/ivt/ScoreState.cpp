/*
 * Keeps an export's whole state as properties and children of a JUCE ValueTree, with statuses and
 * modes stored as text. Nothing is cached: each query builds its list of PartItem handles anew
 * from the children of PART_LIST. ValueTree copies share one node, so a setter called on such a
 * handle changes the tree itself and reaches its listeners. The writes pass a null UndoManager, so
 * they leave no undo step. decodePartList() fills the list that the other queries read.
 */
#include "products/ivt/ScoreState.h"

#include "products/music/VarToInt.h"

#include <algorithm>
#include <set>

namespace ivt
{
namespace
{
// The order must follow the enum's numbers, because a text is found by position: "Finished" stands
// at 2, the value of ExportStatus::Finished.
constexpr const char* statusTexts[] = { "Pending", "InProgress", "Finished" };
constexpr const char* modeTexts[] = { "CreateParts", "MakePdfs", "MakePdfFullScore" };

template <typename Enum, size_t size>
juce::String enumText (Enum value, const char* const (&texts)[size])
{
    // A negative value becomes a huge size_t, so this one comparison rejects it too and gives an
    // empty text.
    const auto index = static_cast<size_t> (value);
    return index < size ? juce::String (texts[index]) : juce::String();
}

template <typename Enum, size_t size>
Enum enumFromText (const juce::String& text, const char* const (&texts)[size])
{
    for (size_t i = 0; i < size; ++i)
        if (text == texts[i])
            return static_cast<Enum> (i);
    // A property that was never set reads as an empty text, matches nothing and ends here, so a
    // new tree is Pending and in CreateParts mode.
    return static_cast<Enum> (0);
}
} // namespace

juce::String ScoreState::PartItem::getPdfFile() const
{
    // The path is tested before a juce::File is made from it, since that class expects an absolute
    // path. On macOS "/a/Flute.sib" gives "/a/Flute.pdf".
    const auto sib = getSibFile();
    if (sib.isEmpty() || ! juce::File::isAbsolutePath (sib))
        return {};
    return juce::File (sib).withFileExtension ("pdf").getFullPathName();
}

ExportStatus ScoreState::PartItem::getStatus() const
{
    return statusFromText (tree[ids::exportStatus].toString());
}

void ScoreState::PartItem::setStatus (ExportStatus status)
{
    tree.setProperty (ids::exportStatus, toText (status), nullptr);
}

void ScoreState::PartItem::setSelected (bool shouldBeSelected)
{
    tree.setProperty (ids::selected, shouldBeSelected, nullptr);
}

void ScoreState::PartItem::setFailed (bool hasFailedNow)
{
    tree.setProperty (ids::failed, hasFailedNow, nullptr);
}

juce::ValueTree ScoreState::getPartList()
{
    // Creating the list changes the tree and tells its listeners, which is why even the plain
    // queries below are not const.
    return tree.getOrCreateChildWithName (ids::PART_LIST, nullptr);
}

juce::String ScoreState::toText (ExportStatus status) { return enumText (status, statusTexts); }
ExportStatus ScoreState::statusFromText (const juce::String& text) { return enumFromText<ExportStatus> (text, statusTexts); }
juce::String ScoreState::toText (ExportMode mode) { return enumText (mode, modeTexts); }
ExportMode ScoreState::modeFromText (const juce::String& text) { return enumFromText<ExportMode> (text, modeTexts); }

void ScoreState::setCurrentPartIndex (int index)
{
    tree.setProperty (ids::currentPartIndex, index, nullptr);
}

ExportStatus ScoreState::getStatus() const
{
    return statusFromText (tree[ids::procedureExportStatus].toString());
}

void ScoreState::setStatus (ExportStatus status)
{
    // ValueTree reports a property only when its value differs, so setting the status it already
    // has wakes no listener.
    tree.setProperty (ids::procedureExportStatus, toText (status), nullptr);
}

ExportMode ScoreState::getMode() const
{
    return modeFromText (tree[ids::procedureExportMode].toString());
}

void ScoreState::setMode (ExportMode mode)
{
    tree.setProperty (ids::procedureExportMode, toText (mode), nullptr);
}

void ScoreState::setMessage (const juce::String& message)
{
    tree.setProperty (ids::procedureMessage, message, nullptr);
}

std::vector<ScoreState::PartItem> ScoreState::items()
{
    std::vector<PartItem> result;
    for (const auto& child : getPartList())
        if (child.hasType (ids::PART_ITEM))
            result.emplace_back (child);
    return result;
}

int ScoreState::partCount()
{
    // Indices come from the host: the largest one may be the largest int.
    juce::int64 count = 0;
    // The 1 is added in 64 bits: the index 2147483647 gives 2147483648, which the return brings
    // back to 2147483647. Starting from 0 also keeps a negative index from giving a negative
    // count.
    for (const auto& item : items())
        count = std::max (count, (juce::int64) item.getPartIndex() + 1);
    return (int) std::min (count, (juce::int64) std::numeric_limits<int>::max());
}

int ScoreState::countItems (const std::function<bool (const PartItem&)>& counted)
{
    const auto all = items();
    return static_cast<int> (std::count_if (all.begin(), all.end(), counted));
}

int ScoreState::tickedCount()
{
    return countItems ([] (const PartItem& item) { return item.isSelected(); });
}

juce::StringArray ScoreState::namesOf (const std::function<bool (const PartItem&)>& wanted)
{
    juce::StringArray names;
    for (const auto& item : items())
        if (wanted (item))
            names.add (item.getName());
    return names;
}

juce::StringArray ScoreState::madeNames()
{
    return namesOf ([] (const PartItem& item) { return item.getStatus() == ExportStatus::Finished && ! item.hasFailed(); });
}

juce::StringArray ScoreState::failedNames()
{
    return namesOf ([] (const PartItem& item) { return item.hasFailed(); });
}

int ScoreState::progressCount()
{
    // With the indices 0, 1, 2, 3 in the list, 1 unticked and 2 current, the count is 2. A current
    // part that is not ticked ends the count without adding to it.
    const int current = getCurrentPartIndex();
    int count = 0;
    for (const auto& item : items())
    {
        count += item.isSelected() ? 1 : 0;
        if (item.getPartIndex() == current)
            return count;
    }
    return count;
}

ScoreState::PartItem ScoreState::nextTickedFrom (int partIndex)
{
    std::optional<PartItem> next;
    std::set<int> seen;
    for (const auto& item : items())
    {
        const int index = item.getPartIndex();
        // Only the first part listed with an index counts, as for itemOf.
        if (! seen.insert (index).second)
            continue;
        // The index was marked as seen before this test, so an unticked part hides a later ticked
        // one with the same index. For 3 ticked, 1 unticked and 1 ticked, a search from 0 gives 3.
        // The list need not be sorted, so the loop runs to its end.
        if (item.isSelected() && index >= partIndex && (! next || index < next->getPartIndex()))
            next = item;
    }
    // Callers must test isValid(): an invalid item still answers its getters with defaults, such
    // as part index 0 and ticked.
    return next.value_or (PartItem ({}));
}

ScoreState::PartItem ScoreState::itemOf (int partIndex)
{
    for (const auto& item : items())
        if (item.getPartIndex() == partIndex)
            return item;
    return PartItem ({});
}

void ScoreState::setAllSelected (bool shouldBeSelected)
{
    for (auto& item : items())
        item.setSelected (shouldBeSelected);
}

void ScoreState::decodePartList (const juce::var& reply)
{
    if (reply.getDynamicObject() == nullptr)
        return;
    tree.setProperty (ids::scoreFile, reply["scoreFile"].toString(), nullptr);
    auto list = getPartList();
    // The old parts go before the new array is looked at, so a reply object without a "partList"
    // array leaves an empty list.
    list.removeAllChildren (nullptr);
    if (const auto* parts = reply["partList"].getArray())
        for (const auto& part : *parts)
        {
            if (part.getDynamicObject() == nullptr)
                continue;
            // "selected" and "failed" stay unset, so a new part reads as ticked and not failed.
            // The item is filled before it is appended, so listeners get one event with a complete
            // part.
            juce::ValueTree item (ids::PART_ITEM);
            item.setProperty (ids::name, part["name"].toString(), nullptr);
            item.setProperty (ids::partIndex, music::varToInt (part["partIndex"]), nullptr);
            item.setProperty (ids::sibFile, part["sibFile"].toString(), nullptr);
            list.appendChild (item, nullptr);
        }
    // Set last, so that a listener woken by the change of status finds the new list in place.
    setStatus (ExportStatus::Pending);
}
} // namespace ivt
