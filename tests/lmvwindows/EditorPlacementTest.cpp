// Where the main editor opens, as the X server shows it: wholly on the screen, whether it opens at
// the pointer or at the place saved with the score, which travels to other, smaller screens.
#include "ProductUnderKit.h"
#include "ServerWindows.h"
#include "TestSupport.h"

#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/state/ScoreIds.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct Opening
{
    const char* what;
    std::optional<juce::Point<int>> pointer; // from the screen's bottom-right corner
    juce::String savedState;                  // as the window saves it: "x y width height"
};

juce::String savedAt (juce::Point<int> at) { return juce::String (at.x) + " " + juce::String (at.y) + " 640 400"; }

TEST (KeyEditorPlacement, TheEditorOpensWhollyOnTheScreenFromThePointerAtItsCornerOrASavedPlaceOffIt)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    const ov::test::ServerWindows server;
    ASSERT_TRUE (server.isOpen());
    const auto screen = server.screenArea();
    const auto corner = screen.getBottomRight();
    const Opening openings[] = {
        { "fresh score, pointer near the bottom-right corner", juce::Point<int> (70, 80), {} },
        { "fresh score, pointer 6 px above the bottom", juce::Point<int> (900, 6), {} },
        { "saved near the corner of this screen", {}, savedAt (corner - juce::Point<int> (70, 80)) },
        { "saved on a larger screen", {}, savedAt (corner + juce::Point<int> (600, 400)) },
        { "saved left of and above the screen", {}, savedAt ({ -500, -300 }) },
        { "saved state damaged, pointer mid-screen", juce::Point<int> (900, 600), "not a place" },
    };
    for (const auto& opening : openings)
    {
        SCOPED_TRACE (opening.what);
        ov::test::ScopedTempHome home;
        ov::test::ProductUnderKit kit;
        auto& product = kit.create();
        if (opening.savedState.isNotEmpty())
            lmv::ScoreMetaData (product.getScore()->getMetaData()).getKeyEditorState().getTree().setProperty (lmv::sid::windowState, opening.savedState, nullptr);
        // Another test moving the pointer meanwhile can only hide the fault, never fake one.
        if (opening.pointer)
            juce::Desktop::setMousePosition (corner - *opening.pointer);

        product.openKeyEditor();
        auto* editor = product.getKeyEditorWin();
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (server.waitUntilSettled (*editor)) << editor->getScreenBounds().toString();
        const auto shown = server.geometryOf (*editor);
        EXPECT_TRUE (screen.contains (shown)) << "the server shows the editor at " << shown.toString() << " on a screen of "
                                              << screen.toString();
        EXPECT_EQ (shown.getHeight(), 400) << "kept whole, not cut";
        EXPECT_EQ (shown.getWidth(), 640);
        if (opening.what == openings[0].what)
        {
            ov::test::pumpFor (200); // painted, for the picture only
            ov::test::writeSnapshot (server.capture (screen), "editor-from-the-corner.png");
        }
        product.closeKeyEditor();
    }
}
} // namespace
