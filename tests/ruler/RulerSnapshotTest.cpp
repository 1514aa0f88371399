// The ruler over a score read from a host frame, drawn with the viewport's play and hit-point lines.
#include "RulerFixture.h"

#include "TestSupport.h"

#include "products/lmv/editor/shell/EditorViewportController.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
TEST (RulerSnapshot, ActiveRegionLabelsAndPlayLine)
{
    ov::test::RulerLumivar product;
    const auto frame = juce::JSON::parse (juce::File (OV_SOURCE_DIR "/tests/lmvplugin/scores/suite-frame.json").loadFileAsString());
    lmv::ScoreReader reader (product.score);
    ASSERT_TRUE (reader.read (frame, lmv::ScoreReader::fullRead)) << reader.getLastError();
    juce::ValueTree hp (lmv::sid::HITPOINT);
    hp.setProperty (lmv::sid::id, 1, nullptr).setProperty (lmv::sid::barId, 3, nullptr).setProperty (lmv::sid::pos, 256, nullptr);
    product.score.getHitPointList().add (hp.setProperty (lmv::sid::label, "Cue B: a rather long label", nullptr));

    juce::ValueTree camera (lmv::sid::CAMERA_STATE);
    camera.setProperty (lmv::sid::zoomX, 0.25f, nullptr);
    product.transport.setPlayFromPoser ({ 2, 0 });
    product.transport.setPlayLinePoser ({ 2, 640 });
    lmv::viewport::EditorViewportController controller (product.transport, { product.score, camera, juce::ValueTree (lmv::sid::SNAP_SETTINGS) }, product);
    controller.setSize (1100, 120);

    juce::Image image (juce::Image::ARGB, 1100, 120, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff3a3a3a));
        g.drawImageAt (controller.createComponentSnapshot (controller.getLocalBounds()), 0, 0);
    }
    const auto file = ov::test::writeSnapshot (image, "ruler.png");
    EXPECT_TRUE (file.existsAsFile());

    // Bar 2 starts at 256 px: the region strip is there, and the play line (bar 2, 640) at 416 px.
    EXPECT_EQ (image.getPixelAt (300, 25), juce::Colour (0xffc7d6f2));
    EXPECT_EQ (image.getPixelAt (417, 80), juce::Colour (0xff17c714));
    // The hit point of bar 1, pos 512 has its label at 128 px and its line below the ruler.
    const auto label = image.getPixelAt (222, 38);
    EXPECT_TRUE (label.getRed() > 0xc0 && label.getGreen() > 0xb0 && label.getBlue() < 0x50) << label.toDisplayString (true);
    EXPECT_EQ (image.getPixelAt (128, 80), juce::Colour (0xff000000));
}
} // namespace
