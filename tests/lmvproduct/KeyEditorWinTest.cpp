// The key-editor window over a fetched score: what it shows and how it asks to be closed.
#include "products/lmv/editor/shell/KeyEditorWin.h"

#include "FakeLumivar.h"
#include "TestSupport.h"

#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/model/TrackStyleSvc.h"

#include <gtest/gtest.h>

namespace
{
// Reads a stored score frame into the product's score, builds the key-editor window on it and
// records the messages the window sends. The label text is compared with the score's own staff
// summary, and the recorded kinds show what pressing the close button asks for.
struct CloseRequests : legacy::AppMsgListener
{
    void onAppMsg (const legacy::AppMsg& message) override { kinds.push_back (message.kind); }
    std::vector<int> kinds;
};

TEST (KeyEditorWin, ShowsTheFetchedScoreAndAsksTheProductToCloseIt)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    ov::test::ScopedTempHome home;
    ov::test::FakeLumivar product (home.path().getChildFile ("prefs.xml"));
    const auto frame = juce::JSON::parse (juce::File (OV_SOURCE_DIR "/tests/lmvplugin/scores/suite-frame.json").loadFileAsString());
    lmv::ScoreReader reader (product.score);
    ASSERT_TRUE (reader.read (frame, lmv::ScoreReader::fullRead)) << reader.getLastError();

    // The window's context is given this object's address, so it is declared first and destroyed
    // after the window.
    lmv::TrackStyleSvc styles;
    lmv::KeyEditorWin window (product, lmv::KeyEditorContext (product.score, &styles));
    CloseRequests requests;
    window.addListener (&requests);
    window.setBounds (0, 0, 600, 400);
    window.setVisible (true);
    const auto shown = dynamic_cast<juce::Label*> (window.getContentComponent())->getText();
    EXPECT_TRUE (shown.startsWith (product.score.getStaffNamesSummary())) << shown;
    EXPECT_TRUE (shown.contains (" bars")) << shown;
    ov::test::writeSnapshot (window.createComponentSnapshot (window.getLocalBounds()), "key-editor-window.png");

    window.closeButtonPressed();
    // Comparing the whole list checks the number as well as the kind: one press sends one request,
    // and nothing else was sent since the listener was added.
    EXPECT_EQ (requests.kinds, std::vector<int> { lmv::KeyEditorWin::closeRequestKind });
    EXPECT_TRUE (window.isVisible()); // only the product deletes it
}
} // namespace
