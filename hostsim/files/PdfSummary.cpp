#include "hostsim/files/PdfSummary.h"

namespace hostsim
{
std::vector<std::pair<int, int>> PdfSummary::pageBars (const SimScore& score)
{
    std::vector<std::pair<int, int>> pages (static_cast<size_t> (std::max (1, score.pageCount())), { 0, 0 });
    const auto& places = score.layout();
    for (int bar = 1; bar <= static_cast<int> (places.size()); ++bar)
    {
        auto page = static_cast<size_t> (std::clamp (places[static_cast<size_t> (bar - 1)].page, 0, static_cast<int> (pages.size()) - 1));
        if (pages[page].first == 0)
            pages[page].first = bar;
        pages[page].second = bar;
    }
    return pages;
}

juce::String PdfSummary::literal (const juce::String& text)
{
    juce::String out ("(");
    for (auto c : text)
    {
        if (c == '(' || c == ')' || c == '\\')
            out << "\\" << juce::String::charToString (c);
        else if (c >= 32 && c < 127)
            out << juce::String::charToString (c);
        else if (c >= 160 && c <= 255)
            out << juce::String::formatted ("\\%03o", static_cast<int> (c));
        else
            out << "?";
    }
    return out + ")";
}

juce::String PdfSummary::unicodeHex (const juce::String& text)
{
    juce::String out ("<FEFF");
    auto* units = text.toUTF16().getAddress();
    for (; *units != 0; ++units)
        out << juce::String::toHexString (static_cast<int> (*units)).paddedLeft ('0', 4).toUpperCase();
    return out + ">";
}

juce::MemoryBlock PdfSummary::make (const SimScore& score)
{
    const auto pages = pageBars (score);
    const int pageCount = static_cast<int> (pages.size());
    // Objects: 1 catalogue, 2 page tree, 3 font, 4 document information, then a page and its
    // content for each page.
    juce::StringArray objects;
    juce::String kids;
    for (int i = 0; i < pageCount; ++i)
        kids << (5 + 2 * i) << " 0 R ";
    objects.add ("<< /Type /Catalog /Pages 2 0 R >>");
    objects.add ("<< /Type /Pages /Kids [" + kids.trimEnd() + "] /Count " + juce::String (pageCount) + " >>");
    objects.add ("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objects.add ("<< /Title " + unicodeHex (score.title) + " /Producer (hostsim) >>");
    for (int i = 0; i < pageCount; ++i)
    {
        const auto [first, last] = pages[static_cast<size_t> (i)];
        const auto line = "Page " + juce::String (i + 1) + ": bars " + juce::String (first) + "-" + juce::String (last);
        const auto stream = "BT /F1 18 Tf 72 770 Td " + literal (score.title) + " Tj 0 -30 Td /F1 12 Tf " + literal (line) + " Tj ET";
        objects.add ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents "
                     + juce::String (6 + 2 * i) + " 0 R >>");
        objects.add ("<< /Length " + juce::String (stream.length()) + " >>\nstream\n" + stream + "\nendstream");
    }

    // Every character above is ASCII, so a character count is a byte count.
    juce::String pdf ("%PDF-1.4\n");
    juce::String xref = "xref\n0 " + juce::String (objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int i = 0; i < objects.size(); ++i)
    {
        xref << juce::String (pdf.length()).paddedLeft ('0', 10) << " 00000 n \n";
        pdf << (i + 1) << " 0 obj\n" << objects[i] << "\nendobj\n";
    }
    const int xrefAt = pdf.length();
    pdf << xref << "trailer\n<< /Size " << (objects.size() + 1) << " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" << xrefAt << "\n%%EOF\n";
    return { pdf.toRawUTF8(), pdf.getNumBytesAsUTF8() };
}
} // namespace hostsim
