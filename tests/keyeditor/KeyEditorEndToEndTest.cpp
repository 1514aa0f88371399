// The main product's key editor end to end: the real product, its host link and its plug-in in the
// stand-in on the demo score. The window opens on the passage, Space plays and the play line
// follows, Ctrl+Z reaches the plug-in, and closing stores the metadata and the product's state.
#include "LumivarHost.h"
#include "PeerMouse.h"
#include "ServerWindows.h"
#include "WindowManager.h"

#include "core/IActionSender.h"
#include "core/KitFolders.h"
#include "core/ProductMgr.h"
#include "hostlink/Comm.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/model/Lumivar.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/Transport.h"
#include "ui/Dialogs.h"

namespace
{
/** The kit core's sending, over the real host link, remembering each method sent. */
struct LinkActionSender final : IActionSender
{
    explicit LinkActionSender (comm::Comm*& linkToUse) : link (linkToUse) {}
    void send (const juce::String& productName, WebSocketAction& action, bool limited) override
    {
        methods.add (action.getMethodName());
        link->invokePlugin ("OV_" + productName, action.getMethodName(), action.args, action.callback, limited);
    }
    void sendLimited (const juce::String& productName, WebSocketAction& action) override { send (productName, action, true); }
    void connectRequest (std::function<void (juce::var)> callback) override { link->connectRequest (std::move (callback)); }

    comm::Comm*& link;
    juce::StringArray methods;
};

class KeyEditorEndToEnd : public ov::test::LumivarHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        openScoreJson (juce::File (OV_SOURCE_DIR "/hostsim/demo/demo-score.json").loadFileAsString());
        ASSERT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
        linkPointer = link.get();
        products.setComm (link.get());
        // The welcome wizard was finished on an earlier run.
        ASSERT_TRUE (stateFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (stateFile().replaceWithText ("<LMV_STATE welcomeWizardFinished=\"1\"/>"));
        product = dynamic_cast<lmv::Lumivar*> (products.getOrCreateProduct ("LMV"));
        ASSERT_NE (product, nullptr);
    }

    void TearDown() override
    {
        products.clear();
        if (link != nullptr)
            link->shutdown();
        link.reset();
        server.stop();
    }

    static juce::File stateFile() { return utils::getKitTempFolder().getChildFile ("Lumivar").getChildFile ("lmv-state.xml"); }

    bool sent (const juce::String& method) const { return sender.methods.contains (method); }

    /** The product's section of the score's information text, where the host plug-in stores it. */
    static juce::var storedSection (const juce::var& dump)
    {
        return juce::JSON::parse (dump["otherInformation"].toString().fromFirstOccurrenceOf ("[Lumivar:BEGIN]", false, false)
                                      .upToFirstOccurrenceOf ("[Lumivar:END]", false, false));
    }

    juce::String scoreNow() { return juce::JSON::toString (host.dumpScore()); }

    /** The user presses the editor's undo or redo button; a refusal changes nothing in the score
        and shows its reason in the host. */
    void pressRefused (lmv::UndoRedoButton& button, const juce::String& said)
    {
        const auto before = scoreNow();
        const auto shown = host.messageBoxes().size();
        ov::test::clickThroughPeer (button);
        ASSERT_TRUE (ov::test::runUntil ([&] { return host.messageBoxes().size() > shown; })) << "no reason shown";
        EXPECT_EQ (host.messageBoxes()[shown].text, said);
        EXPECT_EQ (scoreNow(), before);
    }

    /** Another tool's edit: its plug-in writes a note on the second staff, not through the editor. */
    void anotherToolEdits()
    {
        ASSERT_TRUE (host.callMethod ("OV_Lumivar", "commandNoteInsert", juce::Array<juce::var> { ov::test::json (R"({"dataStr": "2,3,0,60,90,256"})") }).ok());
    }

    hostsim::ConnectServer server { host };
    comm::Comm* linkPointer = nullptr;
    LinkActionSender sender { linkPointer };
    ProductMgr products { &sender };
    std::unique_ptr<comm::Comm> link;
    lmv::Lumivar* product = nullptr;
};

TEST_F (KeyEditorEndToEnd, OpensOnTheDemoScorePlaysUndoesAndStoresOnClose)
{
    products.deliverHostMessage (product, "USER_TRIGGER", "");
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getKeyEditorWin() != nullptr; })) << sender.methods.joinIntoString (",");
    auto& window = *product->getKeyEditorWin();
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (product->getScore()->getStaffNamesSummary().startsWith ("Flute")) << product->getScore()->getStaffNamesSummary();
    EXPECT_EQ (window.getName(), "Lumivar Studio");
    // At its first size the toolbar shows its last element, the tempo, whole.
    auto& tempo = window.getHub().getKeyEditor()->getMainToolbar().getTransportBar().getTempoDisplay();
    EXPECT_TRUE (window.getLocalBounds().contains (window.getLocalArea (&tempo, tempo.getLocalBounds())))
        << window.getLocalArea (&tempo, tempo.getLocalBounds()).toString() << " in " << window.getLocalBounds().toString();
    ov::test::pumpFor (200);
    ov::test::writeSnapshot (window.createComponentSnapshot (window.getLocalBounds()), "key-editor-first-size.png");
    window.setBounds (40, 40, 1000, 640);
    // A zoom and a scroll of the user's, which closing must store.
    auto camera = lmv::ScoreMetaData (product->getScore()->getMetaData()).getKeyEditorState().getCameraState().getTree();
    camera.setProperty (lmv::sid::zoomX, 0.3125, nullptr);
    camera.setProperty (lmv::sid::scrollX, 512.0, nullptr);
    ov::test::pumpFor (200);
    ov::test::writeSnapshot (window.createComponentSnapshot (window.getLocalBounds()), "key-editor-demo-score.png");

    // Space plays; the host's simulated positions move the kit's play line and the bar display.
    auto& transport = product->getTransport();
    window.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey));
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.isPlaying(); }));
    host.advancePlayback (2500);
    const auto line = host.playbackLine();
    ASSERT_TRUE (ov::test::runUntil ([&] { return transport.getPlayLinePoser() == lmv::Poser (line.first, line.second); }))
        << "kit " << transport.getPlayLinePoser().toString() << ", host " << line.first << "," << line.second;
    auto* editor = window.getHub().getKeyEditor();
    EXPECT_EQ (editor->getMainToolbar().getTransportBar().getPoserDisplay().getBar(), line.first);
    EXPECT_TRUE (editor->getMainToolbar().getTransportBar().getPlayButton().isShownPlaying());
    window.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey));
    EXPECT_TRUE (ov::test::runUntil ([this] { return ! host.isPlaying(); }));

    // Ctrl+Z reaches the plug-in, which has no step of the editor's to take back and says so.
    window.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (sent ("undo")) << sender.methods.joinIntoString (",");
    EXPECT_TRUE (ov::test::runUntil ([this] { return ! host.messageBoxes().empty(); }));
    EXPECT_EQ (host.messageBoxes().back().text, "There is nothing of the editor's to undo.");
    EXPECT_FALSE (host.commandLog().contains ("undo")) << "the host ran " << host.commandLog().joinIntoString (",");

    // Closing through the window's own button: the product stores, saves and deletes the window.
    stateFile().deleteFile();
    const auto before = juce::JSON::toString (host.dumpScore());
    window.getHub().getCloseButton().triggerClick();
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getKeyEditorWin() == nullptr; }));
    EXPECT_TRUE (sent ("storeScoreMetadata") && sent ("storeAllStavesMetaData")) << sender.methods.joinIntoString (",");
    EXPECT_TRUE (stateFile().existsAsFile());
    EXPECT_TRUE (ov::test::runUntil ([&] { return juce::JSON::toString (host.dumpScore()) != before; }))
        << "the metadata did not reach the score";
    const auto stored = storedSection (host.dumpScore())["keyEditor"];
    // The window manager's frame, which the framework adds, varies with the display.
    EXPECT_EQ (stored["windowState"].toString().upToFirstOccurrenceOf (" frame", false, false), "40 40 1000 640") << juce::JSON::toString (stored);
    EXPECT_EQ ((double) stored["camera"]["zoomX"], 0.3125) << juce::JSON::toString (stored);
    EXPECT_EQ ((double) stored["camera"]["scrollX"], 512.0) << juce::JSON::toString (stored);
}

TEST_F (KeyEditorEndToEnd, UndoAndRedoTakeBackOnlyTheEditorsOwnLastStep)
{
    const juce::String undoOther = "Nothing was undone: Sibelius's undo took back another change than the editor's, so it was put back again.";
    products.deliverHostMessage (product, "USER_TRIGGER", "");
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getKeyEditorWin() != nullptr; }));
    auto& hub = product->getKeyEditorWin()->getHub();
    const auto original = scoreNow();

    // The editor's own note, sent over the kit's link as its roll sends it.
    linkPointer->invokePlugin ("OV_Lumivar", "commandNoteInsert", ov::test::json (R"({"dataStr": "1,1,768,60,90,512"})"), [] (juce::var) {}, false);
    ASSERT_TRUE (ov::test::runUntil ([&] { return scoreNow() != original; }));
    const auto edited = scoreNow();

    anotherToolEdits();
    pressRefused (hub.getUndoButton(), undoOther);

    // The other tool's edit taken back in the host: the editor's is the last again and is undone.
    ASSERT_TRUE (host.runCommand ("undo"));
    ASSERT_EQ (scoreNow(), edited);
    ov::test::clickThroughPeer (hub.getUndoButton());
    EXPECT_TRUE (ov::test::runUntil ([&] { return scoreNow() == original; })) << "the editor's note is still there";

    // A user's edit after the undo, outside the editor's bars, ended the host's redo list.
    anotherToolEdits();
    pressRefused (hub.getRedoButton(), "Nothing was redone: Sibelius has nothing left to redo, since the score was changed after the "
                                       "editor's last undo.");
}

/** The editor opened from the host's menu while a question of the kit waits, as the X server
    stacks them: the question stays above it, whether a window manager runs from the start, is
    started while the question waits, or none runs. */
class KeyEditorUnderAQuestion : public KeyEditorEndToEnd
{
protected:
    enum class ManagerStarts { never, first, whileTheQuestionWaits };

    void opensUnderTheQuestion (ManagerStarts start, const juce::String& shot)
    {
        ASSERT_TRUE (windows.isOpen());
        if (start != ManagerStarts::never && ! ov::test::WindowManager::isInstalled())
            GTEST_SKIP() << ov::test::WindowManager::whyNot();
        if (start == ManagerStarts::first)
            ASSERT_TRUE (manager.start());
        gfx::confirm ("Exit without applying the changes?", [] {});
        juce::AlertWindow* question = nullptr;
        ASSERT_TRUE (ov::test::runUntil ([&] { return (question = openQuestion()) != nullptr && question->isVisible(); }));
        ASSERT_TRUE (windows.waitUntilSettled (*question)) << manager.describe();
        if (start == ManagerStarts::whileTheQuestionWaits)
            ASSERT_TRUE (manager.start());

        products.deliverHostMessage (product, "USER_TRIGGER", "");
        ASSERT_TRUE (ov::test::runUntil ([this] { return product->getKeyEditorWin() != nullptr; })) << sender.methods.joinIntoString (",");
        auto& editor = *product->getKeyEditorWin();
        ASSERT_TRUE (ov::test::runUntil ([&] { return windows.isViewable (editor); }));
        EXPECT_TRUE (ov::test::runUntil ([&] { return windows.stackingIndexOf (*question) > windows.stackingIndexOf (editor); }))
            << "the editor covers the question";
        EXPECT_TRUE (windows.isViewable (*question));
        ov::test::pumpFor (300); // painted, for the picture only
        ov::test::writeSnapshot (windows.capture (windows.screenArea()), shot);
        question->exitModalState (0);
    }

    const ov::test::ServerWindows windows;
    ov::test::WindowManager manager;

    static juce::AlertWindow* openQuestion()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
                return box;
        return nullptr;
    }
};

TEST_F (KeyEditorUnderAQuestion, WithoutAWindowManager)
{
    opensUnderTheQuestion (ManagerStarts::never, "editor-under-question.png");
}

TEST_F (KeyEditorUnderAQuestion, WithOneStartedFirst)
{
    opensUnderTheQuestion (ManagerStarts::first, "editor-under-question-openbox-first.png");
}

TEST_F (KeyEditorUnderAQuestion, WithOneStartedWhileTheQuestionWaits)
{
    opensUnderTheQuestion (ManagerStarts::whileTheQuestionWaits, "editor-under-question-openbox-late.png");
}
} // namespace
