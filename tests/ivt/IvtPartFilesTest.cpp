// Paths the host hands the parts tool are opened only when they are what they should be: an
// existing PDF, or the existing parts folder beside an existing score.
#include "TestSupport.h"

#include "products/ivt/PartFiles.h"

#include <gtest/gtest.h>

// Builds a small folder of real files and passes good and bad paths to PartFiles with an opener
// that only records, so both the returned answer and what reached the desktop are checked. PDF
// paths come first, then the step from a score to its parts folder, then opening a folder.
TEST (IvtPartFiles, OnlyAnExistingPdfOrAnExistingPartsFolderIsHandedToTheDesktop)
{
    const auto folder = ov::test::makeUniqueTempFolder ("ivt-files");
    const auto parts = folder.getChildFile ("parts");
    // A directory with a PDF's name, to show that the extension is not enough. Making it also
    // makes the parts folder above it.
    ASSERT_TRUE (parts.getChildFile ("dir.pdf").createDirectory());
    parts.getChildFile ("Flute.pdf").replaceWithText ("%PDF-1.4");
    parts.getChildFile ("Flute.sib").replaceWithText ("{}");
    juce::StringArray opened;
    const ivt::PathOpener opener = [&opened] (const juce::String& path)
    {
        opened.add (path);
        return true;
    };
    struct Case
    {
        juce::String path;
        bool opens;
    };
    const Case cases[] = {
        { parts.getChildFile ("Flute.pdf").getFullPathName(), true },
        { parts.getChildFile ("Flute.sib").getFullPathName(), false },
        { parts.getChildFile ("Oboe.pdf").getFullPathName(), false },
        { parts.getChildFile ("dir.pdf").getFullPathName(), false },
        { "parts/Flute.pdf", false },
        { "", false },
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so a refused path must leave the list empty.
        opened.clear();
        EXPECT_EQ (ivt::PartFiles::openPdf (opener, c.path), c.opens) << c.path;
        EXPECT_EQ (opened.size(), c.opens ? 1 : 0) << c.path;
    }

    EXPECT_FALSE (ivt::PartFiles::partsFolderOf ("").has_value());
    EXPECT_FALSE (ivt::PartFiles::partsFolderOf (folder.getChildFile ("Missing.sib").getFullPathName()).has_value());
    const auto score = folder.getChildFile ("Score.sib");
    score.replaceWithText ("{}");
    ASSERT_TRUE (ivt::PartFiles::partsFolderOf (score.getFullPathName()).has_value());
    // The folder is the one named "parts" beside the score.
    EXPECT_EQ (*ivt::PartFiles::partsFolderOf (score.getFullPathName()), parts);
    opened.clear();
    // A missing folder is refused before the opener is called, so the joined text below holds one
    // path.
    EXPECT_FALSE (ivt::PartFiles::openFolder (opener, folder.getChildFile ("none")));
    EXPECT_TRUE (ivt::PartFiles::openFolder (opener, parts));
    EXPECT_EQ (opened.joinIntoString ("|"), parts.getFullPathName());
    folder.deleteRecursively();
}
