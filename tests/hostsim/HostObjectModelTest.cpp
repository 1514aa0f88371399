/*
 * Checks the objects and routines a plug-in gets from the simulated host: text files, launching,
 * message boxes, the open score and the menu. Most tests run a short plug-in body and compare its
 * value, then look at the host from outside through its logs, its score dump or the files on disk.
 * The last tests run no plug-in; they go through the host's member table and hold its rows, their
 * evidence tags and the README's list to each other.
 */
#include "SnippetHost.h"

#include "AssumedMemberLists.h"

#include "hostsim/language/TextDecoding.h"
#include "hostsim/score/ScoreFile.h"

#include "TestSupport.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <iostream>

using ov::test::SnippetHost;

namespace
{
/** A snippet host whose snippets may write "DIR" for a fresh temporary folder; it trusts what the
    file routines answer for a file that is not there, which the rows check. */
struct FileHost
{
    FileHost() { dir.createDirectory(); }
    // Removes the folder with everything in it, so no files pass from one FileHost to the next.
    ~FileHost() { dir.deleteRecursively(); }

    // Replaces every capital "DIR" in the body, so a snippet cannot use those letters for anything
    // else.
    hostsim::RunResult run (const juce::String& body) { return h.run (body.replace ("DIR", dir.getFullPathName())); }

    juce::File dir { ov::test::makeUniqueTempFolder ("hostsim-files") };
    // The part after the colon names a single assumed reading of the member, so only the answer
    // for a missing file is trusted here.
    SnippetHost h { true, { "Sibelius.AppendTextFile:missingFile", "Sibelius.ReadTextFile:missingFile" } };
};

// The result is compared as JSON text, which keeps the boolean false apart from the string
// "falsefalse" that joining two booleans gives.
struct Row
{
    const char* body;
    const char* expectedJson;
};
} // namespace

TEST (HostTextFiles, RoutinesWorkOnRealFiles)
{
    const Row rows[] = {
        { "f = 'DIR/a.txt'; ok = Sibelius.CreateTextFile(f); ok2 = Sibelius.AppendTextFile(f, 'x=1\\ny', true); "
          "ok3 = Sibelius.AppendLineToFile(f, Chr(228), true); return CreateSparseArray(ok, ok2, ok3, Sibelius.ReadTextFile(f, true));",
          R"([true, true, true, ["x=1", "y\u00e4"]])" },
        { "return Sibelius.AppendTextFile('DIR/missing.txt', 'x', true);", "false" },
        { "return Sibelius.ReadTextFile('DIR/missing.txt', true);", "null" },
        { "return Sibelius.CreateTextFile('relative.txt') & Sibelius.FileExists('relative.txt');", "\"falsefalse\"" },
        { "Sibelius.CreateTextFile('DIR/b.txt'); return Sibelius.FileExists('DIR/b.txt') & Sibelius.FileExists('DIR/c.txt');", "\"truefalse\"" },
        { "ok = Sibelius.CreateFolder('DIR/sub'); return ok & Sibelius.FolderExists('DIR/sub') & Sibelius.FolderExists('DIR/none');", "\"truetruefalse\"" },
        { "f = 'DIR/plain.txt'; Sibelius.CreateTextFile(f); Sibelius.AppendLineToFile(f, 'one', false); Sibelius.AppendLineToFile(f, 'two', false); "
          "return Sibelius.ReadTextFile(f, false);",
          R"(["one", "two"])" },
    };
    for (auto& r : rows)
    {
        // A new folder and host for each row, so names can recur and no row depends on an earlier
        // one.
        FileHost f;
        auto result = f.run (r.body);
        ASSERT_TRUE (result.ok()) << r.body << "\n" << result.message;
        EXPECT_EQ (ov::test::asJson (result.value), juce::String (r.expectedJson)) << r.body;
    }
}

// The first append decides the encoding of u.txt. In the expected text the literal is split before
// "b" because b is a hex digit and would otherwise be taken into the \xa4 escape.
TEST (HostTextFiles, UnicodeOptionWritesUtf16WithByteOrderMarkAndPlainWritesUtf8)
{
    FileHost f;
    ASSERT_TRUE (f.run ("Sibelius.CreateTextFile('DIR/u.txt'); Sibelius.AppendTextFile('DIR/u.txt', 'H1:a' & Chr(228), true); "
                        "Sibelius.AppendTextFile('DIR/u.txt', 'b', false); "
                        "Sibelius.CreateTextFile('DIR/p.txt'); Sibelius.AppendTextFile('DIR/p.txt', Chr(228), false);")
                     .ok());
    juce::MemoryBlock bytes;
    ASSERT_TRUE (f.dir.getChildFile ("u.txt").loadFileAsData (bytes));
    // Appending to a UTF-16 file stays UTF-16 whatever the option says, so the file never mixes encodings.
    EXPECT_EQ (bytes, hostsim::TextDecoding::encodeUtf16Le (juce::String::fromUTF8 ("H1:a\xc3\xa4" "b"), true));
    juce::MemoryBlock plain; // loadFileAsData appends, so a fresh block
    ASSERT_TRUE (f.dir.getChildFile ("p.txt").loadFileAsData (plain));
    // Exactly the two UTF-8 bytes of the character, with no byte order mark in front.
    EXPECT_EQ (plain, juce::MemoryBlock ("\xc3\xa4", 2));
}

TEST (HostApplication, LaunchApplicationStartsTheProgramWithoutArguments)
{
    FileHost f;
    auto script = f.dir.getChildFile ("kit.sh");
    auto marker = f.dir.getChildFile ("started.txt");
    // The script writes its argument count to a temporary name and then renames it, so the marker
    // appears only once it is complete. Written directly, it could be found while still empty.
    ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\necho \"$#\" > '" + marker.getFullPathName() + ".tmp' && mv '"
                                         + marker.getFullPathName() + ".tmp' '" + marker.getFullPathName() + "'\n", false, false, "\n"));
    // A newly written text file is not executable, and the launch would fail without this.
    ASSERT_TRUE (script.setExecutePermission (true));
    auto result = f.run ("return Sibelius.LaunchApplication('DIR/kit.sh') & Sibelius.LaunchApplication('DIR/none');");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value.toString(), "truefalse");
    // The launched program runs on its own, so its marker may appear only after the snippet has
    // returned.
    EXPECT_TRUE (ov::test::runUntil ([&] { return marker.existsAsFile(); }));
    EXPECT_EQ (marker.loadFileAsString().trim(), "0");
    // The log holds attempts, not successes: the path that could not be launched is listed too.
    EXPECT_EQ (f.h.host.launches(), juce::StringArray (script.getFullPathName(), f.dir.getChildFile ("none").getFullPathName()));
}

TEST (HostApplication, MessageBoxesAreLoggedAndAnsweredFromTheScript)
{
    SnippetHost h;
    // Only one answer is queued for two questions. The first takes it, and the second falls back
    // to yes, which gives "falsetrue".
    h.host.queueYesNoAnswer (false);
    auto result = h.run ("Sibelius.MessageBox('hello'); a = Sibelius.YesNoMessageBox('first?'); b = Sibelius.YesNoMessageBox('second?'); "
                         "Trace('traced ' & a & b); return a & b;");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value.toString(), "falsetrue");
    auto boxes = h.host.messageBoxes();
    ASSERT_EQ (boxes.size(), 3u);
    EXPECT_EQ (boxes[0].kind + ":" + boxes[0].text, "MessageBox:hello");
    // The stored answer is a juce boolean, whose text is "0", unlike the "false" the plug-in
    // language writes.
    EXPECT_EQ (boxes[1].kind + ":" + boxes[1].text + ":" + boxes[1].answer.toString(), "YesNoMessageBox:first?:0");
    EXPECT_EQ (boxes[2].answer, juce::var (true));
    EXPECT_EQ (h.host.traces(), juce::StringArray ({ "traced falsetrue" }));
}

TEST (HostApplication, VersionSystemAndUserFolderMatchTheKitsPlatformLayer)
{
    // Declared before the host, so the temporary home is in place when the folders are looked up
    // and outlives the host.
    ov::test::ScopedTempHome home;
    SnippetHost h;
    // 'Plugins' is joined on without a separator, so the path compared below matches only if the
    // folder's text already ends in one.
    auto result = h.run ("return CreateSparseArray(Sibelius.ProgramVersion, Sibelius.OSVersionString, Sibelius.GetUserSibeliusFolder() & 'Plugins', Sibelius.PathSeparator);");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value[0], juce::var (20250300));
    EXPECT_TRUE (result.value[1].toString().startsWith ("Win"));
    const auto hostPlugins = platform::getUserAppDataFolder().getChildFile ("Avid/Sibelius/Plugins");
    EXPECT_EQ (result.value[2].toString(), hostPlugins.getFullPathName());
    EXPECT_EQ (hostsim::HostSession::installedPluginFolder(), hostPlugins);
}

TEST (HostScore, ScoreMembersReadAndWriteTheOpenScore)
{
    SnippetHost h;
    // With no score open, ActiveScore is null rather than an error.
    auto none = h.run ("return Sibelius.ActiveScore = null;");
    EXPECT_EQ (none.value, juce::var (true)) << none.message;

    h.host.openScore ({ "/scores/song.sib", "Song", "[A:BEGIN]\nx\n[A:END]", true });
    // Setting s._property:mark adds a property of the plug-in's own to the score, read back
    // afterwards as plain s.mark.
    auto result = h.run ("s = Sibelius.ActiveScore; s.OtherInformation = s.OtherInformation & '!'; s.Title = 'New'; "
                         "s._property:mark = 1; return s.FileName & '|' & IsValid(s) & '|' & s.mark;");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value.toString(), "/scores/song.sib|true|1");
    // The dump shows what the host holds, so it proves the writes reached the score and not just
    // the plug-in's variable.
    auto dump = h.host.dumpScore();
    EXPECT_EQ (dump["fileName"].toString(), "/scores/song.sib");
    EXPECT_EQ (dump["title"].toString(), "New");
    EXPECT_EQ (dump["otherInformation"].toString(), "[A:BEGIN]\nx\n[A:END]!");
    // FileName can be read, as above, but setting it ends the run with an error that names the
    // member.
    auto readOnly = h.run ("Sibelius.ActiveScore.FileName = 'x';");
    EXPECT_TRUE (readOnly.message.contains ("Score.FileName cannot be set")) << readOnly.message;
}

TEST (HostScore, SystemStaffBarsComeFromTheScoreDescription)
{
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (R"({"fileName": "/a.sib", "bars": [1024, 768, 1024]})"), score, error)) << error;
    SnippetHost h;
    h.host.openScore (score);
    // The language's for loop stops before its end value, so the bound BarCount + 1 visits bars 1
    // to 3: 1024 + 768 + 1024 = 2816. Bars are numbered from 1, and both 0 and 4 give null.
    auto result = h.run ("st = Sibelius.ActiveScore.SystemStaff; t = 0; for b = 1 to st.BarCount + 1 { t = t + st.NthBar(b).Length; } "
                         "return t & '|' & st.NthBar(2).BarNumber & '|' & (st.NthBar(4) = null) & (st.NthBar(0) = null);");
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (result.value.toString(), "2816|2|truetrue");

    // In turn: a bar without length, bars that are not a list, an unknown key, and a description
    // that is not an object.
    for (auto* bad : { R"({"bars": [0]})", R"({"bars": "x"})", R"({"colour": 1})", "[1]" })
        EXPECT_FALSE (hostsim::ScoreFile::read (juce::JSON::parse (bad), score, error)) << bad;
}

TEST (HostScore, RedrawComesBackOnWhenARunEndsEarly)
{
    // An error, StopPlugin and ExitPlugin each end the run before the plug-in could switch
    // redrawing back on, so the host has to do it for all three.
    for (auto* ending : { "x = null; x.y = 1;", "StopPlugin('stop');", "ExitPlugin();" })
    {
        SnippetHost h;
        h.host.openScore ({ "/s.sib", "", "", true });
        auto result = h.run (juce::String ("Sibelius.ActiveScore.Redraw = false; ") + ending);
        EXPECT_FALSE (result.ok()) << ending;
        EXPECT_EQ (h.host.dumpScore()["redraw"], juce::var (true)) << ending;
    }
}

TEST (HostScore, ScoreHeldAcrossCloseIsNoLongerValid)
{
    // One session for all the calls, because the score kept by the first must still be there for
    // the later ones.
    hostsim::HostSession host;
    host.openScore ({ "/s.sib", "", "", true });
    // Self._property:kept stores the score on the plug-in itself, where it outlasts the call; a
    // plain variable would not show what happens across closeScore.
    ASSERT_EQ (host.loadPluginText ("K", "{ Keep \"() { Self._property:kept = Sibelius.ActiveScore; }\" "
                                         "Check \"() { return IsValid(kept); }\" Use \"() { return kept.Title; }\" }"),
               "");
    ASSERT_TRUE (host.callMethod ("K", "Keep", {}).ok());
    EXPECT_EQ (host.callMethod ("K", "Check", {}).value, juce::var (true));
    // Closing does not clear the reference the plug-in holds. IsValid can still be asked and
    // answers false, while reading a member ends with an error.
    host.closeScore();
    EXPECT_EQ (host.callMethod ("K", "Check", {}).value, juce::var (false));
    EXPECT_TRUE (host.callMethod ("K", "Use", {}).message.contains ("the score has been closed"));
}

TEST (HostMenu, InitializeRegistersEntriesAndAClickRunsThem)
{
    auto config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
    // An entry registered with null runs the plug-in's Run method. That meaning is an assumed
    // reading, so strict mode needs it trusted.
    config.trustedMembers.add ("AddToPluginsMenu:nullMethod");
    hostsim::HostSession host (config);
    ASSERT_EQ (host.loadPluginText ("M", "{\n\tInitialize \"() { AddToPluginsMenu('Default', null); AddToPluginsMenu('Other', 'Two'); }\"\n"
                                         "\tRun \"() { Trace('run'); }\"\n\tTwo \"() { Trace('two'); }\"\n}"),
              "");
    // Loading succeeds, because the missing method is noticed only when Initialize tries to
    // register it.
    ASSERT_EQ (host.loadPluginText ("Broken", "{ Initialize \"() { AddToPluginsMenu('X', 'Missing'); }\" }"), "");
    auto results = host.runInitialize();
    // One result for each plug-in, not in loading order: Broken was loaded second but comes first.
    ASSERT_EQ (results.size(), 2u);
    EXPECT_TRUE (results[0].message.contains ("has no method 'Missing'")) << results[0].message;
    EXPECT_TRUE (results[1].ok());
    // Both entries belong to M; the refused registration left none behind.
    ASSERT_EQ (host.menuEntries().size(), 2u);
    EXPECT_TRUE (host.clickMenu ("Other").ok());
    EXPECT_TRUE (host.clickMenu ("Default").ok());
    // The entries are clicked in the reverse of their registration, so the traces show that each
    // click finds its method by the entry's name.
    EXPECT_EQ (host.traces(), juce::StringArray ({ "two", "run" }));
}

TEST (HostMemberTable, EveryRowHasCodeAndAssumedRowsAreFew)
{
    int assumed = 0;
    for (auto& m : hostsim::HostMemberTable::standard().rows())
    {
        // A reading is the assumed part of another row's behaviour, named from that row's code.
        EXPECT_TRUE ((m.read || m.call) != m.isReading()) << m.qualifiedName();
        // A row that is a reading must be tagged assumed, since it has no code of its own that
        // evidence could support.
        EXPECT_TRUE (! m.isReading() || m.evidence == hostsim::Evidence::assumed) << m.qualifiedName();
        // Strict mode checks every method's argument count.
        EXPECT_TRUE (! m.call || m.minArgs != hostsim::HostMember::unknownCount) << m.qualifiedName() << " declares no argument count";
        assumed += m.evidence == hostsim::Evidence::assumed ? 1 : 0;
        // What a plug-in trusts when it lists an assumed row is what the row's note says.
        EXPECT_TRUE (m.evidence != hostsim::Evidence::assumed || m.note.isNotEmpty()) << m.qualifiedName() << " says not what is assumed";
        // Looks the row up by its own name, in the upper case that find expects, and compares
        // addresses. If two rows shared an owner and name, one of them would get the other's
        // address and fail.
        EXPECT_EQ (hostsim::HostMemberTable::standard().find (m.owner, m.name.toUpperCase()), &m) << "duplicate row " << m.qualifiedName();
    }
    // Keeps the checks on assumed rows from passing merely because there are none.
    EXPECT_GT (assumed, 0);
}

TEST (HostMemberTable, RulesTheHostNotesLeaveOpenAreAssumed)
{
    // Strict mode then names every plug-in that relies on them.
    for (const auto& [owner, name] : { std::pair<const char*, const char*> { "Text", "Text" } })
    {
        const auto* member = hostsim::HostMemberTable::standard().find (owner, juce::String (name).toUpperCase());
        // Ends the test here when the row is missing, since the next line reads through the
        // pointer.
        ASSERT_NE (member, nullptr) << owner << "." << name;
        EXPECT_EQ (member->evidence, hostsim::Evidence::assumed) << owner << "." << name;
        // The trusted list uses the spelling "Text.Text", not the upper-case form used for the
        // lookup.
        EXPECT_TRUE (ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin().trustedMembers.contains (juce::String (owner) + "." + name));
    }
}

TEST (HostMemberTable, TheReadmeListsTheRowsTaggedAssumedAndNoOther)
{
    const auto readme = juce::File (OV_SOURCE_DIR).getChildFile ("hostsim/README.md").loadFileAsString();
    // The section runs to the next second-level heading. A "###" heading does not end it, because
    // the pattern needs a space after two signs.
    const auto section = readme.fromFirstOccurrenceOf ("### Every row tagged assumed", false, false).upToFirstOccurrenceOf ("\n## ", false, false);
    juce::StringArray listed;
    juce::String owner;
    for (auto line : juce::StringArray::fromLines (section))
    {
        // "- `Owner`: `Name`, `Name:reading`, ..." (or "- (no owner): ..."), continued on indented lines.
        if (! line.startsWith ("- ") && ! line.startsWith ("  "))
            continue;
        if (line.startsWith ("- "))
        {
            // A new bullet replaces the owner, and the indented lines after it keep that owner.
            // The "(no owner)" bullet has no backtick after its dash, so its names are listed
            // bare.
            owner = line.startsWith ("- `") ? line.fromFirstOccurrenceOf ("`", false, false).upToFirstOccurrenceOf ("`", false, false) : juce::String();
            line = line.fromFirstOccurrenceOf (": ", false, false);
        }
        // Cutting at the backticks puts the names at odd positions: "`A`, `B`" gives an empty
        // piece, A, a comma, B and an empty piece.
        auto pieces = juce::StringArray::fromTokens (line, "`", {});
        for (int i = 1; i < pieces.size(); i += 2)
            listed.add (owner.isEmpty() ? pieces[i] : owner + "." + pieces[i]);
    }
    auto assumed = hostsim::HostMemberTable::standard().assumedNames();
    // Both lists are sorted the same way, with case counting, so the README may order its names
    // freely; a name missing, added or listed twice still shows.
    listed.sort (false);
    assumed.sort (false);
    // Joined into one text so that a failure prints both lists whole.
    EXPECT_EQ (listed.joinIntoString ("\n"), assumed.joinIntoString ("\n"));
}

TEST (HostMemberTable, EveryAttestedRowCitesItsEvidence)
{
    int attested = 0;
    for (auto& m : hostsim::HostMemberTable::standard().rows())
    {
        // Rows with other tags are passed over, as their notes are held to other rules.
        if (m.evidence != hostsim::Evidence::attested)
            continue;
        ++attested;
        // The citation must be in the row's note, introduced by one of these two phrases, so a
        // note that merely describes the member is not enough.
        EXPECT_TRUE (m.note.contains ("seen: host-language ") || m.note.contains ("seen: public plug-in "))
            << m.qualifiedName() << " is tagged attested with no source: "
                                                               << "cite it in AttestedSources or tag it assumed";
    }
    // The count is printed for information only; no expectation depends on it.
    std::cout << attested << " attested rows, each citing its evidence\n";
}
