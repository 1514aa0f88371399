// The two real programs: the host stand-in's menu entry opens the panel in the running kit, and a
// script typed into the kit's window and applied with Return lays out the stand-in's score.
#include "ForeignWindow.h"
#include "ProductKitHost.h"
#include "WsTestClient.h"

#include "hostlink/WebSocketManager.h"
#include "products/plm/PlmGadget.h"

namespace
{
struct NoSender final : plm::IPlmActionSender
{
    juce::String applyLayoutScript (const juce::String&) override { return {}; }
};

class PelmarKitProcess : public ov::test::ProductKitHost
{
protected:
    /** A 30-bar score laid out as 12a4 - 22a3 - 30a3 with no breaks of its own. */
    juce::File writeScore() const
    {
        juce::StringArray bars;
        for (int i = 0; i < 30; ++i)
            bars.add ("1024");
        const auto file = home.path().getChildFile ("Thirty.sib");
        file.replaceWithText (R"({"format": "hostsim-score", "version": 1, "fileName": )" + juce::JSON::toString (file.getFullPathName())
                              + R"(, "bars": [)" + bars.joinIntoString (", ")
                              + R"(], "staves": [{"fullName": "Piano", "shortName": "Pno.", "instrument": 1, "clef": "clef.treble", "objects": []}],)"
                                R"( "layout": {"explicit": true, "pages": [[1, 4, 7, 10], [13, 16, 20], [23, 26, 29]]}})");
        return file;
    }

    /** The stand-in's explicit breaks as "bar:type", in bar order, read over a control connection. */
    juce::String breaks()
    {
        ov::test::WsTestClient client;
        if (client.connect (hostPort))
            return "no connection to the stand-in";
        const auto dump = client.request (ov::test::jsonObject ({ { "message", "hostsimControl" }, { "command", "dumpScore" } }))["result"];
        juce::StringArray found;
        if (const auto* formats = dump["barFormats"].getArray())
            for (const auto& f : *formats)
                if ((int) f["break"] != 0)
                    found.add (f["bar"].toString() + ":" + f["break"].toString());
        return found.joinIntoString (" ");
    }
};
} // namespace

TEST_F (PelmarKitProcess, AScriptTypedIntoTheKitsPanelLaysOutTheHostsScore)
{
    // The kit reaches the host on its fixed port only (the test area takes turns for it).
    startHostAndKit ("PLM", writeScore(), {}, comm::WebSocketManager::hostPort);
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Pelmar 2025.8").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product PLM (first open)")) << kit->output() << host->output();
    EXPECT_EQ (breaks(), "") << "the score starts with no breaks of its own";

    // Where the editor lies in the kit's panel, from the same panel made here.
    NoSender sender;
    plm::PlmGadget layout (juce::ValueTree ("STATE"), sender);
    std::optional<ov::test::ForeignWindow> panel;
    ASSERT_TRUE (ov::test::runUntil ([&]
    {
        panel = ov::test::ForeignWindow::find (kit->processId(), { layout.getWidth(), layout.getHeight() });
        return panel.has_value();
    })) << "the kit shows no panel of " << layout.getWidth() << " x " << layout.getHeight() << "\n" << kit->output();

    // Another test's window may take the focus between the click and the keys: then try again.
    const juce::String expected = "1:2 2:2 3:2 4:4 5:1 6:2 7:1 8:4";
    for (int attempt = 0; attempt < 3 && breaks() != expected; ++attempt)
    {
        panel->click (layout.getEditor().getBounds().getCentre());
        panel->press (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        panel->type ("4a4 - 8a2");
        panel->press (juce::KeyPress (juce::KeyPress::returnKey));
        ov::test::runUntil ([&] { return breaks() == expected; }, 10000);
    }
    EXPECT_EQ (breaks(), expected) << kit->output();
}
