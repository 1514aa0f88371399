// The call-site reading that keeps each kit plug-in's trust list honest: a name counts for a host
// member only where the text may read it on that member's kind of object.
#include "PluginCallSites.h"

#include <gtest/gtest.h>

namespace
{
struct SiteCase
{
    const char* body;
    const char* member;
    bool reaches, certain;
};

void PrintTo (const SiteCase& c, std::ostream* os) { *os << c.body << " / " << c.member; }

const SiteCase cases[] = {
    // the owner shown: on the application, another plug-in, a typed loop's variable, a variable of one kind
    { "Sibelius.Play();", "Sibelius.Play", true, true },
    { "KLE.Play();", "Sibelius.Play", false, false },
    { "for each Staff s in Sibelius.ActiveScore { x = s.Solo; }", "Staff.Solo", true, true },
    { "for each NoteRest nr in bar { x = nr.Text; }", "Text.Text", false, false },
    { "for each Text t in bar { x = t.Text; }", "Text.Text", true, true },
    { "score = Sibelius.ActiveScore; sel = score.Selection; x = sel.TopStaff;", "Selection.TopStaff", true, true },
    { "sel = Sibelius.ActiveScore.Selection; sel.Delete();", "Note.Delete", false, false },
    { "for each n in Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0) { n.Delete(); }", "Note.Delete", true, false },
    { "nr = x.ParentNoteRest; for each n in nr { n.Delete(); }", "Note.Delete", true, true },
    // families: every bar object is a BarObject, every line a Line
    { "for each NoteRest nr in bar { nr.Select(); }", "BarObject.Select", true, true },
    { "for each NoteRest nr in bar { x = nr.RhDx; }", "Line.RhDx", false, false },
    // a variable given two kinds, or a parameter, may be either
    { "a = Sibelius.ActiveScore; a = a.Selection; x = a.Delete();", "Bar.Delete", true, false },
    { "x = p.Delete();", "Bar.Delete", true, false },
    // typed loops, by the kind of their container
    { "for each Staff s in Sibelius.ActiveScore.Selection { x = 1; }", "Selection.ForEach:Staff", true, true },
    { "for each Staff s in Sibelius.ActiveScore { x = 1; }", "Selection.ForEach:Staff", false, false },
    { "for each Staff s in p { x = 1; }", "Selection.ForEach:Staff", true, false },
    { "for each Graphic g in Sibelius.ActiveScore.NthStaff(1).NthBar(1) { x = 1; }", "Bar.ForEach:Graphic", true, true },
    // bare names and readings, whose owner the text never shows
    { "x = EndOfSystem;", "EndOfSystem", true, false },
    { "x = Sibelius.ActiveScore.NthStaff(9);", "Score.NthStaff:outside", true, false },
};

class PluginCallSitesOwners : public ::testing::TestWithParam<SiteCase>
{
};
} // namespace

TEST_P (PluginCallSitesOwners, ANameCountsWhereItMayBeReadOnTheMembersKind)
{
    const auto& c = GetParam();
    juce::TemporaryFile file (".plg");
    ASSERT_TRUE (file.getFile().replaceWithText ("{\n\tRun \"(p) {\n" + juce::String (c.body) + "\n}\"\n}\n"));
    const ov::test::PluginCallSites sites (file.getFile());
    ASSERT_EQ (sites.error(), juce::String());
    EXPECT_EQ (sites.reaches (c.member), c.reaches);
    EXPECT_EQ (sites.reachesForCertain (c.member), c.certain);
}

INSTANTIATE_TEST_SUITE_P (Table, PluginCallSitesOwners, ::testing::ValuesIn (cases));
