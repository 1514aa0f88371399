// A picture of the tracks area for people to look at: two staff rows, one with its velocity lane,
// and an audio row, with the key editor's own lanes.
#include "TracksFixture.h"

namespace
{
TEST (TracksSnapshot, TwoStaffRowsAndAnAudioHeader)
{
    ov::test::TracksFixture f;
    auto flute = f.addStaff (1);
    flute.getTree().setProperty (lmv::sid::name, "Flute", nullptr);
    auto cello = f.addStaff (2);
    cello.getTree().setProperty (lmv::sid::name, "Violoncello", nullptr);
    cello.setSolo (true);
    flute.setMuteMode (lmv::MuteMode::muted);
    for (int i = 0; i < 8; ++i)
    {
        flute.addNote (1 + i / 4, (i % 4) * 256, 72 + i, 256, 1);
        cello.addNote (1 + i / 2, (i % 2) * 512, 48 - i, 512, 1);
    }
    f.addAudio ("Voice");
    cello.getMetaData().setProperty (lmv::sid::showLane, "Velocity", nullptr);
    auto& area = f.build (900, 420, lmv::makeKeyEditorTrackViews());
    area.centerAllRollPortsVertically();
    ov::test::pumpFor (50);

    const auto image = area.createComponentSnapshot (area.getLocalBounds());
    ov::test::writeSnapshot (image, "tracks_area.png");
    // The audio row's header is painted in the audio track colour, the staff rows' in theirs.
    const auto& rows = area.getLayout().rows;
    ASSERT_EQ (rows.size(), 3u);
    EXPECT_EQ (image.getPixelAt (2, rows[2].scrolledY + 60), juce::Colour (0xffadd8e6));
    EXPECT_NE (image.getPixelAt (2, rows[0].scrolledY + 60), juce::Colour (0xffadd8e6));
    auto* celloLane = area.getLanesArea().getLaneRefs()[1].getComponent();
    ASSERT_NE (celloLane->getVelocityLane(), nullptr);
    EXPECT_TRUE (celloLane->getVelocityLane()->isVisible());
    EXPECT_TRUE (celloLane->getAudioLane() != nullptr && ! celloLane->getAudioLane()->isVisible());
    auto* audioLane = area.getLanesArea().getLaneRefs()[2].getComponent();
    EXPECT_TRUE (audioLane->getAudioLane()->isVisible());
}
} // namespace
