// The main product itself, in a kit whose host link reaches the stand-in running the product's
// own host plug-in: fetching, undoing, and a fetch that brings no score.
#include "LumivarHost.h"

#include "core/Kit.h"
#include "core/ProductMgr.h"
#include "hostlink/WebSocketAction.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/model/Lumivar.h"
#include "products/lmv/model/Score.h"

namespace
{
using ov::test::runUntil;

struct InsertNote final : WebSocketAction
{
    juce::String getMethodName() override { return "commandNoteInsert"; }
};

class LumivarProduct : public ov::test::LumivarHost
{
protected:
    LumivarProduct()
    {
        EXPECT_EQ (server.start (0), juce::String());
        openScoreFixture ("suite.json");
        kit = std::make_unique<Kit> (KitShellKind::audioPlugin, server.port());
        product = dynamic_cast<lmv::Lumivar*> (kit->getProductMgr().getOrCreateProduct ("LMV"));
        EXPECT_NE (product, nullptr);
    }

    ~LumivarProduct() override
    {
        kit.reset();
        server.stop();
    }

    /** Fetches the selected passage into the product's score; false when no frame was read. */
    bool fetch()
    {
        auto done = std::make_shared<bool> (false);
        product->retrieveScore ([done] { *done = true; });
        return runUntil ([done] { return *done; });
    }

    /** Sends a host request as the product does and waits for its reply. */
    juce::var send (WebSocketAction&& action, const juce::var& args)
    {
        auto reply = std::make_shared<std::optional<juce::var>>();
        action.setArgs (args);
        action.setCallback ([reply] (juce::var r) { *reply = r; });
        product->sendAction (action, false);
        EXPECT_TRUE (runUntil ([reply] { return reply->has_value(); })) << action.getMethodName();
        return reply->value_or (juce::var());
    }

    juce::String scoreXml() const { return product->getScore()->getTree().toXmlString(); }

    hostsim::ConnectServer server { host };
    std::unique_ptr<Kit> kit;
    lmv::Lumivar* product = nullptr;
};

TEST_F (LumivarProduct, UndoAfterANoteEditGivesTheTreeAFreshFetchGives)
{
    ASSERT_TRUE (fetch());
    const auto original = scoreXml();

    send (InsertNote(), ov::test::json (R"({"dataStr": "1,1,768,60,90,512"})"));
    ASSERT_TRUE (fetch());
    const auto edited = scoreXml();
    ASSERT_NE (edited, original) << "the edit did not reach the kit's tree";

    product->sendUndo();
    ASSERT_TRUE (runUntil ([&] { return scoreXml() != edited; })) << "the undo reply changed nothing";
    const auto undone = scoreXml();
    ASSERT_TRUE (fetch());
    EXPECT_EQ (undone, scoreXml());
    EXPECT_EQ (undone, original);
}

TEST_F (LumivarProduct, AFetchWithoutAScoreFrameLeavesTheEditorClosedAndTheModelAsItWas)
{
    ASSERT_TRUE (fetch());
    const auto before = scoreXml();

    // The same music with nothing selected: the host tells the user and sends no frame.
    const auto suite = fixture ("suite.json");
    const auto selection = suite.fromFirstOccurrenceOf ("\"selection\":", true, false).upToFirstOccurrenceOf ("},", true, false);
    ASSERT_TRUE (selection.isNotEmpty());
    openScoreJson (suite.replace (selection + "\n", ""));

    const auto boxesBefore = host.messageBoxes().size();
    product->retrieveAndOpenKeyEditor();
    ASSERT_TRUE (runUntil ([&] { return host.messageBoxes().size() > boxesBefore; })) << "the host was not asked";
    ASSERT_TRUE (runUntil ([&] { return ! product->isScoreRequestPending(); })) << "the reply did not reach the product";
    EXPECT_EQ (product->getKeyEditorWin(), nullptr);
    EXPECT_EQ (scoreXml(), before);
}
} // namespace
