// Opening the key editor when the host's answer to the score request cannot become a score: the
// user is told why, once, and the editor stays closed. A scripted server plays the host, as only
// it can send a reply above the host link's cap.
#include "TestHostServer.h"
#include "tests/support/TestSupport.h"

#include "core/Kit.h"
#include "core/ProductMgr.h"
#include "hostlink/WireProtocol.h"
#include "products/lmv/model/Lumivar.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace
{
using ov::test::TestHostServer;

/** The score request's reply text for a message id; nothing leaves the request unanswered. */
using ScoreReply = std::function<std::optional<std::string> (int msgId)>;

class ScoreOpenFailure : public ::testing::Test
{
protected:
    ScoreOpenFailure()
    {
        gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& message)
        {
            shown.add (message);
            return 0;
        });
    }

    ~ScoreOpenFailure() override
    {
        kit.reset();
        ov::test::pumpFor (20);
        gfx::setDialogAnswerer ({});
    }

    /** Starts the kit against a host answering the score request with the reply, and asks the
        product to open the editor as its menu entry does. */
    lmv::Lumivar& openWith (ScoreReply scoreReply)
    {
        server.setReplier ([scoreReply] (const TestHostServer::Request& r) -> std::optional<std::string>
        {
            if (r.method == "retrieveScore")
                return scoreReply (r.msgId);
            return TestHostServer::replyText (r.msgId, juce::var());
        });
        kit = std::make_unique<Kit> (KitShellKind::audioPlugin, server.port());
        auto* product = dynamic_cast<lmv::Lumivar*> (kit->getProductMgr().getOrCreateProduct ("LMV"));
        EXPECT_NE (product, nullptr);
        product->retrieveAndOpenKeyEditor();
        return *product;
    }

    ov::test::ScopedTempHome home;
    TestHostServer server;
    std::unique_ptr<Kit> kit;
    juce::StringArray shown;
};

TEST_F (ScoreOpenFailure, TheUserIsToldWhyTheEditorStaysClosed)
{
    struct Case
    {
        const char* name;
        ScoreReply reply;
        juce::String message;
    };
    std::vector<Case> cases {
        { "host refusal", [] (int id) { return TestHostServer::replyText (id, juce::JSON::parse (R"({"error": "No score is open."})")); },
          "The key editor did not open.\n\nNo score is open." },
        { "reply that is no score", [] (int id) { return TestHostServer::replyText (id, juce::JSON::parse (R"({"title": "x"})")); },
          "The key editor did not open.\n\nThe score could not be read: the host's reply is neither a score nor a hit-point "
          "list; the score is unchanged." },
        { "host silent past the wait", [] (int) { return std::optional<std::string>(); },
          "The key editor did not open.\n\nSibelius did not send the score within 30 seconds." },
        // Only the frame's header comes, announcing a payload above the cap: the link refuses it
        // there. Building and sending the payload itself took longer than the editor's wait on a
        // loaded machine, and the user was told the host had not answered.
        { "reply above the link's cap", [this] (int)
          {
              server.sendFrameHeaderToLatest (comm::wire::maxMessageBytes + 1);
              return std::optional<std::string>();
          },
          "The key editor did not open.\n\nThe reply from Sibelius is larger than the 256 MB the kit accepts." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        shown.clear();
        auto& product = openWith (c.reply);

        ASSERT_TRUE (ov::test::runUntil ([&] { return ! shown.isEmpty(); }, lmv::Lumivar::replyTimeoutMs * 2));
        ov::test::pumpFor (200); // no second box follows
        EXPECT_EQ (shown.joinIntoString ("\n---\n"), c.message);
        EXPECT_EQ (product.getKeyEditorWin(), nullptr);
        EXPECT_FALSE (product.isScoreRequestPending());
        kit.reset();
    }
}
} // namespace
