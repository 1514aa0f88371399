/*
 * Runs plug-in methods against the open scores and keeps what the host remembers around them: undo
 * history, playback, menu, scripted answers and logs. A call goes from callMethod or clickMenu to
 * run, which interprets it, turns its result or error into a RunResult and records one undo step.
 * The front score's undo and redo stacks live in the session itself, while those of the other open
 * scores wait in their entries until bringToFront swaps them. One recursive lock guards the shared
 * state, so locked methods can call each other and be called again from inside a run.
 */
#include "hostsim/session/HostSession.h"

#include "core/OutsideJson.h"
#include "hostsim/language/Interpreter.h"
#include "hostsim/language/JsonBridge.h"
#include "hostsim/language/JsonWriter.h"
#include "hostsim/language/PluginLoader.h"
#include "hostsim/language/ReferenceSweep.h"
#include "hostsim/language/RunStop.h"
#include "hostsim/files/FileReplacer.h"
#include "hostsim/files/HostPath.h"
#include "hostsim/files/PlainFile.h"
#include "hostsim/members/ApplicationObject.h"
#include "hostsim/members/ScoreObject.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/ScoreCommands.h"
#include "hostsim/score/SelectionQuery.h"
#include "hostsim/score/TempoMap.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"

#include "platform/Platform.h"

#include <iostream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace hostsim
{
using Lock = std::lock_guard<std::recursive_mutex>;

HostSession::HostSession (HostConfig config)
    : settings (std::move (config)),
      trusted (settings.trustedMembers.begin(), settings.trustedMembers.end()),
      application (std::make_shared<ApplicationObject>()),
      utilsObject (std::make_shared<HostObject> ("utils"))
{
    clock.setRealTime (settings.realTimePlayback);
}

HostSession::~HostSession()
{
    // The roots are gathered here, while the plug-ins and open scores still exist; member
    // destruction starts only after this body.
    ReferenceSweep::release (scriptRoots(), {});
}

std::vector<ObjectPtr> HostSession::scriptRoots() const
{
    std::vector<ObjectPtr> roots { application, utilsObject };
    for (auto& open : openScores)
        roots.push_back (open.object);
    for (auto& [key, plugin] : plugins)
        roots.push_back (plugin);
    return roots;
}

juce::File HostSession::installedPluginFolder()
{
    return platform::getUserAppDataFolder().getChildFile ("Avid").getChildFile ("Sibelius").getChildFile ("Plugins");
}

// A null plug-in means that loading failed, and the loader's error is passed on. Keys are lower
// case, so names differing only in case clash, and the plug-in loaded first stays.
juce::String HostSession::addPlugin (std::shared_ptr<Plugin> plugin, const juce::String& error)
{
    if (plugin == nullptr)
        return error;
    Lock l (lock);
    auto key = plugin->name().toLowerCase();
    if (plugins.count (key) > 0)
        return plugin->name() + ".plg: a plug-in of this name is already loaded";
    plugins[key] = std::move (plugin);
    return {};
}

static PluginLoader::Rules loaderRules (const HostConfig& config)
{
    return { config.strict, [] (const juce::String& name) { return HostMemberTable::standard().isHostName (name); } };
}

juce::String HostSession::loadPluginFile (const juce::File& file)
{
    auto result = PluginLoader::loadFile (file, loaderRules (settings));
    return addPlugin (result.plugin, result.error);
}

juce::String HostSession::loadPluginText (const juce::String& name, const juce::String& text)
{
    auto result = PluginLoader::loadText (name, text, loaderRules (settings));
    return addPlugin (result.plugin, result.error);
}

// An unknown name is ignored. The plug-in leaves the table before the collection, so the table no
// longer keeps it alive, and its menu entries go too, as they would lead nowhere.
void HostSession::unloadPlugin (const juce::String& name)
{
    Lock l (lock);
    const auto found = plugins.find (name.toLowerCase());
    if (found == plugins.end())
        return;
    plugins.erase (found);
    collector.collect();
    menu.erase (std::remove_if (menu.begin(), menu.end(), [&] (auto& e) { return e.plugin.equalsIgnoreCase (name); }), menu.end());
}

juce::StringArray HostSession::loadPluginFolder (const juce::File& folder)
{
    juce::StringArray errors;
    if (! folder.isDirectory())
    {
        errors.add (folder.getFullPathName() + ": no such folder");
        return errors;
    }
    // A folder linked inside itself is walked once. The framework takes a socket for a folder (its
    // mode shares the folder's bit), so every entry of the name is listed, and only real folders
    // left out: a socket, a pipe or a device is refused by name, unread.
    auto files = folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*.plg", juce::File::FollowSymlinks::noCycles);
    files.removeIf ([] (const juce::File& f)
    {
        struct stat info {};
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode);
    });
    // Sorted before the cut, so the same folder always loads the same files in the same order;
    // that order also decides which of two plug-ins with one name wins.
    files.sort();
    if (files.size() > maxPluginFiles)
    {
        errors.add (folder.getFullPathName() + ": " + juce::String (files.size()) + " plug-in files, more than the "
                    + juce::String (maxPluginFiles) + " the host loads; the first " + juce::String (maxPluginFiles) + " are loaded");
        files.removeRange (maxPluginFiles, files.size());
    }
    for (auto& f : files)
        if (auto e = loadPluginFile (f); e.isNotEmpty())
            errors.add (e);
    return errors;
}

juce::StringArray HostSession::loadInstalledPlugins()
{
    auto folder = installedPluginFolder();
    return folder.isDirectory() ? loadPluginFolder (folder) : juce::StringArray();
}

juce::StringArray HostSession::pluginNames() const
{
    Lock l (lock);
    juce::StringArray names;
    for (auto& [key, p] : plugins)
        names.add (p->name());
    return names;
}

std::shared_ptr<Plugin> HostSession::findPlugin (const juce::String& name) const
{
    Lock l (lock);
    auto it = plugins.find (name.toLowerCase());
    return it == plugins.end() ? nullptr : it->second;
}

ObjectPtr HostSession::globalObject (const juce::String& name)
{
    if (name.equalsIgnoreCase ("Sibelius"))
        return application;
    if (name.equalsIgnoreCase ("utils"))
        return utilsObject;
    return nullptr;
}

ObjectPtr HostSession::activeScoreObject()
{
    Lock l (lock);
    return scoreObject;
}

// Writing can fail on the reply size or on the call's own limits, which the callback checks as the
// text grows. The error is thrown again with the call's name in front, and run reports it as a
// failed call.
void HostSession::writeAnswer (const Value& value, JsonText& text, Interpreter& interp, const juce::String& call) const
{
    try
    {
        JsonWriter::write (value, text, { settings.maxReplyBytes, [&interp] { interp.checkLimits(); } });
    }
    catch (const ScriptError& e)
    {
        throw ScriptError (call + ": " + e.message());
    }
}

// Runs one plug-in call from start to end under the lock. The state before it is kept, the
// interpreter's result or exception becomes the outcome, and then drawing, the undo step and the
// garbage are settled whatever the outcome was. Exceptions of the caught kinds do not leave this
// method, so the steps after the try block still run. The per-operation undo states are cleared
// first because they belong to a single call.
RunResult HostSession::run (const std::shared_ptr<Plugin>& plugin, const juce::String& method, std::vector<Value> args,
                            RunResult::Form form)
{
    Lock l (lock);
    CycleCollector::Scope collecting (collector);
    RunResult result;
    running = true;
    beforeLastOperation.reset();
    undoneOperation.reset();
    // Shares the cached snapshot where nothing has changed, so a call that only reads does not
    // copy the score.
    const auto before = score != nullptr ? snapshot() : nullptr;
    const auto redrawBefore = score != nullptr && score->redraw;
    // The call's undo step belongs to the score in front when it began, even when it brought
    // another score to the front; a weak reference lets a score closed in the call go at once.
    const std::weak_ptr<SimScore> startScore = score;
    historyMovedInRun = false;
    try
    {
        // Lives inside the try block, so it is gone before the collection at the end.
        Interpreter interp (*this);
        auto value = interp.callPluginMethod (plugin, method, std::move (args));
        // Written under the call's limits whatever the form: the text bounds the tree too.
        JsonText text; // a value that cannot be written leaves no half text behind
        writeAnswer (value, text, interp, plugin->name() + "." + method);
        if (form == RunResult::Form::text)
            result.valueText = std::move (text);
        else
            result.value = JsonBridge::toJson (value);
        result.outcome = RunResult::Outcome::returned;
    }
    catch (const RunStop& stop)
    {
        result.outcome = stop.byStopPlugin ? RunResult::Outcome::stopped : RunResult::Outcome::exited;
        result.message = stop.message;
    }
    catch (const ScriptError& e)
    {
        result.outcome = RunResult::Outcome::failed;
        result.message = e.describe();
    }
    catch (const std::exception& e)
    {
        result.outcome = RunResult::Outcome::failed;
        result.message = plugin->name() + "." + method + ": " + e.what();
    }
    if (result.outcome == RunResult::Outcome::failed)
        failureLog.add (result.message);
    // A run that ends early cannot switch drawing back on itself; the host must not stay frozen.
    running = false;
    // Null when the call closed its starting score; recordStep then does nothing.
    const auto changed = startScore.lock();
    // Drawing comes back only if it was on before the call; a score that already had it off keeps
    // it off.
    if (! result.ok() && changed != nullptr && redrawBefore)
        changed->redraw = true;
    // One plug-in call is one undo step, as the host groups a plug-in's changes (assumed); a
    // call that walked the history made no step of its own.
    if (! historyMovedInRun)
        recordStep (changed, before.get());
    // What the call left held only by cycles goes now: a call each time leaving a container that
    // holds itself would otherwise fill the machine over a day of use.
    collector.collect();
    return result;
}

RunResult HostSession::callMethod (const juce::String& pluginName, const juce::String& method, const juce::var& args,
                                   RunResult::Form form)
{
    auto plugin = findPlugin (pluginName);
    if (plugin == nullptr)
        return { RunResult::Outcome::failed, {}, "no plug-in named '" + pluginName + "' is loaded" };
    // A void value stands for no arguments; any other value that is not an array is refused before
    // a plug-in runs.
    if (! args.isVoid() && ! args.isArray())
        return { RunResult::Outcome::failed, {}, "the arguments must be a JSON array" };
    // The arguments are made under the lock, so a collection never meets one half built.
    Lock l (lock);
    CycleCollector::Scope collecting (collector);
    std::vector<Value> values;
    try
    {
        if (auto* array = args.getArray())
            for (auto& a : *array)
                values.push_back (JsonBridge::toValue (a));
    }
    catch (const ScriptError& e)
    {
        return { RunResult::Outcome::failed, {}, "the arguments of " + plugin->name() + "." + method + ": " + e.message() };
    }
    return run (plugin, method, std::move (values), form);
}

std::vector<RunResult> HostSession::runInitialize()
{
    std::vector<RunResult> results;
    for (auto& name : pluginNames())
        if (auto plugin = findPlugin (name); plugin->findMethod ("Initialize") != nullptr)
            results.push_back (run (plugin, "Initialize", {}));
    return results;
}

void HostSession::addMenuEntry (const MenuEntry& entry)
{
    Lock l (lock);
    menu.push_back (entry);
}

std::vector<MenuEntry> HostSession::menuEntries() const
{
    Lock l (lock);
    return menu;
}

RunResult HostSession::clickMenu (const juce::String& entryText)
{
    // The entry is copied and the lock released before the call, since the plug-in may change the
    // menu while it runs.
    MenuEntry chosen;
    {
        Lock l (lock);
        auto it = std::find_if (menu.begin(), menu.end(), [&] (auto& e) { return e.text == entryText; });
        if (it == menu.end())
            return { RunResult::Outcome::failed, {}, "the Plug-ins menu has no entry '" + entryText + "'" };
        chosen = *it;
    }
    auto plugin = findPlugin (chosen.plugin);
    if (plugin == nullptr)
        return { RunResult::Outcome::failed, {}, "the plug-in of menu entry '" + entryText + "' is gone" };
    return run (plugin, chosen.method, {});
}

// Adds the state before a change as one undo step. Nothing is recorded without a score, without a
// difference in content, or for a score that is no longer open. The front score's stacks are the
// session's own, another score's are in its entry. A new step empties redo, because the undone
// states no longer follow from the present one.
void HostSession::recordStep (const std::shared_ptr<SimScore>& changed, const SimScore* before)
{
    if (changed == nullptr || before == nullptr || before->sameContent (*changed))
        return;
    auto* entry = changed == score ? nullptr : findOpen (changed.get());
    if (changed != score && entry == nullptr)
        return;
    auto& undo = entry != nullptr ? entry->undoSteps : undoStack;
    auto& redo = entry != nullptr ? entry->redoSteps : redoStack;
    undo.push_back (*before);
    redo.clear();
}

// Serves undo and redo alike, with the stacks exchanged. With undo steps [A, B] and the score at
// C, an undo leaves undo [A], redo [C] and the score at B. The content is restored into the same
// SimScore, so pointers to it stay valid.
void HostSession::swapScore (std::vector<SimScore>& from, std::vector<SimScore>& to)
{
    if (score == nullptr || from.empty())
        return;
    to.push_back (*score);
    score->restoreContent (from.back());
    from.pop_back();
}

// Reuses the last copy while the score still has the same state, since copying a large score is
// costly. The copy is const, so several holders can share it. A front score must exist.
std::shared_ptr<const SimScore> HostSession::snapshot()
{
    if (lastSnapshot == nullptr || ! lastSnapshot->sameState (*score))
        lastSnapshot = std::make_shared<const SimScore> (*score);
    return lastSnapshot;
}

void HostSession::beforeScoreEdit()
{
    Lock l (lock);
    // Each edit inside a call replaces the previous state, so only the latest operation can be
    // taken back on its own. Outside a call nothing is kept here.
    if (running && score != nullptr)
        beforeLastOperation = snapshot();
}

// The result tells whether the command is a transport command, not whether it did something:
// moving the line to the selection is known but has no effect without a passage selection. Play
// first asks isPlaying, which also brings the line up to date.
bool HostSession::applyTransport (const juce::String& commandId)
{
    if (commandId == "play/stop")
        isPlaying() ? stopPlayback() : play();
    else if (commandId == "playback_stop")
        stopPlayback();
    else if (commandId == "playback_line_to_start")
        goToStart();
    else if (commandId == "move_playback_to_selection" && score != nullptr && score->selection.passage)
        setPlaybackLine (score->selection.firstBar, score->selection.startPos);
    else
        return commandId == "move_playback_to_selection";
    return true;
}

// Transport comes first, then history, and the rest goes to ScoreCommands. Undo and redo count as
// known even with an empty history.
bool HostSession::applyCommand (const juce::String& commandId)
{
    if (applyTransport (commandId))
        return true;
    if (commandId == "undo")
        swapScore (undoStack, redoStack);
    else if (commandId == "redo")
        swapScore (redoStack, undoStack);
    else
        return ScoreCommands::run (commandId, score.get());
    return true;
}

bool HostSession::runCommand (const juce::String& commandId) { return runCommands ({ commandId }).isEmpty(); }

// The edits of a batch make one undo step, unless undo or redo splits it. For edit, edit, undo,
// the two edits are first recorded as one step, which the undo then takes back whole. The ids that
// were not recognised are returned, and the batch goes on past them.
juce::StringArray HostSession::runCommands (const juce::StringArray& commandIds)
{
    Lock l (lock);
    juce::StringArray unknown;
    auto before = score != nullptr ? std::optional<SimScore> (*score) : std::nullopt;
    for (auto& id : commandIds)
    {
        logCommand (id);
        const bool history = id == "undo" || id == "redo";
        if (history)
            recordStep (score, before ? &*before : nullptr); // the batch's own edits so far are one step of their own
        if (! applyCommand (id))
            unknown.add (id);
        // Taken afresh, so the move through history is not itself recorded as an edit at the end,
        // which would also empty redo.
        if (history)
            before = score != nullptr ? std::optional<SimScore> (*score) : std::nullopt;
    }
    recordStep (score, before ? &*before : nullptr);
    return unknown;
}

bool HostSession::execute (const juce::String& commandId)
{
    Lock l (lock);
    // Outside a call, and for commands other than undo and redo, the command is applied directly.
    // Inside a call the state before it is kept first, so that a following undo can return to it.
    if (! running || (commandId != "undo" && commandId != "redo"))
    {
        if (running && score != nullptr)
            beforeLastOperation = snapshot();
        logCommand (commandId);
        return applyCommand (commandId);
    }
    logCommand (commandId);
    // Inside a call, undo takes back the call's last host operation and redo brings it back; a
    // call with nothing of its own to take back steps through the history of earlier calls, as
    // an undo request from the kit does (assumed).
    const bool undo = commandId == "undo";
    auto& from = undo ? beforeLastOperation : undoneOperation;
    auto& to = undo ? undoneOperation : beforeLastOperation;
    // If an operation took the score from A to B, undo keeps B in undoneOperation and restores A;
    // a redo then goes back to B. The used state is cleared, so a second undo in the same call
    // falls through to the history of earlier calls.
    if (score != nullptr && from)
    {
        to = snapshot();
        score->restoreContent (*from);
        from.reset();
    }
    else if (score != nullptr && ! (undo ? undoStack : redoStack).empty())
    {
        undo ? swapScore (undoStack, redoStack) : swapScore (redoStack, undoStack);
        // Keeps run from recording the move as a new step, which would empty the redo stack just
        // filled.
        historyMovedInRun = true;
    }
    return true;
}

// Called before the command is applied, so the record holds the selection the command starts from.
// The var takes over the new object through its reference count.
void HostSession::logCommand (const juce::String& commandId)
{
    commands.add (commandId);
    auto* record = new juce::DynamicObject();
    record->setProperty ("command", commandId);
    record->setProperty ("selection", score != nullptr ? ScoreFile::writeSelection (*score) : juce::var());
    commandSelections.add (juce::var (record));
}

juce::var HostSession::commandRecords() const
{
    Lock l (lock);
    return commandSelections;
}

juce::StringArray HostSession::commandLog() const
{
    Lock l (lock);
    return commands;
}

namespace
{
/** Reads a score file of the stand-in's format; empty on success, else the error. */
juce::String readHostScoreFile (const juce::File& file, SimScore& into)
{
    if (! file.existsAsFile())
        return file.getFullPathName() + ": no such file";
    if (! HostPath::readableSource (file.getFullPathName()))
        return file.getFullPathName() + ": not a plain file of at most 256 MB";
    juce::var json;
    const auto read = PlainFile::read (file, static_cast<size_t> (HostPath::maxReadBytes));
    if (! read.ok)
        return read.error;
    auto parsed = utils::parseOutsideJson (juce::String::createStringFromData (read.bytes.getData(), static_cast<int> (read.bytes.getSize())), json);
    if (parsed.failed())
        return file.getFullPathName() + ": " + parsed.getErrorMessage();
    juce::String error;
    if (! ScoreFile::read (json, into, error))
        return file.getFullPathName() + ": " + error;
    return {};
}
} // namespace

void HostSession::openScore (const SimScore& s)
{
    Lock l (lock);
    closeScore();
    addOpenScore (s);
    // The first run's undo step shares this state instead of copying a large score at the click.
    lastSnapshot = std::make_shared<const SimScore> (s);
}

juce::String HostSession::openScoreFile (const juce::File& file)
{
    SimScore s;
    auto error = readHostScoreFile (file, s);
    // Opening happens only after a clean read, so a bad file leaves the scores already open
    // untouched.
    if (error.isEmpty())
        openScore (s);
    return error;
}

void HostSession::closeScore()
{
    Lock l (lock);
    openScores.clear();
    dropFront();
    lastSnapshot.reset(); // no copy of a closed score stays behind
}

// Clears what belongs to the front score but leaves openScores to the caller. The clock stops too,
// as its time would mean nothing for the next score.
void HostSession::dropFront()
{
    score.reset();
    scoreObject.reset();
    undoStack.clear();
    redoStack.clear();
    beforeLastOperation.reset();
    undoneOperation.reset();
    clock.stop();
}

// Compares by address, not content, so two equal scores stay apart. The pointer leads into the
// vector and holds only until an entry is added or removed.
HostSession::OpenScore* HostSession::findOpen (const SimScore* s)
{
    auto it = std::find_if (openScores.begin(), openScores.end(), [s] (auto& o) { return o.data.get() == s; });
    return it == openScores.end() ? nullptr : &*it;
}

void HostSession::addOpenScore (const SimScore& s)
{
    OpenScore entry;
    entry.data = std::make_shared<SimScore> (s);
    entry.object = std::make_shared<ScoreObject> (entry.data);
    openScores.push_back (std::move (entry));
    bringToFront (openScores.back());
}

// Puts the current score's history into its entry before loading the new one's; the other order
// would overwrite it. After dropFront there is no current score, and the saving is skipped. The
// entry's score and script object are shared, not copied, so references held by scripts remain
// valid.
void HostSession::bringToFront (OpenScore& entry)
{
    if (entry.data == score)
        return;
    if (auto* current = findOpen (score.get()))
    {
        current->undoSteps = std::move (undoStack);
        current->redoSteps = std::move (redoStack);
    }
    undoStack = std::move (entry.undoSteps);
    redoStack = std::move (entry.redoSteps);
    entry.undoSteps.clear();
    entry.redoSteps.clear();
    score = entry.data;
    scoreObject = entry.object;
    // An undo inside the call is about the score that was in front.
    beforeLastOperation.reset();
    undoneOperation.reset();
    clock.stop();
}

juce::String HostSession::openAnotherScoreFile (const juce::String& path)
{
    Lock l (lock);
    auto file = HostPath::absolute (path);
    if (! file)
        return path.substring (0, 300) + ": not an absolute path of at most 4096 characters";
    const auto fullPath = file->getFullPathName();
    // A file already open is brought to the front without being read again, so its unsaved edits
    // survive.
    auto open = std::find_if (openScores.begin(), openScores.end(), [&] (auto& o) { return o.data->fileName == fullPath; });
    if (open != openScores.end())
    {
        bringToFront (*open);
        return {};
    }
    SimScore s;
    auto error = readHostScoreFile (*file, s);
    if (error.isNotEmpty())
        return error;
    // Set to the full path so that a later open of the same file finds this score and a save
    // writes back to it.
    s.fileName = fullPath;
    addOpenScore (s);
    return {};
}

std::vector<ObjectPtr> HostSession::openScoreObjects()
{
    Lock l (lock);
    std::vector<ObjectPtr> objects;
    for (auto& open : openScores)
        objects.push_back (open.object);
    return objects;
}

bool HostSession::saveScoreFile (const SimScore& s)
{
    auto target = HostPath::writableTarget (s.fileName);
    // Written inside the replacer, so a program ending lets the whole save finish.
    return target && FileReplacer::write (*target, [&s] (juce::OutputStream& out) {
        return out.writeText (juce::JSON::toString (ScoreFile::write (s)), false, false, "\n");
    });
}

// Accepts only a script object of the score kind whose score is still open. When asked to save, a
// failed save returns false and keeps the score open, so no edits are lost. If the front score
// closes, the last one left in the list comes forward.
bool HostSession::closeScoreWindows (const ObjectPtr& object, bool save)
{
    Lock l (lock);
    auto ref = std::dynamic_pointer_cast<ScoreObject> (object);
    // The locked pointer keeps the score alive until the method ends, even after its entry is
    // erased.
    auto data = ref != nullptr && ref->kind() == ScoreObject::Kind::score ? ref->scoreData().lock() : nullptr;
    auto* entry = data != nullptr ? findOpen (data.get()) : nullptr;
    if (entry == nullptr || (save && ! saveScoreFile (*data)))
        return false;
    const bool wasInFront = data == score;
    openScores.erase (openScores.begin() + (entry - openScores.data()));
    if (wasInFront)
    {
        dropFront();
        if (! openScores.empty())
            bringToFront (openScores.back());
    }
    return true;
}

juce::var HostSession::dumpScore() const
{
    Lock l (lock);
    return score != nullptr ? ScoreFile::write (*score) : juce::var();
}

void HostSession::play()
{
    Lock l (lock);
    // Brings the line up to date first: a clock that has passed the end is stopped here, and play
    // can then start again.
    followPlayback();
    if (score == nullptr || clock.isRunning())
        return;
    playLog.push_back (SelectionQuery::soundingStaffNumbers (*score));
    // The clock counts milliseconds from the start of the score, not from the line, so it starts
    // at the line's own time.
    clock.start (TempoMap (*score).timeMsAt (score->barStartTicks (score->playbackBar) + score->playbackPos));
}

// Moves the playback line only when asked: clock time becomes ticks through the tempo map, and
// ticks become a bar and a position. The map is built anew each time, so tempo edits made during
// playback count. At the end of the score the line is held there and the clock stops. The callers
// hold the lock.
void HostSession::followPlayback()
{
    if (score == nullptr || ! clock.isRunning())
        return;
    TempoMap tempo (*score);
    auto ticks = tempo.ticksAt (clock.nowMs());
    if (ticks >= tempo.endTicks())
    {
        ticks = tempo.endTicks();
        clock.stop();
    }
    std::tie (score->playbackBar, score->playbackPos) = score->barAndPosition (ticks);
}

void HostSession::stopPlayback()
{
    Lock l (lock);
    followPlayback();
    // Stopped only after the line has followed, so the line stays where playback got to.
    clock.stop();
}

bool HostSession::isPlaying()
{
    Lock l (lock);
    followPlayback();
    return clock.isRunning();
}

std::pair<int, int> HostSession::playbackLine()
{
    Lock l (lock);
    followPlayback();
    return score != nullptr ? std::pair { score->playbackBar, score->playbackPos } : std::pair { 1, 0 };
}

void HostSession::setPlaybackLine (int bar, int position)
{
    Lock l (lock);
    if (score == nullptr || score->barCount() == 0)
        return;
    // A running clock is stopped and started again at the new place; otherwise the next
    // followPlayback would pull the line back to the old time.
    const bool wasPlaying = clock.isRunning();
    clock.stop();
    // Out-of-range places are clamped: bar 9 of a four-bar score becomes bar 4. The position may
    // equal the bar's length, which is how goToEnd reaches the end.
    const int b = std::clamp (bar, 1, score->barCount());
    score->playbackBar = b;
    score->playbackPos = std::clamp (position, 0, score->barLength (b));
    if (wasPlaying)
        clock.start (TempoMap (*score).timeMsAt (score->barStartTicks (b) + score->playbackPos));
}

void HostSession::goToStart() { setPlaybackLine (1, 0); }

void HostSession::goToEnd()
{
    Lock l (lock);
    if (score != nullptr)
        setPlaybackLine (score->barCount(), score->barLength (score->barCount()));
}

void HostSession::advancePlayback (double ms)
{
    Lock l (lock);
    clock.advance (ms);
    followPlayback();
}

std::vector<std::vector<int>> HostSession::plays() const
{
    Lock l (lock);
    return playLog;
}

void HostSession::recordMessageBox (const juce::String& kind, const juce::String& text, const juce::var& answer)
{
    Lock l (lock);
    boxes.push_back ({ kind, text, answer });
}

std::vector<MessageBoxRecord> HostSession::messageBoxes() const
{
    Lock l (lock);
    return boxes;
}

void HostSession::queueYesNoAnswer (bool answer)
{
    Lock l (lock);
    yesNoAnswers.push_back (answer);
}

bool HostSession::nextYesNoAnswer()
{
    Lock l (lock);
    // Queued answers are used up in the order they were added; after them the configured default
    // applies.
    if (yesNoAnswers.empty())
        return settings.defaultYesNoAnswer;
    auto a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
}

void HostSession::recordTrace (const juce::String& text)
{
    Lock l (lock);
    traceLog.add (text);
}

juce::StringArray HostSession::traces() const
{
    Lock l (lock);
    return traceLog;
}

juce::StringArray HostSession::failedCalls() const
{
    Lock l (lock);
    return failureLog;
}

// Only a member whose table entry has a refusal value can be refused. Setting it again replaces
// the earlier set and starts the count anew.
bool HostSession::refuseCalls (const juce::String& qualifiedMethod, std::set<int> which)
{
    Lock l (lock);
    const auto owner = qualifiedMethod.upToLastOccurrenceOf (".", false, false);
    const auto* member = memberTable().find (owner, qualifiedMethod.fromLastOccurrenceOf (".", false, false));
    if (member == nullptr || ! member->refusal)
        return false;
    refusals[member] = { 0, std::move (which) };
    return true;
}

std::optional<Value> HostSession::refusalFor (const HostMember& member)
{
    Lock l (lock);
    const auto found = refusals.find (&member);
    if (found == refusals.end())
        return std::nullopt;
    auto& r = found->second;
    // Each call is counted, refused or not, and counting starts at 1: with the set {2}, the first
    // call passes, the second gets the refusal value and the third passes again.
    return r.which.count (++r.calls) > 0 ? member.refusal : std::nullopt;
}

bool HostSession::launch (const juce::String& path)
{
    Lock l (lock);
    // Logged before any check, so attempts on missing programs appear too. With launchForReal off,
    // an existing file counts as launched without being started.
    launchLog.add (path);
    const juce::File program (path);
    if (! program.existsAsFile())
        return false;
    if (! settings.launchForReal)
        return true;
    // Started without arguments, as the host does; a detached reaper keeps it from lingering as a zombie.
    auto pathText = path.toStdString();
    // argv needs writable characters and a closing null, hence the local string, which holds only
    // the program's own path.
    char* argv[] = { pathText.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawn (&pid, pathText.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    std::thread ([pid] { waitpid (pid, nullptr, 0); }).detach();
    logTiming ("launched " + path);
    return true;
}

void HostSession::logTiming (const juce::String& text) const
{
    // One write per line: lines from the connection threads never interleave.
    if (settings.logTimings)
        std::cout << ("hostsim: " + text + "\n").toStdString() << std::flush;
}

juce::StringArray HostSession::launches() const
{
    Lock l (lock);
    return launchLog;
}
} // namespace hostsim
