/*
 * Saves a fixture score through plug-in calls, then has outside programs read the files back, so
 * the host's writers are not judged by the host's own readers. Each table row first edits the
 * score's JSON, since the score must be changed before it is opened, then runs the save and
 * compares what pdfinfo, pdftotext, soxi and sox report. A tool that cannot start yields empty
 * output, so the comparisons fail rather than pass unnoticed. Compressed audio is not decoded: its
 * placeholder text is read directly.
 */
#include "ScoreFilesHost.h"

#include "hostsim/score/ScoreFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ov::test::ScoreFilesHost;

/** Runs an outside tool with an argument list and returns its output as bytes (standard output
    only, unless asked for both streams). */
juce::MemoryBlock exportedToolOutput (const juce::StringArray& args, int streams = juce::ChildProcess::wantStdOut)
{
    juce::ChildProcess tool;
    juce::MemoryBlock out;
    // Empty output stands for a tool that could not be started; callers see it as a failed
    // comparison.
    if (! tool.start (args, streams))
        return out;
    char buffer[65536];
    // Reads until the tool closes its output, before waiting for it to end: a tool blocked on a
    // full pipe would never finish.
    for (;;)
    {
        const int n = tool.readProcessOutput (buffer, sizeof (buffer));
        if (n <= 0)
            break;
        out.append (buffer, static_cast<size_t> (n));
    }
    tool.waitForProcessToFinish (30000);
    return out;
}

// Trimming drops the line end the tools print after a value, which would otherwise break the
// equality checks.
juce::String exportedToolText (const juce::StringArray& args, int streams = juce::ChildProcess::wantStdOut)
{
    return exportedToolOutput (args, streams).toString().trim();
}

/** The value after "Key:" in pdfinfo's output. */
juce::String pdfInfoField (const juce::String& info, const juce::String& key)
{
    // The colon is part of the match, so "Pages" cannot match the "Page size" line. Only the first
    // colon splits, so a title holding a colon stays whole.
    for (auto& line : juce::StringArray::fromLines (info))
        if (line.startsWith (key + ":"))
            return line.fromFirstOccurrenceOf (":", false, false).trim();
    return {};
}

struct ExportedPdfCase
{
    const char* name;
    // UTF-8 bytes, converted explicitly in the test.
    const char* title;
    int barsPerSystem, systemsPerPage;
};

// GoogleTest finds this by overload and prints the row's name instead of the struct's bytes.
void PrintTo (const ExportedPdfCase& c, std::ostream* os) { *os << c.name; }

class ExportedPdf : public testing::TestWithParam<ExportedPdfCase>
{
};

// The expected page count and bar ranges come from the host's own layout model, so a row gives
// only the layout settings and no page numbers.
TEST_P (ExportedPdf, HasOnePagePerLayoutPageNamingTitleAndBars)
{
    const auto& c = GetParam();
    // A juce::String made from a plain char pointer expects ASCII, so the UTF-8 has to be named as
    // such.
    const juce::String title (juce::CharPointer_UTF8 (c.title));
    ScoreFilesHost h;
    auto json = ScoreFilesHost::fixtureJson ("layout/layout.json");
    json.getDynamicObject()->setProperty ("title", title);
    // The var shares this object by reference, so setting properties here changes json itself and
    // nothing has to be put back.
    auto* layout = json["layout"].getDynamicObject();
    layout->setProperty ("barsPerSystem", c.barsPerSystem);
    layout->setProperty ("systemsPerPage", c.systemsPerPage);
    h.openFull (json);
    ASSERT_TRUE (h.openError.isEmpty()) << h.openError;

    auto r = h.run ("return Sibelius.ActiveScore.SaveAs('$DIR/score.pdf', 'PDF');");
    ASSERT_TRUE (r.ok()) << r.message;
    // ok() says only that the run returned; the value is the save's own answer, and both must
    // hold.
    ASSERT_TRUE (static_cast<bool> (r.value));

    hostsim::SimScore model;
    juce::String error;
    // Reads the layout back from the score as the host holds it after the save, with the row's
    // settings applied.
    ASSERT_TRUE (hostsim::ScoreFile::read (h.host.dumpScore(), model, error)) << error;
    // One entry a page, each listing the first bar of every system on it.
    const auto pages = model.systemStarts();
    const auto pdf = h.folder.getChildFile ("score.pdf").getFullPathName();
    // pdfinfo repairs a damaged cross-reference table, but says so on its error stream.
    const auto info = exportedToolText ({ "pdfinfo", pdf }, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    EXPECT_FALSE (info.containsIgnoreCase ("error")) << info;
    EXPECT_EQ (pdfInfoField (info, "Pages"), juce::String (static_cast<int> (pages.size()))) << info;
    EXPECT_EQ (pdfInfoField (info, "Title"), title) << info;

    // The final "-" sends the text to standard output. pdftotext ends each page with a form feed,
    // which the split below relies on.
    const auto text = exportedToolText ({ "pdftotext", "-layout", pdf, "-" });
    const auto pageTexts = juce::StringArray::fromTokens (text, "\f", "");
    // Only a lower bound, because the exact page count was already compared through pdfinfo.
    ASSERT_GE (pageTexts.size(), static_cast<int> (pages.size()));
    for (size_t p = 0; p < pages.size(); ++p)
    {
        const int first = pages[p].front();
        // A page ends one bar before the next page's first: if page 2 starts at bar 13, page 1
        // must say "bars 1-12". The last page runs to the end of the score.
        const int last = p + 1 < pages.size() ? pages[p + 1].front() - 1 : model.barCount();
        const auto expected = "Page " + juce::String (static_cast<int> (p) + 1) + ": bars " + juce::String (first) + "-" + juce::String (last);
        EXPECT_TRUE (pageTexts[static_cast<int> (p)].contains (expected)) << pageTexts[static_cast<int> (p)];
    }
    // The page text is WinAnsi: Latin-1 titles come through whole.
    if (! title.containsChar (0x266a))
    {
        // The title with U+266A is therefore checked only through pdfinfo's Title field above.
        EXPECT_TRUE (pageTexts[0].contains (title)) << pageTexts[0];
    }
}

// Brackets and backslashes are special inside PDF literal strings, so two titles carry them to
// test the escaping. "OnePage" fits exactly: 3 systems of 10 bars hold the fixture's 30 bars.
INSTANTIATE_TEST_SUITE_P (Table, ExportedPdf, testing::Values (
    ExportedPdfCase { "DefaultLayout", "Layout", 4, 3 },
    ExportedPdfCase { "OneSystemAPage", "Suite (No. 1) \\ D\xc3\xa9j\xc3\xa0 vu", 4, 1 },
    ExportedPdfCase { "OnePage", "Layout", 10, 3 },
    ExportedPdfCase { "TitleBeyondLatin1", "Song \xe2\x99\xaa (Part) \\ \xc3\x89t\xc3\xa9", 5, 2 }),
    [] (const auto& info) { return std::string (info.param.name); });

// The ids and the selection go into the save; type, rate, bits and seconds are what the finished
// file must show.
struct ExportedAudioCase
{
    const char* name;
    const char* os;
    const char* depthId;
    const char* rateId;
    std::vector<int> staves; // empty: nothing selected
    // Both ends are included, and they are used only when staves is not empty.
    int firstBar, lastBar;
    int tempo;               // quarters a minute from bar 1; 0: the default
    // Serves as the file's extension and as the type soxi must report.
    const char* type;
    int rate, bits;
    // Bars times four quarters times the quarter's length: two bars at tempo 120 are 8 quarters of
    // half a second, so 4 seconds.
    double seconds;
};

void PrintTo (const ExportedAudioCase& c, std::ostream* os) { *os << c.name; }

class ExportedAudio : public testing::TestWithParam<ExportedAudioCase>
{
};

/** The level of one frequency in mono samples (Goertzel), as the amplitude of a sine. */
double exportedToneLevel (const float* samples, size_t count, double rate, double hz)
{
    // The filter's feedback factor, fixed by the frequency's phase step per sample.
    const double k = 2.0 * std::cos (juce::MathConstants<double>::twoPi * hz / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const double s0 = samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    // A sine of amplitude A gives a magnitude of A * count / 2, hence the scaling. Rounding can
    // push a tiny power below zero, which max keeps away from the square root. The count must not
    // be zero.
    return 2.0 * std::sqrt (std::max (0.0, power)) / static_cast<double> (count);
}

TEST_P (ExportedAudio, FileHoldsWhatTheIdsAskForAndTheSelectedStavesTonesOnly)
{
    const auto& c = GetParam();
    ScoreFilesHost h (c.os);
    auto json = ScoreFilesHost::fixtureJson ("layout/layout.json");
    if (c.tempo > 0)
        json["system"].getArray()->add (ScoreFilesHost::tempoMark (c.tempo));
    // Without staves the JSON gets no selection, and the whole score is expected in the file.
    if (! c.staves.empty())
    {
        auto* sel = new juce::DynamicObject();
        juce::Array<juce::var> staves;
        for (auto n : c.staves)
            staves.add (n);
        sel->setProperty ("staves", staves);
        sel->setProperty ("firstBar", c.firstBar);
        sel->setProperty ("lastBar", c.lastBar);
        // The var takes a counted reference to the object, so it is not deleted by hand.
        json.getDynamicObject()->setProperty ("selection", juce::var (sel));
    }
    h.openFull (json);
    ASSERT_TRUE (h.openError.isEmpty()) << h.openError;

    const auto file = h.folder.getChildFile (juce::String ("stem.") + c.type);
    auto r = h.run ("return Sibelius.ActiveScore.SaveAsAudio('" + file.getFullPathName() + "', false, true, '" + c.depthId + "', '"
                    + c.rateId + "');");
    ASSERT_TRUE (r.ok()) << r.message;
    ASSERT_TRUE (static_cast<bool> (r.value));

    const auto path = file.getFullPathName();
    EXPECT_EQ (exportedToolText ({ "soxi", "-t", path }), c.type);
    EXPECT_EQ (exportedToolText ({ "soxi", "-r", path }), juce::String (c.rate));
    EXPECT_EQ (exportedToolText ({ "soxi", "-b", path }), juce::String (c.bits));
    EXPECT_EQ (exportedToolText ({ "soxi", "-c", path }), "2");
    // A millisecond's tolerance, about 44 samples at 44100 Hz.
    EXPECT_NEAR (exportedToolText ({ "soxi", "-D", path }).getDoubleValue(), c.seconds, 0.001);

    // Decoded by sox, not by the stand-in: one channel of floats.
    const auto raw = exportedToolOutput ({ "sox", path, "-t", "f32", "-c", "1", "-" });
    // At most two seconds are measured, which every row's length exceeds. In that window each tone
    // completes whole cycles (200 Hz makes 400), so one staff's tone does not leak into another's
    // reading.
    const auto count = std::min<size_t> (raw.getSize() / sizeof (float), static_cast<size_t> (c.rate) * 2);
    ASSERT_GT (count, 0u);
    const auto* samples = static_cast<const float*> (raw.getData());
    const auto sounding = c.staves.empty() ? std::vector<int> { 1, 2, 3 } : c.staves;
    for (int staff = 1; staff <= 3; ++staff)
    {
        // Staff n is expected to sound at 100 * (n + 1) Hz: 200, 300 and 400 Hz for the three
        // staves.
        const double level = exportedToneLevel (samples, count, c.rate, 100.0 * (staff + 1));
        const bool selected = std::find (sounding.begin(), sounding.end(), staff) != sounding.end();
        // The two limits lie a factor of ten apart, so a faint remnant of an unselected staff
        // fails instead of passing as silence.
        if (selected)
            EXPECT_GT (level, 0.02) << "staff " << staff;
        else
            EXPECT_LT (level, 0.002) << "staff " << staff;
    }
}

// layout.json: 30 bars of four quarters; without a tempo mark a quarter lasts a second.
INSTANTIATE_TEST_SUITE_P (Table, ExportedAudio, testing::Values (
    ExportedAudioCase { "DefaultIds", "Windows 10 Pro", "Default", "Default", { 1 }, 1, 2, 0, "wav", 44100, 16, 8.0 },
    ExportedAudioCase { "Wav24At48", "Windows 10 Pro", "24bit", "48khz", { 2, 3 }, 3, 3, 0, "wav", 48000, 24, 4.0 },
    ExportedAudioCase { "Wav32", "Windows 10 Pro", "32bit", "44.1khz", { 1, 3 }, 2, 2, 0, "wav", 44100, 32, 4.0 },
    ExportedAudioCase { "Wav16WithTempo", "Windows 10 Pro", "16bit", "48khz", { 2 }, 1, 2, 120, "wav", 48000, 16, 4.0 },
    ExportedAudioCase { "NothingSelected", "Windows 10 Pro", "16bit", "44.1khz", {}, 1, 1, 240, "wav", 44100, 16, 30.0 },
    ExportedAudioCase { "MacAiff24", "Mac OS X 14", "24bit", "44.1khz", { 2 }, 1, 1, 0, "aiff", 44100, 24, 4.0 },
    ExportedAudioCase { "MacAiff32At48", "Mac OS X 14", "32bit", "48khz", { 1, 2 }, 4, 5, 0, "aiff", 48000, 32, 8.0 },
    ExportedAudioCase { "MacAiffDefault", "Mac OS X 14", "Default", "Default", { 3 }, 30, 30, 0, "aiff", 44100, 16, 4.0 }),
    [] (const auto& info) { return std::string (info.param.name); });

// The rate id is turned into a number ("48khz" becomes 48000), while the bit rate is kept as the
// text passed in.
TEST (ExportedCompressedAudio, IsATextPlaceholderNamingItsOptions)
{
    ScoreFilesHost h;
    auto r = h.run ("return Sibelius.ActiveScore.SaveAsCompressedAudio('$DIR/stem.mp3', false, true, '192kbps', '48khz');");
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_TRUE (static_cast<bool> (r.value));
    const auto text = h.folder.getChildFile ("stem.mp3").loadFileAsString();
    EXPECT_TRUE (text.startsWith ("hostsim compressed-audio placeholder")) << text;
    EXPECT_TRUE (text.contains ("bitRate: 192kbps")) << text;
    EXPECT_TRUE (text.contains ("sampleRate: 48000")) << text;
}
} // namespace
