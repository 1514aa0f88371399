// The conversation store and the feedback report built from a turn record.
#include "products/nvk/chat/ChatMessages.h"
#include "products/nvk/chat/FeedbackDraft.h"
#include "products/nvk/commands/JsonLine.h"

#include <gtest/gtest.h>

namespace nvk::test
{
namespace
{
juce::StringArray texts (State state)
{
    juce::StringArray list;
    for (const auto& entry : getMessagesTree (state))
        list.add (entry["text"].toString());
    return list;
}

// Every single quote becomes a double quote, so the texts in the cases cannot contain an
// apostrophe. Each call parses a new object, which a test may change without touching another
// case.
juce::var record (const juce::String& jsonText)
{
    return juce::JSON::parse (jsonText.replaceCharacter ('\'', '"'));
}
} // namespace

TEST (ChatStore, KeepsTheNewestFiftyEntries)
{
    State state;
    // A ValueTree is a handle on shared data, so this one keeps showing what the later calls do to
    // the store, including the trim and the clearing.
    auto messages = getMessagesTree (state);
    // A store edited by hand may hold more than the limit; the next append trims it.
    for (int i = 0; i < 53; ++i)
        messages.appendChild (juce::ValueTree ("MESSAGE", { { "text", juce::String (i) } }), nullptr);
    addChatMessage (state, "info", "new", { "upgrade", "topup" });
    EXPECT_EQ (messages.getNumChildren(), 50);
    // "0" to "52" plus "new" make 54 entries, so the four oldest, "0" to "3", are gone.
    EXPECT_EQ (texts (state)[0], "4");
    const auto last = messages.getChild (49);
    EXPECT_EQ (last["role"].toString(), "info");
    EXPECT_EQ (last["actions"].toString(), "upgrade,topup");
    EXPECT_FALSE (addChatMessage (state, "user", "plain").hasProperty ("actions"));
    // The append inside the expectation above counts too: it pushes out "4".
    EXPECT_EQ (texts (state)[0], "5");
    clearChatMessages (state);
    EXPECT_EQ (messages.getNumChildren(), 0);
}

TEST (FeedbackDraft, DescribesWhatHappenedInTheTurn)
{
    // 'failed' and 'proposed' put a prefix before the detail, while 'text' shows it bare. Results
    // follow one per line, and 'undone' or 'cancelled' adds a closing remark.
    const struct
    {
        const char* record;
        const char* actual;
    } cases[] = {
        { "{'outcome': 'failed', 'detail': 'Sibelius did not respond.'}", "Error: Sibelius did not respond." },
        { "{'outcome': 'proposed', 'detail': 'Delete bars 2-3', 'results': [{'success': true, 'summary': 'Deleted bars 2-3.'},"
          " {'success': false, 'error': 'No bar 9.'}], 'undone': true}",
          "Proposed: Delete bars 2-3\nDeleted bars 2-3.\nFailed: No bar 9.\n(undone)" },
        { "{'outcome': 'proposed', 'detail': 'Add a flute', 'cancelled': true}", "Proposed: Add a flute\n(cancelled)" },
        { "{'outcome': 'abandoned'}", "The request did not finish." },
        { "{'outcome': 'text', 'detail': 'Hi.'}", "Hi." },
        { "{'outcome': 'executed', 'results': [{'success': true, 'summary': 'Done.'}]}", "Done." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (describeTurnOutcome (record (c.record)), c.actual) << c.record;
    EXPECT_EQ (makeFeedbackDraft ({}).turnId, "");
}

TEST (FeedbackDraft, DetailsLoseTheirBulkiestMembersInOrderUntilTheyFit)
{
    // Each bulky member alone is too big; four of them make a record of 100,000 bytes.
    const auto big = juce::String::repeatedString ("x", 25000);
    const auto withBulk = [&] (const juce::StringArray& bulky)
    {
        auto turn = record ("{'turnId': 't1', 'request': 'r', 'readSteps': [], 'attempts': [], 'results': [], 'context': {}}");
        for (auto& name : bulky)
            turn.getDynamicObject()->setProperty (name, big);
        return turn;
    };
    // Members go in the order readSteps, attempts, results, context until the rest fits. With
    // attempts and context big, dropping attempts is not enough, so the small results goes as well
    // before context is reached. With request big, nothing that may be dropped helps, and no
    // details are left.
    const struct
    {
        juce::StringArray bulky;
        juce::StringArray kept;
    } cases[] = {
        { { "readSteps" }, { "turnId", "request", "attempts", "results", "context" } },
        { { "readSteps", "attempts", "results", "context" }, { "turnId", "request" } },
        { { "attempts", "context" }, { "turnId", "request" } },
        { { "results" }, { "turnId", "request", "context" } },
        { { "request" }, {} },
    };
    for (const auto& c : cases)
    {
        const auto turn = withBulk (c.bulky);
        const auto details = reduceFeedbackDetails (turn);
        juce::StringArray kept;
        // Details that are not an object leave the list empty, which is what the last case
        // expects.
        if (auto* object = details.getDynamicObject())
            for (auto& member : object->getProperties())
                kept.add (member.name.toString());
        EXPECT_EQ (kept, c.kept) << c.bulky.joinIntoString (",");
        // A juce::var shares its object when copied, so the reduction must not remove members from
        // the one it is given. The first case would show it, as its details lose readSteps.
        EXPECT_TRUE (turn.hasProperty ("readSteps")) << "the record itself stays whole";
        FeedbackDraft draft { "t1", "r", "a", turn };
        EXPECT_EQ (makeFeedbackPayload (draft, {}, true, false).hasProperty ("details"), ! c.kept.isEmpty());
        EXPECT_FALSE (makeFeedbackPayload (draft, {}, false, false).hasProperty ("details"));
    }
}
} // namespace nvk::test
