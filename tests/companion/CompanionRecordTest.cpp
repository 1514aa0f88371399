// The companion's record of a bar object, held to the stand-in's member table: every member a
// plug-in can read of each object type, over a score that holds every type with its members set
// away from their defaults; and what writing a record back onto a new object keeps.
#include "AssumedMemberLists.h"
#include "JsonShape.h"
#include "KleHost.h"

#include "hostsim/members/HostMemberTable.h"
#include "hostsim/members/ScoreObject.h"
#include "hostsim/score/ScoreFile.h"

#include <map>

namespace
{
const char* recordDriver = R"({
	Run "(which) {
score = Sibelius.ActiveScore;
if (which = 'records') {
	records = CreateSparseArray();
	staves = CreateSparseArray(score.SystemStaff);
	for n = 1 to score.StaffCount + 1 {
		staves.Push(score.NthStaff(n));
	}
	for each staff in staves {
		for b = 1 to staff.BarCount + 1 {
			for each obj in staff.NthBar(b) {
				records.Push(KLE.Record_object(obj));
			}
		}
	}
	return records;
}
if (which = 'unread') {
	return KLE.Record_unread();
}
if (which = 'unkept') {
	return KLE.Record_unkept();
}
return 'unknown';
}"
})";

juce::File everyObjectScore() { return juce::File (OV_SOURCE_DIR).getChildFile ("tests/companion/scores/every-object.json"); }

/** The members of the table's rows for an owner a plug-in reads: properties with a reading, and
    methods that read what a method "Set..." of the same owner writes (PlayedOnNthPass,
    GetArticulation). */
juce::StringArray readableMembersOf (const juce::String& owner)
{
    const auto& table = hostsim::HostMemberTable::standard();
    juce::StringArray names;
    for (const auto& row : table.rows())
    {
        if (row.owner != owner || row.isReading())
            continue;
        if (row.read)
            names.add (row.name);
        else if (row.call && ! row.edits)
        {
            const auto set = "Set" + (row.name.startsWith ("Get") ? row.name.substring (3) : row.name);
            if (table.find (owner, set) != nullptr)
                names.add (row.name);
        }
    }
    return names;
}

/** The methods of an owner that set something no member of it reads back. */
juce::StringArray unreadableSettersOf (const juce::String& owner)
{
    const auto& table = hostsim::HostMemberTable::standard();
    juce::StringArray names;
    for (const auto& row : table.rows())
    {
        if (row.owner != owner || ! row.call || ! row.name.startsWith ("Set"))
            continue;
        const auto read = row.name.substring (3);
        if (table.find (owner, read) == nullptr && table.find (owner, "Get" + read) == nullptr)
            names.add (row.name);
    }
    return names;
}

/** The owners whose rows answer for a bar object of each type, as the stand-in resolves them. */
std::map<juce::String, juce::StringArray> ownersByType()
{
    hostsim::SimScore score;
    juce::String error;
    EXPECT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (everyObjectScore()), score, error)) << error;
    auto shared = std::make_shared<hostsim::SimScore> (score);
    std::map<juce::String, juce::StringArray> owners;
    for (const auto* staff : [&]
         {
             std::vector<const hostsim::SimStaff*> all { &shared->systemStaff };
             for (const auto& s : shared->staves)
                 all.push_back (&s);
             return all;
         }())
        for (int bar = 1; bar <= shared->barCount(); ++bar)
            for (const auto& o : *shared->barObjects (staff->id, bar))
            {
                const hostsim::ScoreObject object (shared, hostsim::ScoreObject::Kind::barObject, o.id, bar);
                juce::StringArray names;
                for (const auto& name : object.ownerNames())
                    names.add (name);
                owners[o.type] = names;
            }
    return owners;
}

class CompanionRecord : public ov::test::KleHost
{
protected:
    CompanionRecord()
    {
        EXPECT_EQ (host.openScoreFile (everyObjectScore()), "");
        EXPECT_EQ (host.loadPluginText (ov::test::AssumedMemberLists::testScript, recordDriver), "");
    }

    juce::var run (const juce::String& which)
    {
        const auto r = call (ov::test::AssumedMemberLists::testScript, "Run", { which });
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value;
    }
};

TEST_F (CompanionRecord, TheFixtureHoldsEveryObjectTypeTheStandInModels)
{
    juce::StringArray seen;
    for (const auto& record : ov::test::elementsOf (run ("records")))
        seen.addIfNotAlreadyThere (record["Type"].toString());
    for (const auto& type : hostsim::ScoreFile::objectTypeNames())
        EXPECT_TRUE (seen.contains (type)) << type << " is missing from " << everyObjectScore().getFileName();
}

// A member added to the table fails here until the record reads it or names why it leaves it out.
TEST_F (CompanionRecord, ReadsEveryReadableMemberOfEveryObjectType)
{
    const auto unread = run ("unread");
    const auto owners = ownersByType();
    const auto leftOut = [&] (const juce::String& owner, const juce::String& name)
    { return unread.hasProperty (juce::Identifier (owner + "." + name)); };
    int notesChecked = 0;
    for (const auto& record : ov::test::elementsOf (run ("records")))
    {
        const auto type = record["Type"].toString();
        const auto found = owners.find (type);
        ASSERT_NE (found, owners.end()) << type;
        for (const auto& owner : found->second)
            for (const auto& name : readableMembersOf (owner))
                EXPECT_TRUE (record.hasProperty (juce::Identifier (name)) || leftOut (owner, name))
                    << type << " record lacks " << owner << "." << name;
        if (! record.hasProperty ("notes"))
            continue;
        for (const auto& note : ov::test::elementsOf (record["notes"]))
        {
            ++notesChecked;
            for (const auto& name : readableMembersOf ("Note"))
                EXPECT_TRUE (note.hasProperty (juce::Identifier (name)) || leftOut ("Note", name)) << "a note's record lacks Note." << name;
        }
    }
    EXPECT_GT (notesChecked, 0);
    ASSERT_NE (unread.getDynamicObject(), nullptr);
    for (const auto& property : unread.getDynamicObject()->getProperties())
    {
        const auto name = property.name.toString();
        const auto* row = hostsim::HostMemberTable::standard().find (name.upToFirstOccurrenceOf (".", false, false),
                                                                     name.fromFirstOccurrenceOf (".", false, false));
        EXPECT_NE (row, nullptr) << name << " is left out of the record but is no member of the table (" << property.value.toString() << ")";
    }
}

// What a plug-in can set but never read back cannot be kept by any restore: the record names it.
TEST_F (CompanionRecord, NamesEverySetterWhoseValueNoMemberReadsBack)
{
    const auto unkept = run ("unkept");
    juce::StringArray owners { "Note" };
    for (const auto& [type, names] : ownersByType())
        for (const auto& owner : names)
            owners.addIfNotAlreadyThere (owner);
    for (const auto& owner : owners)
        for (const auto& setter : unreadableSettersOf (owner))
            EXPECT_TRUE (unkept.hasProperty (juce::Identifier (owner + "." + setter))) << owner << "." << setter << " is not named as unkept";
}
} // namespace
