#include "hostsim/members/ApplicationMembers.h"

#include "hostsim/members/DateObject.h"
#include "hostsim/files/HostPath.h"
#include "hostsim/files/PlainFile.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/members/PluginListObject.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/language/TextDecoding.h"
#include "hostsim/language/ValueBounds.h"

#include "platform/FileWriting.h"
#include "platform/Platform.h"

namespace hostsim
{
namespace
{
using namespace evidence;
const juce::String owner = "Sibelius";

/** Paths from plug-ins are only used when absolute; anything else is a failure, not a guess. */
std::optional<juce::File> fileAt (const Value& path)
{
    auto text = path.toText();
    if (! juce::File::isAbsolutePath (text))
        return std::nullopt;
    return juce::File (text);
}

/** Creates the file or empties it; the folder must exist, as for the host. */
bool createEmpty (const juce::File& file)
{
    return file.getParentDirectory().isDirectory() && platform::replaceFileContent (file, "", 0, false);
}

juce::String folderText (const juce::File& folder) { return folder.getFullPathName() + "/"; }

/** What AppendTextFile and AppendLineToFile (the member) do with the text. */
bool appendText (HostCall& c, const juce::String& text, const juce::String& member)
{
    auto file = fileAt (c.arg (0));
    const bool unicode = c.arg (2).toBool();
    if (file && ! file->exists())
        c.relyOn ("Sibelius", member + ":missingFile");
    if (! file || ! file->existsAsFile())
        return false;
    // A pipe or a device in the file's place is not read, nor appended to.
    auto read = PlainFile::read (*file, static_cast<size_t> (HostPath::maxReadBytes));
    if (! read.ok)
        return false;
    const auto& existing = read.bytes;
    // Not forced to disk, as the framework's flush would: the kit reads the mailbox files at once
    // from the page cache, and a sync per appended line held every menu click up for milliseconds.
    if (TextDecoding::startsWithUtf16Bom (existing) || (existing.isEmpty() && unicode))
    {
        const auto bytes = TextDecoding::encodeUtf16Le (text, existing.isEmpty());
        return platform::appendToFile (*file, bytes.getData(), bytes.getSize(), false);
    }
    return platform::appendToFile (*file, text.toRawUTF8(), text.getNumBytesAsUTF8(), false);
}

/** The lines fromLines makes of a text with LF line ends, a last empty one left out. */
size_t lineCount (const juce::String& text)
{
    size_t breaks = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        breaks += *p == '\n' ? 1 : 0;
    return breaks + (text.endsWithChar ('\n') || text.isEmpty() ? 0 : 1);
}

Value readTextFile (HostCall& c)
{
    auto file = fileAt (c.arg (0));
    juce::MemoryBlock bytes;
    if (file && ! file->exists())
        c.relyOn ("Sibelius", "ReadTextFile:missingFile");
    if (! file || ! file->existsAsFile())
        return {};
    // Bounded before reading: the file's text, and its lines before each is made.
    ValueBounds::checkTextBytes (static_cast<size_t> (file->getSize()), "ReadTextFile");
    auto read = PlainFile::read (*file, ValueBounds::maxTextBytes);
    if (! read.ok)
        return {};
    bytes = std::move (read.bytes);
    juce::String error;
    auto text = TextDecoding::decode (bytes, error);
    if (! text)
        return {};
    const auto lf = TextDecoding::toLf (*text);
    ValueBounds::checkElements (lineCount (lf), "ReadTextFile");
    auto lines = juce::StringArray::fromLines (lf);
    if (lines.size() > 0 && lines[lines.size() - 1].isEmpty())
        lines.remove (lines.size() - 1);
    std::vector<Value> values;
    for (auto& l : lines)
        values.emplace_back (l);
    return Value (std::make_shared<SparseArray> (std::move (values), SparseArray::Kind::oldStyle));
}

Value messageBox (HostCall& c)
{
    c.host.recordMessageBox ("MessageBox", c.arg (0).toText());
    return {};
}

Value yesNoMessageBox (HostCall& c)
{
    const bool answer = c.host.nextYesNoAnswer();
    c.host.recordMessageBox ("YesNoMessageBox", c.arg (0).toText(), answer);
    return Value (answer);
}

Value showDialog (HostCall& c)
{
    c.relyOn (owner, "ShowDialog:noPerson");
    const bool answer = c.host.nextYesNoAnswer();
    c.host.recordMessageBox ("ShowDialog", c.arg (0).toText(), answer);
    return Value (answer);
}
} // namespace

void ApplicationMembers::registerIn (HostMemberTable& t)
{
    t.addProperty (owner, "ProgramVersion", A, [] (HostCall& c) { return Value (c.host.config().programVersion); });
    t.addProperty (owner, "OSVersionString", A, [] (HostCall& c) { return Value (c.host.config().osVersionText); });
    t.addProperty (owner, "ApplicationLanguage", A, [] (HostCall&) { return Value ("English"); }, {},
                   "'English': the stand-in speaks no other language");
    t.addProperty (owner, "CurrentDate", A, [] (HostCall&) { return Value (std::make_shared<DateObject> (juce::Time::getCurrentTime())); },
                   {}, "the local date and time now, as a Date");
    const std::pair<const char*, int (juce::Time::*)() const noexcept> dateParts[] {
        { "Year", &juce::Time::getYear },       { "DayOfMonth", &juce::Time::getDayOfMonth }, { "Hours", &juce::Time::getHours },
        { "Minutes", &juce::Time::getMinutes }, { "Seconds", &juce::Time::getSeconds },
    };
    for (auto [name, part] : dateParts)
        t.addProperty ("Date", name, A, [part = part] (HostCall& c) { return Value ((static_cast<DateObject&> (*c.self).time().*part)()); });
    t.addProperty ("Date", "Month", A, [] (HostCall& c) { return Value (static_cast<DateObject&> (*c.self).time().getMonth() + 1); }, {},
                   "1 for January: the evidence names the member, not its numbering");
    t.addProperty (owner, "PathSeparator", A, [] (HostCall&) { return Value ("/"); }, {}, "'/' because the stand-in's files are Linux files");
    t.addMethod (owner, "Execute", U, [] (HostCall& c) { return Value (c.host.execute (c.arg (0).toText())); },
                 "runs a host command id on the selection; logged always; unknown ids are no error. Inside a call "
                 "'undo' takes back that call's last host operation, or the last earlier call when it has none, and a "
                 "'redo' right after such an undo brings that call back (assumed: a plug-in puts back what it took); "
                 "reading the score is no step of its own (assumed); false, running nothing, when refused").takes (1).refusesWith (Value (false));
    t.addProperty (owner, "ActiveScore", A, [] (HostCall& c) { return Value (c.host.activeScoreObject()); });
    t.addMethod (owner, "GetUserSibeliusFolder", U, [] (HostCall&)
    { return Value (folderText (platform::getUserAppDataFolder().getChildFile ("Avid").getChildFile ("Sibelius"))); },
                 "ends with the separator; its Plugins sub-folder is the host's plug-in folder").takes (0);
    t.addMethod (owner, "GetUserApplicationDataFolder", A, [] (HostCall&) { return Value (folderText (platform::getUserAppDataFolder())); })
        .takes (0);
    t.addMethod (owner, "GetDocumentsFolder", A, [] (HostCall&)
    { return Value (folderText (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory))); }).takes (0);
    t.addMethod (owner, "MessageBox", A, messageBox, "logged; never waits for a person").takes (1);
    t.addMethod (owner, "YesNoMessageBox", A, yesNoMessageBox, "answered from the scripted answers").takes (1);
    t.addMethod (owner, "ShowDialog", A, showDialog, "(dialog, plug-in): true when the dialog's OK button ends it").takes (2);
    t.addReading (owner, "ShowDialog", "noPerson", "no dialog is shown: the plug-in's variables keep their values and the answer "
                                                   "is the next scripted yes/no answer, as a person pressing OK or Cancel");
    t.addMethod (owner, "SelectFolder", A, [] (HostCall& c)
    {
        c.relyOn (owner, "SelectFolder:noPerson");
        return Value();
    }, "asks the user for a folder").takes (0);
    t.addReading (owner, "SelectFolder", "noPerson", "no one picks a folder: the answer is null, as when the user cancels");
    t.addProperty (owner, "Plugins", A, [] (HostCall&) { return Value (std::make_shared<PluginListObject>()); }, {},
                   "the loaded plug-ins' objects, by name");
    t.addMethod ("PluginList", "Contains", A, [] (HostCall& c) { return Value (c.host.findPlugin (c.arg (0).toText()) != nullptr); },
                 "(name): whether a plug-in of that name is loaded").takes (1);
    t.addMethod (owner, "CreateTextFile", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && createEmpty (*file));
    }, "creates or empties the file").takes (1);
    t.addMethod (owner, "AppendTextFile", A, [] (HostCall& c) { return Value (appendText (c, c.arg (1).toText(), "AppendTextFile")); },
                 "(path, text[, unicode]): the unicode option writes UTF-16LE with BOM").takes (2, 3);
    t.addReading (owner, "AppendTextFile", "missingFile", "false, writing nothing, when the file does not exist");
    t.addMethod (owner, "AppendLineToFile", A, [] (HostCall& c) { return Value (appendText (c, c.arg (1).toText() + "\r\n", "AppendLineToFile")); },
                 "(path, text[, unicode]): the text and a CR LF line end, as Windows files end their lines (only the "
                 "kit, which reads either end, sees which)").takes (2, 3);
    t.addReading (owner, "AppendLineToFile", "missingFile", "false, writing nothing, when the file does not exist");
    t.addMethod (owner, "ReadTextFile", A, readTextFile, "(path[, unicode]): the lines as an old-style array").takes (1, 2);
    t.addReading (owner, "ReadTextFile", "missingFile", "null when the file does not exist");
    t.addMethod (owner, "FileExists", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && file->existsAsFile());
    }).takes (1);
    t.addMethod (owner, "FolderExists", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && file->isDirectory());
    }).takes (1);
    t.addMethod (owner, "CreateFolder", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && file->createDirectory().wasOk());
    }).takes (1);
    t.addMethod (owner, "LaunchApplication", A, [] (HostCall& c) { return Value (c.host.launch (c.arg (0).toText())); },
                 "starts the program without arguments and logs it").takes (1);
}
} // namespace hostsim
