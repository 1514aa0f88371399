// libFuzzer entry: any text as the layout script the user types, and as the host's "init" reply
// whose pages write the script the panel opens with. A script without negative numbers must
// survive being written back from its own pages: same last bars, same system counts.
#include "core/OutsideJson.h"
#include "products/plm/LayoutScript.h"
#include "products/plm/PlmState.h"
#include "tests/support/FuzzText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool hasNegativeNumber (const juce::var& pages)
{
    for (const auto& page : *pages.getArray())
        if ((int) page["lastBar"] < 0 || (int) page["systemCount"] < 0)
            return true;
    return false;
}

/** The "init" reply the host would send for these parsed pages. */
juce::var pageListReply (const juce::var& pages)
{
    juce::Array<juce::var> list;
    for (const auto& page : *pages.getArray())
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("firstBar", page["firstBar"]);
        entry->setProperty ("barCount", (int) page["lastBar"] - (int) page["firstBar"] + 1);
        entry->setProperty ("systemCount", page["systemCount"]);
        list.add (juce::var (entry));
    }
    auto* reply = new juce::DynamicObject();
    reply->setProperty ("pageList", list);
    return juce::var (reply);
}

juce::String scriptOfReply (const juce::var& reply)
{
    juce::ValueTree state (plm::PlmState::State);
    plm::decodePageList (state, reply);
    return plm::buildLayoutScript (state.getChildWithName (plm::PlmState::PageList));
}

void checkWrittenBack (const juce::var& pages)
{
    const auto again = plm::parseLayoutScript (scriptOfReply (pageListReply (pages)));
    const auto* before = pages.getArray();
    const auto* after = again["pageList"].getArray();
    if (again.hasProperty ("error") || after->size() != before->size())
        std::abort();
    for (int i = 0; i < before->size(); ++i)
        if ((*after)[i]["lastBar"] != (*before)[i]["lastBar"] || (*after)[i]["systemCount"] != (*before)[i]["systemCount"])
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);
    juce::var reply;
    if (utils::parseOutsideJson (std::string_view (bytes, size), reply).wasOk())
        plm::parseLayoutScript (scriptOfReply (reply));
    const auto text = ov::test::fuzzText (bytes, size);
    if (! text)
        return 0;
    const auto pages = plm::parseLayoutScript (*text)["pageList"];
    if (! hasNegativeNumber (pages))
        checkWrittenBack (pages);
    return 0;
}
