/*
 * Turns chip content into a small piano roll. The notes are first gathered as spans of start, end
 * and pitch from either of two content layouts; the pitch range and the latest end then set the
 * scale, and each span becomes a filled rectangle. Times are only used relative to the latest end,
 * so the picture always spans the full width.
 */
#include "products/dvk/ChipPreview.h"

#include "products/dvk/MidiExport.h"
#include "products/dvk/VarToInt.h"

namespace dvk
{
namespace
{
void collectPayloadSpans (const juce::var& payload, std::vector<NoteSpan>& spans, double& maxEnd)
{
    PayloadBars bars;
    BarIndexByNumber barIndex;
    double totalFileTicks = 0;
    // Bars that cannot be read leave the spans empty, which later gives a plain background.
    if (readPayloadBars (payload["barList"], bars, barIndex, totalFileTicks).failed())
        return;
    // The length of all bars counts, so silence after the last note keeps its space in the
    // picture.
    maxEnd = std::max (maxEnd, totalFileTicks);
    // The array is used without a test because collectNoteSpans has already checked that staffList
    // is one.
    for (const auto& staff : *payload["staffList"].getArray())
        forEachMergedNote (staff["staffBarList"], bars, barIndex,
                           [&] (double start, double end, int pitch) { spans.push_back ({ start, end, pitch }); });
}

void collectImportSpans (const juce::var& content, std::vector<NoteSpan>& spans)
{
    for (const auto& staff : *content["staffList"].getArray())
    {
        const auto* notes = staff["noteList"].getArray();
        if (notes == nullptr)
            continue;
        for (const auto& note : *notes)
        {
            const int pitch = varToInt (note["pitch"]);
            if (pitch < 0 || pitch > 127)
                continue;
            const double start = varToInt (note["relativeTicks"]);
            // A duration of zero or less becomes one tick, so the end lies after the start.
            spans.push_back ({ start, start + std::max (varToInt (note["duration"]), 1), pitch });
        }
    }
}

/** The rows shown: at least eight, kept inside 0..127. */
std::pair<int, int> previewPitchRange (const std::vector<NoteSpan>& spans)
{
    // The limits start crossed over so that the first span sets both; the caller has already
    // returned when there are no spans.
    int high = 0, low = 127;
    for (const auto& span : spans)
    {
        high = std::max (high, span.pitch);
        low = std::min (low, span.pitch);
    }
    if (const int rows = high - low + 1; rows < 8)
    {
        // A single pitch of 60 is one row, so low becomes 57 and high 64. Pitch 2 would start at
        // -1 and gets 0 to 7; pitch 126 would reach 130 and gets 120 to 127.
        low -= (8 - rows) / 2;
        if (low < 0)
            return { 0, 7 };
        high = low + 7;
        if (high > 127)
            return { 120, 127 };
    }
    return { low, high };
}
} // namespace

void collectNoteSpans (const juce::var& content, std::vector<NoteSpan>& spans, double& maxEnd)
{
    if (! isJsonObject (content) || ! content["staffList"].isArray())
        return;
    const auto* bars = content["barList"].getArray();
    // A filled barList marks the layout whose notes are held per bar; otherwise each staff has a
    // flat noteList.
    if (bars != nullptr && ! bars->isEmpty())
        collectPayloadSpans (content, spans, maxEnd);
    else
        collectImportSpans (content, spans);
    for (const auto& span : spans)
        maxEnd = std::max (maxEnd, span.end);
}

void buildChipPreview (const juce::var& content, juce::Image& image, juce::Colour background)
{
    const int width = image.getWidth(), height = image.getHeight();
    if (width <= 0 || height <= 0)
        return;
    juce::Graphics g (image);
    // The background is filled before the notes are looked at, so content without notes still
    // gives a coloured picture.
    g.fillAll (background);
    std::vector<NoteSpan> spans;
    double maxEnd = 0;
    collectNoteSpans (content, spans, maxEnd);
    if (spans.empty())
        return;
    const auto [low, high] = previewPitchRange (spans);
    const float rowHeight = (float) height / (float) (high - low + 1);
    // The lower limit of 1 keeps the divisions below from dividing by zero.
    const double scale = std::max (maxEnd, 1.0);
    g.setColour (juce::Colours::black);
    for (const auto& span : spans)
    {
        // With a latest end of 1920 and a width of 92, a note from 480 to 960 covers 23 to 46.
        auto x0 = std::clamp (span.start / scale * width, 0.0, (double) width);
        auto x1 = std::clamp (span.end / scale * width, 0.0, (double) width);
        // A note narrower than a pixel would vanish under anti-aliasing; it keeps one pixel.
        if (x1 - x0 < 1.0)
        {
            // At the right edge there is no room to grow, so the start moves back instead: a note
            // at 92 of 92 is drawn from 91 to 92.
            x1 = std::min (x0 + 1.0, (double) width);
            x0 = std::max (x1 - 1.0, 0.0);
        }
        // High pitches are at the top: with rows 57 to 64 in a height of 32, each row is 4 high
        // and pitch 60 starts at 16.
        g.fillRect (juce::Rectangle<double> (x0, (high - span.pitch) * (double) rowHeight, x1 - x0, rowHeight).toFloat());
    }
}

juce::Image renderChipPreview (const juce::var& content, int width, int height, juce::Colour background)
{
    if (! isJsonObject (content))
        return {};
    // A chip without a size still gets a picture of one pixel, so an invalid image means only that
    // the content is no object.
    juce::Image image (juce::Image::ARGB, std::max (width, 1), std::max (height, 1), true);
    buildChipPreview (content, image, background);
    return image;
}
} // namespace dvk
