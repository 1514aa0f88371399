// The companion's selection, location and note-position routines against the stand-in's score.
#include "AssumedMemberLists.h"
#include "KleHost.h"

namespace
{
// Run picks a branch by name and returns its findings as one string, so a single comparison checks
// several results at once. A name that matches no branch gives 'unknown', which equals no expected
// value in the table. Branches change the selection, and 'noteDy' also adds a note, so the cases
// rely on each test building its own host. 'toPassage' converts twice: the first call answers
// true, and the second, made on what is by then a passage, answers false.
const char* driver = R"({
	Run "(which) {
score = Sibelius.ActiveScore;
sel = score.Selection;
if (which = 'passageStart') {
	sel.SelectPassage(1, 2, 1, 2, 256, 512);
	loc = KLE.selection_findTopStartLocation(sel);
	return loc.barNumber & '/' & loc.topStaffNumber & '/' & loc.position;
}
if (which = 'listStart') {
	score.NthStaff(2).NthBar(3).NthBarObject(0).Select();
	score.NthStaff(1).NthBar(1).NthBarObject(2).Select();
	loc = KLE.selection_findTopStartLocation(sel);
	return loc.barNumber & '/' & loc.topStaffNumber & '/' & loc.position;
}
if (which = 'emptyStart') {
	return KLE.selection_findTopStartLocation(sel) = null;
}
if (which = 'toPassage') {
	score.NthStaff(2).NthBar(3).NthBarObject(0).Select();
	score.NthStaff(1).NthBar(1).NthBarObject(2).Select();
	made = KLE.selection_toPassage(sel);
	text = made & ' ' & sel.IsPassage & ' ' & sel.FirstBarNumber & '-' & sel.LastBarNumber & ' ' & sel.TopStaff & '-' & sel.BottomStaff & ' @' & sel.FirstPosInFirstBar;
	for each NoteRest nr in sel {
		text = text & ' ' & nr.ParentBar.ParentStaff.StaffNum & '.' & nr.ParentBar.BarNumber & '.' & nr.Position;
	}
	return text & ' ' & KLE.selection_toPassage(sel);
}
if (which = 'locations') {
	a = KLE.Location_fromTicksClamped(score, 2100);
	b = KLE.Location_fromTicksClamped(score, 99999);
	c = KLE.Location(score, 2, 10);
	return a['barNumber'] & '.' & a['position'] & '=' & a.toTicks() & ' ' & b['barNumber'] & '.' & b['position'] & ' ' & c.isLessThan(a) & a.isLessOrEqualThan(c) & a.isGreaterOrEqualThan(a)
	    & ' ' & a.isGreaterThan(c) & c.isGreaterThan(a) & a.isGreaterThan(a) & KLE.Location(score, 3, 53).isGreaterThan(a);
}
if (which = 'noteDy') {
	flute = score.NthStaff(1).NthBar(1).NthBarObject(0);
	cello = score.NthStaff(2);
	low = cello.NthBar(1).AddNote(0, 43, 256);
	tenor = cello.NthBar(3).NthBarObject(0);
	return KLE.utils_GetNoteDy(flute[0]) & ' ' & KLE.utils_GetNoteDy(low) & ' ' & KLE.utils_GetNoteDy(tenor[0]);
}
return 'unknown';
}"
})";

struct LibraryCase
{
    // Passed to Run and also used as the suffix of the test's name, so it has to be unique in the
    // table and hold only letters, digits or underscores.
    const char* which;
    const char* expected;
};

class CompanionScoreRoutines : public ov::test::KleHost, public testing::WithParamInterface<LibraryCase>
{
protected:
    // The test's script selects objects and reads the passage's far corner to check the companion's
    // answers; the companion itself is trusted with its own list only.
    CompanionScoreRoutines()
        : KleHost ({ "Snippet/BarObject.Select", "Snippet/Selection.BottomStaff", "Snippet/Selection.LastBarNumber" })
    {
    }
};

TEST_P (CompanionScoreRoutines, GiveTheExpectedPlaces)
{
    // Replaces the score that the base class opened in its constructor; this has to happen before
    // Run reads Sibelius.ActiveScore.
    ASSERT_EQ (host.openScoreFile (juce::File (OV_SOURCE_DIR).getChildFile ("tests/hostsim/scoremodel/small.json")), "");
    ASSERT_EQ (host.loadPluginText (ov::test::AssumedMemberLists::testScript, driver), "");
    auto r = call (ov::test::AssumedMemberLists::testScript, "Run", { GetParam().which });
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), juce::String (GetParam().expected));
}

// In 'locations', tick 2100 is position 52 of bar 3 because bars 1 and 2 take 2048 ticks together,
// and 99999 is held to 3.768. The comparisons set 2.10 against 3.52, then 3.52 against itself,
// which is not greater, and 3.53 against 3.52, which is. In 'listStart' the bar 3 object is
// selected before the bar 1 object, and the expected place is that of the first one selected.
INSTANTIATE_TEST_SUITE_P (Table, CompanionScoreRoutines, testing::Values (
    LibraryCase { "passageStart", "1/1/256" },
    LibraryCase { "listStart", "3/2/0" },
    LibraryCase { "emptyStart", "1" }, // true as JSON
    LibraryCase { "toPassage", "true true 1-3 1-2 @256 1.1.256 1.1.768 1.2.0 1.2.0 1.2.85 1.2.256 1.2.512 1.2.768 2.3.0 false" },
    LibraryCase { "locations", "3.52=2100 3.768 truefalsetrue truefalsefalsetrue" },
    LibraryCase { "noteDy", "16 -64 -80" }),
    [] (const auto& info) { return std::string (info.param.which); });
} // namespace
