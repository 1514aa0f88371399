// Chord diagrams on a machine with neither the host's music font nor a face that stands in for
// it: a child of this test program that sees only Open Sans writes names with sharps and flats.
#include "OnlyOpenSans.h"
#include "TestSupport.h"

#include "products/fnc/ChordTextPath.h"
#include "products/fnc/SvgDiagramWriter.h"

#include <gtest/gtest.h>

namespace
{
const char* const snapshotName = "fnc_svg_without_music_fonts.svg";

/** In the child: what went wrong, or nothing when the names drew their signs. */
juce::String writeNamesWithoutMusicFonts()
{
    for (const auto* family : { "Opus Std", "Noto Music", "DejaVu Sans" })
        if (juce::Font::findAllTypefaceNames().contains (family))
            return juce::String (family) + " is still visible";
    const float letter = fnc::chordTextToPath ("B", 20.0f).getBounds().getWidth();
    const float withFlat = fnc::chordTextToPath ("Bb", 20.0f).getBounds().getWidth();
    const float sharp = fnc::chordTextToPath ("F#", 20.0f).getBounds().getWidth() - fnc::chordTextToPath ("F", 20.0f).getBounds().getWidth();
    fnc::FncFingering fingering;
    fingering.setChordName ("F#m7b5/Bb");
    fingering.setBassNote ({ "Bb", 2 });
    const auto svg = fnc::SvgDiagramWriter().writeDiagram (fingering, 1);
    if (withFlat < letter + 3.0f || sharp < 3.0f || ! svg.contains ("<path d=\"M "))
        return "signs missing: B " + juce::String (letter) + ", Bb " + juce::String (withFlat) + ", the sharp " + juce::String (sharp);
    ov::test::snapshotFolder().getChildFile (snapshotName).replaceWithText (svg);
    return {};
}
} // namespace

TEST (FncWithoutMusicFonts, ChordNamesKeepTheirSharpsAndFlats)
{
    ov::test::expectInChildWithOnlyOpenSans (writeNamesWithoutMusicFonts);
    if (IsSkipped() || HasFailure())
        return;

    // The child's diagram, drawn for people to look at.
    const auto svg = ov::test::snapshotFolder().getChildFile (snapshotName);
    juce::ChildProcess render;
    ASSERT_TRUE (render.start (juce::StringArray { "rsvg-convert", "--zoom", "3", "--background-color", "white", "-o",
                                                   svg.withFileExtension ("png").getFullPathName(), svg.getFullPathName() }));
    render.readAllProcessOutput();
    EXPECT_EQ (render.getExitCode(), 0u);
}
