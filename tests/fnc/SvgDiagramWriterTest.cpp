// The SVG text of a diagram, byte for byte: what the host imports as a graphic. Every document
// must also parse as XML and render; the renderings are left as PNG files to look at.
#include "TestSupport.h"

#include "products/fnc/ChordTextPath.h"
#include "products/fnc/SvgDiagramWriter.h"
#include "products/fnc/SvgNumber.h"

#include <gtest/gtest.h>

using fnc::FncFingering;

namespace
{
const char* const emptyDiagram =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240.00\" height=\"100.00\" viewBox=\"0 0 240.00 100.00\">\n"
    "<defs><style>.a{fill:none;stroke:#000;stroke-width:1.00;}</style></defs>\n"
    "<g transform=\"rotate(90, 120.00, 120.00)\">\n"
    "<rect x=\"0\" y=\"0\" width=\"100.00\" height=\"240.00\" fill=\"none\" stroke=\"none\"/>\n"
    "<g transform=\"translate(60.00,14.00)\"><path d=\"\" fill=\"black\" stroke=\"none\"/></g>"
    "\n\t<line class=\"a\" x1=\"30.00\" y1=\"30.00\" x2=\"30.00\" y2=\"230.00\"/>"
    "\n\t<line class=\"a\" x1=\"50.00\" y1=\"30.00\" x2=\"50.00\" y2=\"230.00\"/>"
    "\n\t<line class=\"a\" x1=\"70.00\" y1=\"30.00\" x2=\"70.00\" y2=\"230.00\"/>"
    "\n\t<line class=\"a\" x1=\"90.00\" y1=\"30.00\" x2=\"90.00\" y2=\"230.00\"/>"
    "\n\t<line stroke='#9C9C9C' stroke-width='5.00' x1=\"28.00\" y1=\"27.50\" x2=\"92.00\" y2=\"27.50\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"50.00\" x2=\"90.00\" y2=\"50.00\"/>"
    "\n\t<line stroke='black' stroke-width='3.00' class=\"a\" x1=\"30.00\" y1=\"70.00\" x2=\"90.00\" y2=\"70.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"90.00\" x2=\"90.00\" y2=\"90.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"110.00\" x2=\"90.00\" y2=\"110.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"130.00\" x2=\"90.00\" y2=\"130.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"150.00\" x2=\"90.00\" y2=\"150.00\"/>"
    "\n\t<line stroke='black' stroke-width='3.00' class=\"a\" x1=\"30.00\" y1=\"170.00\" x2=\"90.00\" y2=\"170.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"190.00\" x2=\"90.00\" y2=\"190.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"210.00\" x2=\"90.00\" y2=\"210.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"230.00\" x2=\"90.00\" y2=\"230.00\"/>"
    "\n"
    "</g></svg>";

/** What follows the grid: the string marks and the spots. */
juce::String afterGrid (const juce::String& svg)
{
    // The cut needs the last match, because the string lines end at y2 230.00 too and only the
    // final fret line closes the grid. It also takes the newline after the grid, so a bare grid
    // gives an empty string. JUCE returns the text uncut when a marker is not found, which makes
    // the comparison fail instead of passing on nothing.
    return svg.fromLastOccurrenceOf ("y2=\"230.00\"/>\n", false, false).upToLastOccurrenceOf ("</g></svg>", false, false);
}

// An empty result means the tool ran and exited with 0. Any other result carries the reason, so
// comparing with an empty string prints the tool's own messages on failure.
juce::String runTool (const juce::StringArray& command)
{
    juce::ChildProcess tool;
    if (! tool.start (command))
        return "could not start " + command[0];
    // Reading comes before the exit code: it lasts until the tool has closed its output, and the
    // exit code of a process that is still running says nothing.
    const auto output = tool.readAllProcessOutput();
    return tool.getExitCode() == 0 ? juce::String() : output + " (exit " + juce::String (tool.getExitCode()) + ")";
}

/** Parses the document with xmllint and renders it with rsvg-convert into a PNG to look at. */
void expectValidAndRendered (const juce::String& svg, const juce::String& name)
{
    const auto folder = ov::test::makeUniqueTempFolder ("fnc-svg");
    const auto file = folder.getChildFile (name + ".svg");
    // The null line ending keeps each newline as written; JUCE's default would turn them into CR
    // LF. A failed ASSERT leaves only this helper, so the calling test carries on with its next
    // case.
    ASSERT_TRUE (file.replaceWithText (svg, false, false, nullptr));
    EXPECT_EQ (runTool ({ "xmllint", "--noout", file.getFullPathName() }), juce::String()) << name;
    // The PNG goes to the snapshot folder, not the temporary one, so it survives the deletion
    // below. Zoom 3 makes the 240 by 100 canvas 720 by 300 pixels.
    const auto png = ov::test::snapshotFolder().getChildFile ("fnc_svg_" + name + ".png");
    EXPECT_EQ (runTool ({ "rsvg-convert", "--zoom", "3", "--background-color", "white", "-o", png.getFullPathName(), file.getFullPathName() }),
               juce::String())
        << name;
    EXPECT_TRUE (png.existsAsFile()) << name;
    folder.deleteRecursively();
}

/** The dark pixels a rendering shows outside the canvas, the view widened by 40 units all round. */
int inkOutsideCanvas (const juce::String& svg)
{
    const auto folder = ov::test::makeUniqueTempFolder ("fnc-ink");
    const auto file = folder.getChildFile ("wide.svg"), png = folder.getChildFile ("wide.png");
    // Only the opening svg tag is exchanged, so the drawing keeps its coordinates while the window
    // onto it grows. With 320 by 180 units shown on as many pixels, one unit is one pixel, and the
    // canvas origin moves to pixel (40, 40).
    const auto opening = svg.upToFirstOccurrenceOf (">", true, false);
    file.replaceWithText (svg.replace (opening, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"180\" viewBox=\"-40 -40 320 180\">"));
    const auto failed = runTool ({ "rsvg-convert", "--background-color", "white", "-o", png.getFullPathName(), file.getFullPathName() });
    // The image is loaded before its folder goes.
    const auto image = juce::ImageFileFormat::loadFrom (png);
    folder.deleteRecursively();
    // A tool or image failure gives -1, which satisfies neither the callers' test for 0 nor their
    // test for more than 0, so a missing renderer cannot pass as an empty margin.
    if (failed.isNotEmpty() || ! image.isValid())
        return -1;
    // The canvas in pixels of the widened picture: x 40 to 279 and y 40 to 139. Outside it the
    // background is white, brightness 1, and the 0.9 limit ignores the faintest edge smoothing.
    // Ink more than 40 units away from the canvas is not in the picture and is not counted.
    const juce::Rectangle<int> canvas (40, 40, 240, 100);
    int outside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! canvas.contains (x, y) && image.getPixelAt (x, y).getBrightness() < 0.9f)
                ++outside;
    return outside;
}

// Lets a table row or a call argument describe a fingering by its setters alone, starting from a
// default one.
FncFingering fingeringWith (const std::function<void (FncFingering&)>& make)
{
    FncFingering f;
    make (f);
    return f;
}
} // namespace

TEST (FncSvgDiagram, AnEmptyFingeringIsTheBareGrid)
{
    const auto svg = fnc::SvgDiagramWriter().writeDiagram ({}, 1);
    EXPECT_EQ (svg, juce::String (emptyDiagram));
    // The second argument has no influence on the text here: 0, 2 and 7 give the same bytes as 1.
    for (int size : { 0, 2, 7 })
        EXPECT_EQ (fnc::SvgDiagramWriter().writeDiagram ({}, size), svg) << size;
    expectValidAndRendered (svg, "empty");
}

TEST (FncSvgDiagram, MarksAndSpotsFollowTheGrid)
{
    using M = FncFingering::StringMode;
    // These tails complete a text element after its x and y. Finger numbers are white at size 12
    // on the black spot; string marks are black at size 7.20.
    const char* fingerText = "' font-weight='bold' font-size='12.00' fill='white' text-anchor='middle' dominant-baseline='middle'>";
    const char* markText = "' font-weight='bold' font-size='7.20' fill='#000' text-anchor='middle' dominant-baseline='middle'>";
    struct Case
    {
        const char* name;
        std::function<void (FncFingering&)> make;
        juce::String expected;
    };
    // String s stands at x 110 - 20s and fret f at y 30 + 20f, so string 2 at fret 2 is (70, 70),
    // with its finger number 4.20 lower. Fret 12 gives y 270, which the rotation turns into x -30,
    // left of the canvas. String 5 would be x 10 but is held at 30, the column of string 4. Marks
    // follow one another without a break, while each spot starts with a newline and a tab.
    const Case cases[] = {
        { "open string 1", [] (FncFingering& f) { f.setStringMode (1, M::Open); },
          juce::String ("<text x='90.00' y='23.28") + markText + "O</text>" },
        { "marks go string 1 to 4, a none mark writes nothing",
          [] (FncFingering& f)
          {
              f.setStringMode (4, M::Muted);
              f.setStringMode (2, M::Open);
          },
          juce::String ("<text x='70.00' y='23.28") + markText + "O</text><text x='30.00' y='23.28" + markText + "X</text>" },
        { "string 2 fret 2 finger 1", [] (FncFingering& f) { f.setSpot (2, 2, 1); },
          juce::String ("\n\t<circle cx='70.00' cy='70.00' r='8.00'/><text x='70.00' y='74.20") + fingerText + "1</text>" },
        { "fret 12 is drawn outside the canvas", [] (FncFingering& f) { f.setSpot (1, 12, std::nullopt); },
          "\n\t<circle cx='90.00' cy='270.00' r='8.00'/>" },
        { "string 5 is drawn in the leftmost column", [] (FncFingering& f) { f.setSpot (5, 1, 4); },
          juce::String ("\n\t<circle cx='30.00' cy='50.00' r='8.00'/><text x='30.00' y='54.20") + fingerText + "4</text>" },
        { "fret 0 sits on the nut", [] (FncFingering& f) { f.setSpot (3, 0, std::nullopt); },
          "\n\t<circle cx='50.00' cy='30.00' r='8.00'/>" },
    };
    for (const auto& c : cases)
    {
        const auto svg = fnc::SvgDiagramWriter().writeDiagram (fingeringWith (c.make), 1);
        EXPECT_EQ (afterGrid (svg), c.expected) << c.name;
        // The case name becomes part of a file name, so blanks and commas turn into underscores.
        expectValidAndRendered (svg, juce::String (c.name).replaceCharacters (" ,", "__"));
    }

    // Spots read from JSON keep their duplicates, their order and any finger.
    const auto twice = FncFingering::fromJson (R"({"stringModes": [], "spots": [{"fretNumber": 3, "stringNumber": 4, "fingerNumber": 5}, )"
                                               R"({"fretNumber": 3, "stringNumber": 4}]})");
    // Both spots land on (30, 90). The first keeps finger 5, and the second, having no finger,
    // writes a circle without text.
    EXPECT_EQ (afterGrid (fnc::SvgDiagramWriter().writeDiagram (twice, 1)),
               juce::String ("\n\t<circle cx='30.00' cy='90.00' r='8.00'/><text x='30.00' y='94.20") + fingerText
                   + "5</text>\n\t<circle cx='30.00' cy='90.00' r='8.00'/>");
}

TEST (FncSvgDiagram, NumbersHaveTwoDecimalsCorrectlyRounded)
{
    // 0.125 and 0.375 are exact in binary and lie halfway between two results, so they go to the
    // even last digit: 0.12 and 0.38. A tiny negative keeps its sign as -0.00, and 1.0e7 is
    // written out without an exponent.
    const std::pair<double, const char*> cases[] = { { 240.0, "240.00" }, { 23.28f, "23.28" }, { 74.2f, "74.20" }, { -0.0001, "-0.00" },
                                                     { 0.125, "0.12" },    { 0.375, "0.38" },   { -11.1655, "-11.17" }, { 1.0e7, "10000000.00" } };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (fnc::svgNumber (value), text) << value;
    // With no decimals the point is left out too, and the tie at 2.5 again goes to the even digit.
    EXPECT_EQ (fnc::svgNumber (2.5, 0), "2");
}

TEST (FncSvgDiagram, ChordNamesAndBassNotesMatchTheirGoldens)
{
    const auto goldens = juce::File (OV_SOURCE_DIR "/tests/fnc/goldens");
    struct Case
    {
        const char* file;
        const char* json;
    };
    const Case cases[] = {
        { "am-over-e.svg", R"({"chordName": "Am/E", "bassNote": {"text": "E", "fretNumber": 2}, "stringModes": [{"stringNumber": 1, "stringMode": "Open"}], )"
                           R"("spots": [{"fretNumber": 2, "stringNumber": 2, "fingerNumber": 1}, {"fretNumber": 3, "stringNumber": 3, "fingerNumber": 3}]})" },
        { "f-sharp-7-flat-9.svg", R"({"chordName": "F#7b9", "bassNote": {"text": "Gb", "fretNumber": 6}, "stringModes": [{"stringNumber": 4, "stringMode": "Muted"}], )"
                                  R"("spots": [{"fretNumber": 4, "stringNumber": 3, "fingerNumber": 2}, {"fretNumber": 1, "stringNumber": 1}]})" },
        // Shrunk and moved into the canvas: a raised flat, and a name and a label too long for it.
        { "b-flat.svg", R"({"chordName": "Bb", "bassNote": {"text": "Bb", "fretNumber": 1}, "stringModes": [], "spots": []})" },
        { "too-long.svg", R"({"chordName": "C#m7b5/G#add9", "bassNote": {"text": "Ebb", "fretNumber": 10}, "stringModes": [], "spots": []})" },
    };
    for (const auto& c : cases)
    {
        const auto svg = fnc::SvgDiagramWriter().writeDiagram (FncFingering::fromJson (c.json), 1);
        const auto golden = goldens.getChildFile (c.file);
        // In update mode the golden is rewritten before it is read, so the comparison below passes
        // and the changed file has to be judged by eye. The null line ending keeps the golden
        // identical to the writer's text.
        if (juce::SystemStats::getEnvironmentVariable ("OV_UPDATE_GOLDENS", {}) == "1")
            golden.replaceWithText (svg, false, false, nullptr);
        EXPECT_EQ (svg, golden.loadFileAsString()) << c.file << " (OV_UPDATE_GOLDENS=1 rewrites it)";
        // An editor that adds a final newline to a golden breaks the comparison above.
        EXPECT_FALSE (svg.endsWithChar ('\n'));
        expectValidAndRendered (svg, golden.getFileNameWithoutExtension());
    }
}

TEST (FncSvgDiagram, EverythingWrittenLiesInsideTheCanvas)
{
    // The worst cases: raised sharps and flats, names and bass labels too long for their place,
    // a bass label at the last fret and beyond it. Their renderings stay for people to look at.
    struct Case
    {
        const char* name;
        juce::String chord;
        FncFingering::BassNote bass;
    };
    // The last row is far beyond real input: a name of 75 characters, and a bass label of D
    // followed by 39 flats at fret 40, where the grid has ten fret lines.
    const Case cases[] = {
        { "b-flat", "Bb", { "Bb", 1 } },
        { "f-sharp", "F#", { "F#", 10 } },
        { "sharps-and-flats", "C#m7b5/G#", { "Ebb", 4 } },
        { "long-quality", "Cmaj7#11b9#5", { "C#/G#", 7 } },
        { "longest", juce::String::repeatedString ("Abmaj7#11b13/C#", 5), { juce::String ("Db").paddedRight ('b', 40), 40 } },
    };
    for (const auto& c : cases)
    {
        const auto svg = fnc::SvgDiagramWriter().writeDiagram (fingeringWith ([&c] (FncFingering& f)
        {
            f.setChordName (c.chord);
            f.setBassNote (c.bass);
            f.setSpot (4, 1, 1);
        }), 1);
        EXPECT_EQ (inkOutsideCanvas (svg), 0) << c.name;
        // The prefix keeps these pictures apart from the goldens' renderings, which also include a
        // "b-flat".
        expectValidAndRendered (svg, juce::String ("inside_") + c.name);
    }
    // The check sees what does stick out: a spot past the last fret is drawn where it says.
    EXPECT_GT (inkOutsideCanvas (fnc::SvgDiagramWriter().writeDiagram (fingeringWith ([] (FncFingering& f) { f.setSpot (1, 12, std::nullopt); }), 1)), 0);
}

TEST (FncSvgDiagram, ChordNamesRaiseOnlyTheQuality)
{
    // The root (letter, accidentals, a minor "m") and everything from the slash on stand on the
    // baseline at full size; the quality is raised and smaller.
    const auto height = [] (const juce::String& text) { return fnc::chordTextToPath (text, 20.0f).getBounds(); };
    EXPECT_TRUE (fnc::chordTextToPath ({}, 20.0f).isEmpty());
    // The lambda returns the whole bounding box, not just a height, so bottom, top and width can
    // all be read from it. Y grows downwards: an equal bottom means the same baseline, and a
    // smaller y means the text reaches higher.
    const auto am = height ("Am"), am7 = height ("Am7"), amE = height ("Am/E");
    EXPECT_NEAR (am.getBottom(), amE.getBottom(), 0.5f) << "the slash and bass stand on the baseline";
    EXPECT_NEAR (am.getBottom(), am7.getBottom(), 0.5f) << "the raised 7 stays above the baseline";
    const auto raised = height ("A7").getY(), plain = height ("A").getY();
    EXPECT_LT (raised, plain) << "the quality reaches higher than the root";
    EXPECT_GT (height ("Cmaj7").getWidth(), 0.0f);
}
