// The kit's real host link against the stand-in's Connect server, with the companion answering.
#include "KleHost.h"

#include "core/IProductMessageHandler.h"
#include "hostlink/Comm.h"
#include "hostsim/connect/ConnectServer.h"

#include <optional>

namespace
{
// Comm takes a handler for messages coming from the host. These tests look only at replies and at
// the score, so such messages are dropped.
struct NoProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override {}
};

class CompanionLink : public ov::test::KleHost
{
protected:
    // The link is made in the body because it needs the port, which is asked for once the server
    // has started. An empty string from start means success.
    CompanionLink()
    {
        EXPECT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
    }

    ~CompanionLink() override
    {
        // Takes things down in the reverse order of their making: the link goes first, while the
        // server it talks to and the handler it points to still exist.
        link->shutdown();
        link.reset();
        server.stop();
    }

    /** Sends the request and waits for its callback; empty when none came. */
    std::optional<juce::var> request (const juce::String& plugin, const juce::String& method, const juce::var& arg)
    {
        std::optional<juce::var> result;
        // An empty optional means that no callback came, whereas a void value inside it means that
        // the host answered with nothing. The tests depend on this difference.
        link->invokePlugin (plugin, method, arg, [&result] (juce::var v) { result = v; }, false);
        ov::test::runUntil ([&result] { return result.has_value(); });
        return result;
    }

    hostsim::ConnectServer server { host };
    NoProducts products;
    std::unique_ptr<comm::Comm> link;
};

juce::var tagged (const juce::String& tag)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("tag", tag);
    // The raw pointer turns into a juce::var here, which takes over the reference-counted object.
    return object;
}
} // namespace

TEST_F (CompanionLink, RequestsReachTheProductPluginAndComeBackByTheirId)
{
    const auto first = request ("OV_Brindle", "fetch", tagged ("x"));
    const auto second = request ("OV_Brindle", "fetch", tagged ("y"));
    ASSERT_TRUE (first.has_value() && second.has_value());
    EXPECT_EQ ((*first)["got"].toString(), "x");
    EXPECT_EQ ((*second)["got"].toString(), "y");

    // A routine that returns nothing must still be answered, or its caller would wait in vain.
    const auto nothing = request ("OV_Brindle", "Nothing", {});
    ASSERT_TRUE (nothing.has_value());
    EXPECT_TRUE (nothing->isVoid());
}

TEST_F (CompanionLink, ConnectRequestAnswersTrue)
{
    std::optional<juce::var> answer;
    link->connectRequest ([&answer] (juce::var v) { answer = v; });
    ASSERT_TRUE (ov::test::runUntil ([&answer] { return answer.has_value(); }));
    EXPECT_TRUE ((bool) *answer);
}

// A refused call is answered with a void value, just like a routine without a result, so the
// caller is not left waiting.
TEST_F (CompanionLink, PluginsOutsideTheKitAreNeverCalled)
{
    struct Case { const char* plugin; const char* method; };
    for (const auto& c : { Case { "Helper", "Secret" }, Case { "utils", "Pos" }, Case { "OV_Brindle", "NoSuchRoutine" },
                           Case { "OV_Unknown", "fetch" } })
    {
        const auto reply = request (c.plugin, c.method, {});
        ASSERT_TRUE (reply.has_value()) << c.plugin << "." << c.method;
        EXPECT_TRUE (reply->isVoid()) << c.plugin << "." << c.method;
    }
    // Void replies alone would not prove that nothing ran, so the host's traces must be empty too.
    EXPECT_TRUE (host.traces().isEmpty());
}

TEST_F (CompanionLink, StateStoredThroughTheGuestOutboxReadsBack)
{
    // A product whose plug-in keeps no working score: its state goes into the score in front.
    openScoreWith ("Composed in 2026");
    const juce::String state = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><STATE group=\"Strings\"/>";
    link->postLine ("KLE.StoreScoreState|Brindle|" + state);
    // The line is handled some time after it is posted. The end tag closes the section, so its
    // arrival marks the point at which the text can be compared.
    ASSERT_TRUE (ov::test::runUntil ([this] { return otherInformation().contains ("[Brindle:END]"); }));
    EXPECT_EQ (otherInformation(), "Composed in 2026\n\n[Brindle:BEGIN]\n" + state + "\n[Brindle:END]");

    const auto read = call ("Probe", "State", { "Brindle" });
    ASSERT_TRUE (read.ok()) << read.message;
    EXPECT_EQ (read.value.toString(), state);

    // A second store replaces the section in place; the kit drops the lines the companion handled.
    link->postLine ("KLE.StoreScoreState|Brindle|<STATE/>");
    // Waits for the new content, because the end tag is already there from the first store.
    ASSERT_TRUE (ov::test::runUntil ([this] { return otherInformation().contains ("<STATE/>"); }));
    EXPECT_EQ (otherInformation(), "Composed in 2026\n\n[Brindle:BEGIN]\n<STATE/>\n[Brindle:END]");
    link->postLine ("KLE.StoreScoreState|Other|1");
    ASSERT_TRUE (ov::test::runUntil ([this] { return otherInformation().contains ("[Other:END]"); }));
    // By the time the line for Other has been carried out, both Brindle lines are behind it and
    // must have left the outbox.
    EXPECT_FALSE (link->readGuestOutbox().contains ("Brindle"));
}
