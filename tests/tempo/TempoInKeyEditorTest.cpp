// The tempo tab and tray inside the key editor: the tab opens the tray, which asks for the tempo
// curve and shows the loading cover while it comes.
#include "TempoFixture.h"

#include "products/lmv/editor/shell/KeyEditor.h"
#include "products/lmv/model/TrackStyleSvc.h"

namespace
{
using ov::test::mouseOn;

TEST (TempoInKeyEditor, TheTabOpensTheTrayWhichAsksForTheCurve)
{
    ov::test::RecordingSender sender;
    ov::test::TempoProduct product { sender };
    ov::test::addBars (product.score, 4);
    lmv::TrackStyleSvc styles;
    lmv::KeyEditor editor (lmv::KeyEditorContext (product.score, &styles), product.transport, product);
    editor.setSize (800, 540);
    auto& tray = editor.getTempoTray();
    EXPECT_FALSE (tray.isVisible());
    EXPECT_EQ (editor.getTempoTab().getBounds(), juce::Rectangle<int> (0, 50, 100, 20));

    auto& tab = editor.getTempoTab();
    tab.mouseDown (mouseOn (tab, { 10.0f, 10.0f }));
    EXPECT_TRUE (tray.isVisible());
    EXPECT_EQ (tray.getBounds(), juce::Rectangle<int> (0, 70, 780, 200));
    EXPECT_EQ (product.tempoCurveRequests, 1);

    editor.setTempoCurveLoading (true);
    EXPECT_TRUE (tray.isLoading());
    editor.setTempoCurveLoading (false);
    EXPECT_FALSE (tray.isLoading());

    product.tempoState().getTree().setProperty (lmv::sid::togglePosition, "B", nullptr);
    EXPECT_EQ (tray.getHeight(), 450);

    tab.mouseDown (mouseOn (tab, { 10.0f, 10.0f }));
    EXPECT_FALSE (tray.isVisible());
    EXPECT_EQ (product.tempoCurveRequests, 1);
}
} // namespace
