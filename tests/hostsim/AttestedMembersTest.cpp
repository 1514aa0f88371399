// Every member, constant and type the host notes attest is known to the stand-in, or named a gap:
// a plug-in written for the host that uses one then stops in a test here, not on a user's machine.
// The list is checked against the notes by scripts/attested-host-members.py.
#include "SnippetHost.h"

#include "hostsim/members/HostMemberTable.h"
#include "hostsim/score/ScoreFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

namespace
{
struct ListLine
{
    int number = 0;
    juce::String kind; // "member", "type", "plugin", "gap" or "not"
    juce::String name;
};

std::vector<ListLine> attestedList()
{
    const auto file = juce::File (OV_SOURCE_DIR).getChildFile ("tests/hostsim/attested-host-members.txt");
    std::vector<ListLine> lines;
    int number = 0;
    for (const auto& raw : juce::StringArray::fromLines (file.loadFileAsString()))
    {
        ++number;
        const auto words = juce::StringArray::fromTokens (raw.upToFirstOccurrenceOf ("#", false, false), " ", {});
        if (words.isEmpty())
            continue;
        const bool kinded = words[0] == "type" || words[0] == "plugin" || words[0] == "gap" || words[0] == "not";
        lines.push_back ({ number, kinded ? words[0] : juce::String ("member"), kinded ? words[1] : words[0] });
    }
    return lines;
}

const hostsim::HostMember* rowFor (const juce::String& qualifiedName)
{
    if (! qualifiedName.containsChar ('.'))
        return hostsim::HostMemberTable::standard().find ({}, qualifiedName);
    return hostsim::HostMemberTable::standard().find (qualifiedName.upToLastOccurrenceOf (".", false, false),
                                                      qualifiedName.fromLastOccurrenceOf (".", false, false));
}

bool isTypeOfTheStandIn (const juce::String& name)
{
    if (hostsim::ScoreFile::isObjectType (name))
        return true;
    const auto& rows = hostsim::HostMemberTable::standard().rows();
    return std::any_of (rows.begin(), rows.end(), [&] (const auto& row) { return row.owner == name; });
}

/** Reads or calls the member on the running plug-in's own object, in a strict host. */
hostsim::RunResult runOnThePlugin (const juce::String& member)
{
    ov::test::SnippetHost h;
    const auto use = member.endsWith ("()") ? member.dropLastCharacters (1) + "'Run')" : member;
    return h.run ("x = Self." + use + "; return x != null;");
}
} // namespace

TEST (AttestedMembers, EveryNameTheHostNotesAttestIsKnownToTheStandInOrNamedAGap)
{
    const auto lines = attestedList();
    ASSERT_GT (lines.size(), 200u) << "the list of attested names did not load";
    std::map<juce::String, int> counts;
    for (const auto& line : lines)
    {
        ++counts[line.kind];
        const auto where = "attested-host-members.txt:" + std::to_string (line.number) + " " + line.name.toStdString();
        if (line.kind == "member")
        {
            const auto* row = rowFor (line.name);
            EXPECT_TRUE (row != nullptr && ! row->isReading()) << where << ": the stand-in has no such member";
        }
        else if (line.kind == "type")
            EXPECT_TRUE (isTypeOfTheStandIn (line.name)) << where << ": the stand-in makes no object of this type";
        else if (line.kind == "plugin")
        {
            const auto r = runOnThePlugin (line.name);
            EXPECT_TRUE (r.ok() && r.value.toString() == "1") << where << ": " << r.message;
        }
        // A gap the stand-in has closed leaves the list of gaps, so the list stays the truth.
        else if (line.kind == "gap")
            EXPECT_EQ (rowFor (line.name), nullptr) << where << ": the stand-in has it now: list it as a member";
    }
    std::cout << counts["member"] << " attested members and constants known, " << counts["type"] << " types, "
              << counts["plugin"] << " plug-in members, " << counts["gap"] << " gaps\n";
}

TEST (AttestedMembers, TheApplicationsPluginListAndFolderPicker)
{
    struct Row
    {
        const char* trusted;
        const char* body;
        const char* answer;
    };
    const Row rows[] = {
        { "", "c = 0; for each p in Sibelius.Plugins { if (p.Name = 'P') { c = c + 1; } }\n"
              "return c & Sibelius.Plugins.Contains('P') & Sibelius.Plugins.Contains('NoSuchPlugin');", "1truefalse" },
        { "Sibelius.SelectFolder:noPerson", "return Sibelius.SelectFolder() = null;", "1" },
    };
    for (const auto& row : rows)
        for (const bool strict : { true, false })
        {
            ov::test::SnippetHost h (strict, juce::StringArray::fromTokens (row.trusted, " ", {}));
            const auto r = h.run (row.body);
            ASSERT_TRUE (r.ok()) << row.body << (strict ? " (strict): " : " (lenient): ") << r.message;
            EXPECT_EQ (r.value.toString(), juce::String (row.answer)) << row.body << (strict ? " (strict)" : " (lenient)");
        }
    // Who would pick the folder is the stand-in's reading: strict mode says so unless trusted.
    ov::test::SnippetHost strict;
    const auto refused = strict.run ("return Sibelius.SelectFolder();");
    EXPECT_TRUE (refused.message.contains ("Sibelius.SelectFolder:noPerson")) << refused.message;
}
