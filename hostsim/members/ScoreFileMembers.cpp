/*
 * Fills a HostMemberTable with script members that read and change a score's information texts and
 * that open, find, save and close score files. An entry joins an owner name and a member name to a
 * function that takes a HostCall, reads its arguments by position and answers a Value. Opening and
 * saving report failure as false, while NthScore and GetFolder answer null for what they cannot
 * give. Save and SaveAs share HostSession::saveScoreFile for the score format.
 */
#include "hostsim/members/ScoreFileMembers.h"

#include "hostsim/files/FileReplacer.h"
#include "hostsim/files/HostPath.h"
#include "hostsim/files/PdfSummary.h"
#include "hostsim/members/FolderObject.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
using namespace calls;

namespace
{
void scoreInfoProperty (HostMemberTable& t, const char* name, juce::String ScoreInfo::*field, Evidence evidence = A)
{
    // The member pointer is captured by value, so both lambdas stay usable after registration ends
    // and reach the field in whichever score the call is made on.
    t.addProperty ("Score", name, evidence, [field] (HostCall& c) { return Value (scoreOf (c).info.*field); },
                   [field] (HostCall& c, const Value& v) { scoreOf (c).info.*field = v.toText(); },
                   "kept in the score file's \"info\"");
}

Value scoreFilesOpen (HostCall& c)
{
    // An empty error text means success; any other text goes into the recorded message box unless
    // the second argument is true.
    auto error = c.host.openAnotherScoreFile (c.arg (0).toText());
    if (error.isEmpty())
        return Value (true);
    if (! c.arg (1).toBool())
        c.host.recordMessageBox ("MessageBox", "Could not open the score: " + error);
    return Value (false);
}

Value scoreFilesNthScore (HostCall& c)
{
    auto scores = c.host.openScoreObjects();
    // With two scores open, 0 and 1 give a score and 2 gives null; the fallback -1 is out of range
    // too. The sign is tested before the cast to size_t, where a negative number would become a
    // huge index.
    const auto n = intArg (c, 0, -1);
    return n >= 0 && n < static_cast<int> (scores.size()) ? Value (scores[static_cast<size_t> (n)]) : Value();
}

Value scoreFilesGetFolder (HostCall& c)
{
    auto path = HostPath::absolute (c.arg (0).toText());
    return path ? Value (std::make_shared<FolderObject> (path->getFullPathName())) : Value();
}

Value scoreFilesSaveAs (HostCall& c)
{
    auto& s = scoreOf (c);
    auto target = HostPath::writableTarget (c.arg (0).toText());
    const auto type = c.arg (1).toText();
    if (! target)
        return Value (false);
    if (type == "PDF")
    {
        // Writing a PDF leaves the score's fileName alone, so a later Save still goes to the score
        // file.
        const auto pdf = PdfSummary::make (s);
        return Value (FileReplacer::write (*target, [&pdf] (juce::OutputStream& out) { return out.write (pdf.getData(), pdf.getSize()); }));
    }
    // The comparison is case-sensitive, so "sibl" is refused like an unknown type.
    if (type != "SIBL")
        return Value (false);
    // The file names itself, so the copy to write carries the new name before the score takes it.
    auto saved = s;
    saved.fileName = target->getFullPathName();
    // The score's own name changes only after a successful write, so a failed SaveAs leaves the
    // old FileName in force.
    if (! HostSession::saveScoreFile (saved))
        return Value (false);
    s.fileName = saved.fileName;
    return Value (true);
}

void registerScoreInfo (HostMemberTable& t)
{
    // PartName is not among the score fields seen.
    for (const auto& field : ScoreInfo::fields())
        scoreInfoProperty (t, field.member, field.text, juce::String (field.member) == "PartName" ? U : A);
}
} // namespace

void ScoreFileMembers::registerIn (HostMemberTable& t)
{
    registerScoreInfo (t);
    t.addMethod ("Sibelius", "Open", U, scoreFilesOpen,
                 "(path, quiet): opens a score file of the stand-in's format under any name and brings it to the front "
                 "(an open score of that file just comes to the front); false, with a message box unless quiet, for "
                 "anything else").takes (1, 2);
    t.addProperty ("Sibelius", "ScoreCount", A, [] (HostCall& c) { return Value (static_cast<int> (c.host.openScoreObjects().size())); });
    t.addMethod ("Sibelius", "NthScore", A, scoreFilesNthScore, "0-based, in the order the scores were opened; null outside")
        .takes (1);
    t.addMethod ("Sibelius", "CloseAllWindowsForScore", U, [] (HostCall& c)
    { return Value (c.host.closeScoreWindows (c.arg (0).toObject(), c.arg (1).toBool())); },
                 "(score, save): its objects turn invalid; the last opened of the others comes to the front; a failed "
                 "save keeps it open and answers false").takes (2);
    t.addMethod ("Sibelius", "GetFolder", U, scoreFilesGetFolder,
                 "a folder object for the path; as text the path with the separator at the end; null for a relative path")
        .takes (1);
    t.addMethod ("Score", "Save", U, [] (HostCall& c) { return Value (HostSession::saveScoreFile (scoreOf (c))); },
                 "writes the stand-in's score file to FileName; false when it cannot").takes (0);
    t.addMethod ("Score", "SaveAs", U, scoreFilesSaveAs,
                 "(path, type): \"SIBL\" writes the stand-in's score file and changes FileName; \"PDF\" writes a page "
                 "summary (one page per layout page: title, \"Page n: bars a-b\"); false for other types or a path it "
                 "cannot write").takes (2);
}
} // namespace hostsim
