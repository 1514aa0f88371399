#include "hostsim/members/ApplicationMembers.h"

#include "hostsim/members/HostMemberTable.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/language/TextDecoding.h"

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
    if (! file.getParentDirectory().isDirectory())
        return false;
    juce::FileOutputStream out (file);
    if (out.failedToOpen() || ! out.setPosition (0))
        return false;
    return out.truncate().wasOk();
}

juce::String folderText (const juce::File& folder) { return folder.getFullPathName() + "/"; }

bool appendText (const Value& path, const juce::String& text, bool unicode)
{
    auto file = fileAt (path);
    if (! file || ! file->existsAsFile())
        return false;
    juce::MemoryBlock existing;
    file->loadFileAsData (existing);
    // Not forced to disk, as the framework's flush would: the kit reads the mailbox files at once
    // from the page cache, and a sync per appended line held every menu click up for milliseconds.
    if (TextDecoding::startsWithUtf16Bom (existing) || (existing.isEmpty() && unicode))
    {
        const auto bytes = TextDecoding::encodeUtf16Le (text, existing.isEmpty());
        return platform::appendToFile (*file, bytes.getData(), bytes.getSize(), false);
    }
    return platform::appendToFile (*file, text.toRawUTF8(), text.getNumBytesAsUTF8(), false);
}

Value readTextFile (HostCall& c)
{
    auto file = fileAt (c.arg (0));
    juce::MemoryBlock bytes;
    if (! file || ! file->existsAsFile() || ! file->loadFileAsData (bytes))
        return {};
    juce::String error;
    auto text = TextDecoding::decode (bytes, error);
    if (! text)
        return {};
    auto lines = juce::StringArray::fromLines (TextDecoding::toLf (*text));
    if (lines.size() > 0 && lines[lines.size() - 1].isEmpty())
        lines.remove (lines.size() - 1);
    std::vector<Value> values;
    for (auto& l : lines)
        values.emplace_back (l);
    return Value (std::make_shared<SparseArray> (std::move (values)));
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
} // namespace

void ApplicationMembers::registerIn (HostMemberTable& t)
{
    t.addProperty (owner, "ProgramVersion", A, [] (HostCall& c) { return Value (c.host.config().programVersion); });
    t.addProperty (owner, "OSVersionString", A, [] (HostCall& c) { return Value (c.host.config().osVersionText); });
    t.addProperty (owner, "PathSeparator", A, [] (HostCall&) { return Value ("/"); }, {}, "'/' because the stand-in's files are Linux files");
    t.addMethod (owner, "Execute", U, [] (HostCall& c) { return Value (c.host.execute (c.arg (0).toText())); },
                 "runs a host command id on the selection; logged always; unknown ids are no error. Inside a call "
                 "'undo' takes back that call's last host operation, or the last earlier call when it has none");
    t.addProperty (owner, "ActiveScore", A, [] (HostCall& c) { return Value (c.host.activeScoreObject()); });
    t.addMethod (owner, "GetUserSibeliusFolder", U, [] (HostCall&)
    { return Value (folderText (platform::getUserAppDataFolder().getChildFile ("Avid").getChildFile ("Sibelius"))); },
                 "ends with the separator; its Plugins sub-folder is the host's plug-in folder");
    t.addMethod (owner, "GetUserApplicationDataFolder", A, [] (HostCall&) { return Value (folderText (platform::getUserAppDataFolder())); });
    t.addMethod (owner, "GetDocumentsFolder", A, [] (HostCall&)
    { return Value (folderText (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory))); });
    t.addMethod (owner, "MessageBox", A, messageBox, "logged; never waits for a person");
    t.addMethod (owner, "YesNoMessageBox", A, yesNoMessageBox, "answered from the scripted answers");
    t.addMethod (owner, "CreateTextFile", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && createEmpty (*file));
    }, "creates or empties the file");
    t.addMethod (owner, "AppendTextFile", A, [] (HostCall& c)
    { return Value (appendText (c.arg (0), c.arg (1).toText(), c.arg (2).toBool())); },
                 "false when the file does not exist (assumed); Unicode option writes UTF-16LE with BOM");
    t.addMethod (owner, "AppendLineToFile", A, [] (HostCall& c)
    { return Value (appendText (c.arg (0), c.arg (1).toText() + "\r\n", c.arg (2).toBool())); },
                 "line end CR LF (assumed, as on Windows)");
    t.addMethod (owner, "ReadTextFile", A, readTextFile, "lines as a SparseArray; null when missing (assumed)");
    t.addMethod (owner, "FileExists", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && file->existsAsFile());
    });
    t.addMethod (owner, "FolderExists", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && file->isDirectory());
    });
    t.addMethod (owner, "CreateFolder", A, [] (HostCall& c)
    {
        auto file = fileAt (c.arg (0));
        return Value (file && file->createDirectory().wasOk());
    });
    t.addMethod (owner, "LaunchApplication", A, [] (HostCall& c) { return Value (c.host.launch (c.arg (0).toText())); },
                 "starts the program without arguments and logs it");
}
} // namespace hostsim
