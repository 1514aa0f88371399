// The file mailbox of the host link: the files the companion plug-in writes (UTF-8 or UTF-16),
// the kit's counters and outbox, and the hand-off of host messages to the products.
#include "RunningProcess.h"
#include "TestHostServer.h"
#include "TestSupport.h"

#include "core/KitFolders.h"
#include "hostlink/ActionStoreScoreState.h"
#include "hostlink/Comm.h"
#include "hostlink/WebSocketAction.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
// Joins the three parts of each delivery with "/", so a case can list its expected deliveries, in
// order, as plain strings.
struct RecordingProducts : IProductMessageHandler
{
    std::vector<std::string> messages; // UTF-8

    void processHostMessageStr (juce::String code, juce::String message, juce::String payload) override
    {
        messages.push_back ((code + "/" + message + "/" + payload).toStdString());
    }
};

enum class Encoding { utf8, utf8Bom, utf16le, utf16be };

const char* nameOf (Encoding e)
{
    switch (e)
    {
        case Encoding::utf8: return "UTF-8";
        case Encoding::utf8Bom: return "UTF-8 with BOM";
        case Encoding::utf16le: return "UTF-16 LE";
        case Encoding::utf16be: return "UTF-16 BE";
    }
    return "";
}

/** Writes UTF-8 bytes as the given encoding (the companion writes UTF-16 with a byte-order mark). */
void writeEncoded (const juce::File& file, const std::string& utf8, Encoding encoding)
{
    juce::MemoryOutputStream out;
    if (encoding == Encoding::utf16le || encoding == Encoding::utf16be)
    {
        // Writes little-endian UTF-16 with its byte-order mark. The null line ending leaves the
        // line breaks as the case gives them, which matters because some cases use line feeds
        // only.
        out.writeText (juce::String::fromUTF8 (utf8.data(), (int) utf8.size()), true, true, nullptr);
        if (encoding == Encoding::utf16be)
        {
            // Swapping the two bytes of every unit turns the text into big-endian, mark included:
            // FF FE becomes FE FF. The swap needs a copy because the stream's data is read-only.
            juce::MemoryBlock swapped (out.getData(), out.getDataSize());
            for (size_t i = 0; i + 1 < swapped.getSize(); i += 2)
                std::swap (swapped[i], swapped[i + 1]);
            ASSERT_TRUE (file.replaceWithData (swapped.getData(), swapped.getSize()));
            return;
        }
    }
    else
    {
        if (encoding == Encoding::utf8Bom)
            out.write ("\xef\xbb\xbf", 3);
        out.write (utf8.data(), utf8.size());
    }
    // A failed ASSERT leaves only this function, not the test that called it; the test goes on
    // with the failure recorded.
    ASSERT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
}

constexpr Encoding allEncodings[] { Encoding::utf8, Encoding::utf8Bom, Encoding::utf16le, Encoding::utf16be };

// Each test gets its own folder, server, state and recorder, and makes its link itself. The link
// is handed a pointer to `products`, so it must be gone before the fixture is; a local in the test
// body is.
class Mailbox : public ::testing::Test
{
protected:
    juce::File file (const char* name) const { return utils::getKitTempFolder().getChildFile (name); }
    /** A folder that is not empty where the file belongs makes every write of the file fail. */
    bool blockWritesTo (const char* name) const { return file (name).getChildFile ("in the way").create().wasOk(); }
    std::unique_ptr<comm::Comm> makeComm() { return std::make_unique<comm::Comm> (state, &products, server.port()); }

    // Declared first, so it is built before the other members and destroyed after them.
    ScopedTempHome home;
    TestHostServer server;
    AppState state;
    RecordingProducts products;
};
} // namespace

// One reading of the host's outbox: the two files going in, then the deliveries, the returned
// count and the state file expected afterwards. The count can exceed the deliveries, since a line
// may be used up without reaching a product.
struct OutboxCase
{
    const char* name;
    std::string hostOutbox;
    std::string guestState; // empty: no file
    std::vector<std::string> delivered;
    int handled;
    juce::String guestStateAfter;
    bool utf8Only = false;
};

TEST_F (Mailbox, HostOutboxDeliversEachNewMessageOnce)
{
    // A line reads H, number, colon, code, dot, message, bar, payload. In the first case
    // lastReceived=H2 rules out H1 and H2, so only H3 is delivered and the mark moves to H3, while
    // currentMessageId=G4 is kept; its payload keeps the second bar. A missing counter counts as
    // 0, and the state file is written even when nothing was handled. Literals are split before
    // "e" because it is a hex digit and would otherwise join the escape before it.
    const std::vector<OutboxCase> cases {
        { "only messages after the last received",
          "H1:LMV.USER_TRIGGER|a\r\nH2:LMV.USER_TRIGGER|b\r\nH3:CVN.USER_TRIGGER|Gr\xc3\xb6\xc3\x9f" "e \xe2\x99\xad|x\r\n",
          "currentMessageId=G4\r\nlastReceived=H2",
          { "CVN/USER_TRIGGER/Gr\xc3\xb6\xc3\x9f" "e \xe2\x99\xad|x" }, 1, "currentMessageId=G4\r\nlastReceived=H3" },
        { "marked line skipped, line feeds only",
          "xH1:LMV.USER_TRIGGER|a\nH2:BRD.USER_TRIGGER|\n", "",
          { "BRD/USER_TRIGGER/" }, 1, "currentMessageId=G0\r\nlastReceived=H2" },
        { "type without a dot counts but is not delivered",
          "H1:NODOT|a\r\n", "",
          {}, 1, "currentMessageId=G0\r\nlastReceived=H1" },
        { "line without a bar is never delivered",
          "H1:LMV.USER_TRIGGER\r\n", "",
          {}, 0, "currentMessageId=G0\r\nlastReceived=H0" },
        { "malformed lines are skipped and the rest delivered",
          "garbage\r\nH:LMV.X|no number\r\nHabc:LMV.X|x\r\n\r\nH2:LMV.OK|fine\r\n|\r\nH3:LMV.LAST|end",
          "lastReceived=H1",
          { "LMV/OK/fine", "LMV/LAST/end" }, 2, "currentMessageId=G0\r\nlastReceived=H3" },
        { "a line that is not UTF-8 is skipped",
          "H1:LMV.A|one\r\nH2:LMV.B|\xff\xfe\xc3\r\nH3:LMV.C|three\r\n", "",
          { "LMV/A/one", "LMV/C/three" }, 2, "currentMessageId=G0\r\nlastReceived=H3", true },
    };

    for (const auto& c : cases)
    {
        for (const auto encoding : allEncodings)
        {
            // Bytes that are not valid UTF-8 cannot be converted to UTF-16 and keep their meaning,
            // so this case runs in one encoding.
            if (c.utf8Only && encoding != Encoding::utf8)
                continue;
            SCOPED_TRACE (juce::String (c.name) + ", " + nameOf (encoding));
            // A new link and a deleted state file for each combination keep counters of the
            // previous round out of this one.
            auto link = makeComm();
            products.messages.clear();
            file ("guestCommState.txt").deleteFile();
            writeEncoded (file ("hostOutbox.txt"), c.hostOutbox, encoding);
            if (! c.guestState.empty())
                writeEncoded (file ("guestCommState.txt"), c.guestState, Encoding::utf8);

            EXPECT_EQ (link->processHostOutbox(), c.handled);
            EXPECT_EQ (products.messages, c.delivered);
            EXPECT_EQ (file ("guestCommState.txt").loadFileAsString(), c.guestStateAfter);

            // The outbox file still holds the same lines; only the stored mark keeps them from
            // being delivered again.
            EXPECT_EQ (link->processHostOutbox(), 0);
            EXPECT_EQ (products.messages.size(), c.delivered.size());
        }
    }
    EXPECT_EQ (server.connections(), 0);
}

TEST_F (Mailbox, AMessageWhoseReceivedMarkCannotBeWrittenWaitsForTheNextReading)
{
    auto link = makeComm();
    writeEncoded (file ("hostOutbox.txt"), "H1:LMV.USER_TRIGGER|a\r\n", Encoding::utf8);
    ASSERT_TRUE (blockWritesTo ("guestCommState.txt"));
    // The mark has to be on disk before a message is handed over. A failed write therefore delays
    // the message, whereas delivering first could deliver it twice.
    EXPECT_EQ (link->processHostOutbox(), 0);
    EXPECT_EQ (link->processHostOutbox(), 0);
    EXPECT_TRUE (products.messages.empty());

    ASSERT_TRUE (file ("guestCommState.txt").deleteRecursively());
    EXPECT_EQ (link->processHostOutbox(), 1);
    EXPECT_EQ (link->processHostOutbox(), 0);
    EXPECT_EQ (products.messages, std::vector<std::string> { "LMV/USER_TRIGGER/a" });
}

struct TrimCase
{
    const char* name;
    std::string hostState; // empty: no file
    juce::String kept;
};

TEST_F (Mailbox, GuestOutboxKeepsWhatTheCompanionHasNotHandled)
{
    // The cases agree on one rule: everything before the first numbered line above lastReceived
    // goes, and the rest stays, with or without a number. With G1 handled, "!note one" goes with
    // it while "!note two", after G2, stays. With G3 handled nothing is left, not even "no colon".
    // The blank line is dropped in every case.
    const std::string outbox = "G1:KLE.StoreScoreState|a\r\n!note one\r\nG2:KLE.StoreScoreState|b\r\n\r\n!note two\r\nG3:KLE.StoreScoreState|c\r\nno colon\r\n";
    const std::vector<TrimCase> cases {
        { "no companion state keeps every line", "",
          "G1:KLE.StoreScoreState|a\r\n!note one\r\nG2:KLE.StoreScoreState|b\r\n!note two\r\nG3:KLE.StoreScoreState|c\r\nno colon\r\n" },
        { "handled up to 2", "currentMessageId=H7\nlastReceived=G2",
          "G3:KLE.StoreScoreState|c\r\nno colon\r\n" },
        { "handled all", "currentMessageId=H7\nlastReceived=G3", "" },
        { "handled up to 1", "lastReceived=G1\n",
          "G2:KLE.StoreScoreState|b\r\n!note two\r\nG3:KLE.StoreScoreState|c\r\nno colon\r\n" },
    };

    auto link = makeComm();
    for (const auto& c : cases)
    {
        for (const auto encoding : { Encoding::utf8, Encoding::utf16le })
        {
            SCOPED_TRACE (juce::String (c.name) + ", " + nameOf (encoding));
            writeEncoded (file ("guestOutbox.txt"), outbox, Encoding::utf8);
            file ("hostCommState.txt").deleteFile();
            if (! c.hostState.empty())
                writeEncoded (file ("hostCommState.txt"), c.hostState, encoding);

            // Trimming the kit's own outbox is part of reading the host's, which is why this call
            // is made although the test writes no host outbox.
            link->processHostOutbox();
            EXPECT_EQ (file ("guestOutbox.txt").loadFileAsString(), c.kept);
        }
    }
}

TEST_F (Mailbox, PostedLinesAreNumberedAndEachAsksTheCompanionToRead)
{
    auto link = makeComm();
    auto tree = juce::ValueTree ("STATE");
    tree.setProperty ("group", "Strings", nullptr);
    ActionStoreScoreState store ("OV_Ostrel", tree);

    store.start();
    EXPECT_TRUE (store.sendThroughMailbox (*link));
    EXPECT_TRUE (link->postLine ("KLE.StoreScoreState|second"));

    EXPECT_EQ (file ("guestOutbox.txt").loadFileAsString(),
               "G1:KLE.StoreScoreState|OV_Ostrel|<?xml version=\"1.0\" encoding=\"UTF-8\"?><STATE group=\"Strings\"/>\r\n"
               "G2:KLE.StoreScoreState|second\r\n");
    // Two posts in a fresh folder take G1 and G2, and the state file keeps the last number used.
    // H0 means that nothing has been received yet.
    EXPECT_EQ (file ("guestCommState.txt").loadFileAsString(), "currentMessageId=G2\r\nlastReceived=H0");
    ASSERT_TRUE (runUntil ([&] { return server.requests().size() == 2; }));
    for (const auto& r : server.requests())
    {
        EXPECT_EQ (r.plugin, "KLE");
        EXPECT_EQ (r.method, "HandleGuestRequest");
        // The request carries no argument: it only asks the companion to read, and the content
        // travels in the file.
        EXPECT_TRUE (r.arg.isVoid());
    }
}

TEST_F (Mailbox, APostThatCannotBeWrittenIsReportedAndAsksNothingOfTheCompanion)
{
    auto link = makeComm();
    // The order matters for the number checked at the end: the state file is blocked first, then
    // the outbox.
    for (const char* blocked : { "guestCommState.txt", "guestOutbox.txt" })
    {
        SCOPED_TRACE (blocked);
        ASSERT_TRUE (blockWritesTo (blocked));
        EXPECT_FALSE (link->postLine ("KLE.StoreScoreState|lost"));
        ASSERT_TRUE (file (blocked).deleteRecursively());
    }
    pumpFor (100);
    EXPECT_TRUE (server.requests().empty());

    EXPECT_TRUE (link->postLine ("KLE.StoreScoreState|kept"));
    // The two failed posts used up one number. While the outbox was blocked the state file could
    // still be written, so G1 was spent and the kept line is G2. Readers must accept gaps in the
    // numbers.
    EXPECT_EQ (file ("guestOutbox.txt").loadFileAsString(), "G2:KLE.StoreScoreState|kept\r\n");
}

// `content` without a value means no file, while an empty string means an empty file. `read` is
// the expected return value and `version` the property afterwards.
struct VersionCase
{
    const char* name;
    std::optional<std::string> content;
    Encoding encoding;
    bool read;
    juce::var version;
};

TEST_F (Mailbox, HostVersionIsReadIntoTheApplicationState)
{
    const std::vector<VersionCase> cases {
        { "missing file", std::nullopt, Encoding::utf8, false, "unchanged" },
        { "empty file", std::string(), Encoding::utf8, false, "unchanged" },
        { "UTF-8", std::string ("2024\r\n"), Encoding::utf8, true, 2024 },
        { "UTF-16", std::string ("2025\r\n"), Encoding::utf16le, true, 2025 },
        { "not a number", std::string ("unknown"), Encoding::utf8, true, 0 },
    };

    auto link = makeComm();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A text that no reading produces, so a property left alone can be told from one set to 0,
        // as "unknown" does.
        state.tree.setProperty ("hostVersion", "unchanged", nullptr);
        file ("hostVersion.txt").deleteFile();
        if (c.content)
            writeEncoded (file ("hostVersion.txt"), *c.content, c.encoding);

        EXPECT_EQ (link->readHostVersion(), c.read);
        EXPECT_EQ (state.tree.getProperty ("hostVersion"), c.version);
    }
}

TEST_F (Mailbox, ShutdownSavesTheLinkStateWithoutConnecting)
{
    auto link = makeComm();
    EXPECT_TRUE (utils::getKitTempFolder().isDirectory());
    // An old file is put in place to show that shutdown replaces its content rather than adding to
    // it or keeping it.
    file ("Comm").replaceWithText ("from the previous run");

    link->shutdown();

    EXPECT_EQ (file ("Comm").loadFileAsString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<COMM_STATE/>\r\n");
    pumpFor (50);
    EXPECT_EQ (server.connections(), 0);
}

TEST_F (Mailbox, HostCheckFindsTheHostWhateverTheCaseOfItsName)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    EXPECT_FALSE (comm::Comm::isHostRunning());
    {
        // The process runs under the upper-case form of the name, so the check succeeds only if it
        // ignores case.
        FakeHost host (home.path(), platform::hostProcessName().toUpperCase());
        ASSERT_TRUE (host.isRunning());
        // Both the start and the end of a process may show up with a delay, so each is waited for
        // instead of being checked once.
        EXPECT_TRUE (runUntil ([] { return comm::Comm::isHostRunning(); }));
        host.end();
    }
    EXPECT_TRUE (runUntil ([] { return ! comm::Comm::isHostRunning(); }));
}

//==============================================================================
TEST (RequestObjects, StoreScoreStateIsOneLineOfXmlAfterTheKey)
{
    // The note holds a line break because the mailbox keeps one message per line: written raw, it
    // would cut the message in two. As "&#10;" it stays on the line and can be read back.
    juce::ValueTree withContent ("OTR_STATE");
    withContent.setProperty ("note", "two\nlines", nullptr);
    withContent.appendChild (juce::ValueTree ("GROUP").setProperty ("name", "Brass", nullptr), nullptr);

    const std::vector<std::pair<juce::ValueTree, juce::String>> cases {
        { juce::ValueTree ("STATE"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><STATE/>" },
        { withContent, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OTR_STATE note=\"two&#10;lines\"><GROUP name=\"Brass\"/></OTR_STATE>" },
    };
    for (const auto& [tree, xml] : cases)
    {
        ActionStoreScoreState action ("OV_Ostrel", tree);
        EXPECT_EQ (action.stateXml, xml);
        EXPECT_EQ (action.getMethodName(), "KLE.StoreScoreState");
        EXPECT_EQ (action.getPayloadText(), "OV_Ostrel|" + xml);
        // The same text serves both ways of sending: plain for a mailbox line, and under "dataStr"
        // as an object.
        EXPECT_EQ (action.getPayloadVar().getProperty ("dataStr", {}).toString(), "OV_Ostrel|" + xml);
    }
}

namespace
{
struct FetchRequest : WebSocketAction
{
    juce::String getMethodName() override { return "fetch"; }
};
} // namespace

TEST (RequestObjects, ArgumentsFromAnObjectAreACopy)
{
    // The source lives on the stack, so the action must not keep a counted reference to it;
    // releasing the last one would delete an object that was not allocated with new. The changes
    // made after the call show that the values were copied.
    juce::DynamicObject source;
    source.setProperty ("bar", 3);
    FetchRequest action;
    action.setArgsFromObject (source);
    source.setProperty ("bar", 4);
    source.setProperty ("extra", true);

    EXPECT_EQ ((int) action.args.getProperty ("bar", {}), 3);
    EXPECT_FALSE (action.args.hasProperty ("extra"));
    EXPECT_EQ ((int) source.getProperty ("bar"), 4);
}

TEST (RequestObjects, CommCarriesRequestsToTheCompanion)
{
    ScopedTempHome home;
    TestHostServer server;
    // The reply is true for "connectRequest" and false for any other method, so the value tells
    // which request it answers.
    server.setReplier ([] (const TestHostServer::Request& r) { return TestHostServer::replyText (r.msgId, r.method == "connectRequest"); });
    comm::Comm link (AppState(), nullptr, server.port());

    FetchRequest action;
    // An optional tells "no reply yet" from a reply of false, which is what the fetch gets.
    std::optional<juce::var> connected, fetched;
    action.setCallback ([&] (juce::var result) { fetched = result; });
    link.connectRequest ([&] (juce::var result) { connected = result; });
    link.invokePlugin ("OV_Brindle", action.getMethodName(), action.args, action.callback, true);

    ASSERT_TRUE (runUntil ([&] { return connected && fetched; }));
    EXPECT_TRUE ((bool) *connected);
    EXPECT_EQ (server.requestLabels(), (std::vector<juce::String> { "connectRequest", "fetch" }));
    // connectRequest takes no plug-in name and goes to "KLE", while invokePlugin goes to the one
    // it is given.
    EXPECT_EQ (server.requests()[0].plugin, "KLE");
    EXPECT_EQ (server.requests()[1].plugin, "OV_Brindle");
}
} // namespace ov::test
