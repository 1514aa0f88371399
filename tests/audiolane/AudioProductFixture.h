#pragma once

#include "LumivarHost.h"

#include "core/Kit.h"
#include "core/KitFolders.h"
#include "core/ProductMgr.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/model/Lumivar.h"

namespace ov::test
{
/** The whole kit and its main product, linked over a real socket to the stand-in, which holds
    the suite score saved as Song.sib in a temporary folder, so the product keeps its audio in a
    sidecar folder beside it. The product opens its editor at once and fetches the tempo curve
    with the score. */
class AudioProductFixture : public LumivarHost
{
protected:
    AudioProductFixture()
    {
        const auto state = utils::getKitTempFolder().getChildFile ("Lumivar").getChildFile ("lmv-state.xml");
        EXPECT_TRUE (state.getParentDirectory().createDirectory());
        EXPECT_TRUE (state.replaceWithText (R"(<LMV_STATE welcomeWizardFinished="1"><TEMPO_STATE show="showTempo"/></LMV_STATE>)"));
        openScoreJson (fixture ("suite.json")
                           .replace ("/scores/Suite.sib", scoreFile.getFullPathName())
                           .replaceFirstOccurrenceOf ("q=120", "q=90"));
        EXPECT_EQ (server.start (0), juce::String());
        kit = std::make_unique<Kit> (KitShellKind::desktopApp, server.port());
        product = dynamic_cast<lmv::Lumivar*> (kit->getProductMgr().getOrCreateProduct ("LMV"));
    }

    ~AudioProductFixture() override
    {
        kit.reset();
        server.stop();
        folder.deleteRecursively();
    }

    void openEditor()
    {
        product->retrieveAndOpenKeyEditor();
        ASSERT_TRUE (runUntil ([this] { return product->getKeyEditorWin() != nullptr; }));
    }

    /** The file the sidecar folder keeps a track's clips in. */
    juce::File sidecarTrackFile (const juce::String& trackId) const
    {
        return folder.getChildFile ("Song.ovan").getChildFile ("tracks").getChildFile (trackId + ".json");
    }

    juce::File folder = makeUniqueTempFolder ("audio-e2e");
    juce::File scoreFile = folder.getChildFile ("Song.sib");
    hostsim::ConnectServer server { host };
    std::unique_ptr<Kit> kit;
    lmv::Lumivar* product = nullptr;
};
} // namespace ov::test
