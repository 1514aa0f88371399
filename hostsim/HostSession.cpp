/*
 * Holds the state of one simulated host: the loaded plug-ins, the menu, the open score with its
 * undo history, and logs of what plug-ins did. Files and texts go through PluginLoader into a map
 * keyed by lower-case name; callMethod, clickMenu and runInitialize look a plug-in up there and
 * hand it to run(), which turns the interpreter's result or exception into a RunResult. One
 * recursive mutex guards the shared state and is held for the whole of a run, so calls from other
 * threads wait for its end while the running thread can enter again.
 */
#include "hostsim/HostSession.h"

#include "hostsim/Interpreter.h"
#include "hostsim/JsonBridge.h"
#include "hostsim/PluginLoader.h"
#include "hostsim/RunStop.h"
#include "hostsim/ScoreObject.h"
#include "hostsim/ScriptError.h"
#include "hostsim/SparseArray.h"

#include "platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves it to the program to declare this; launch() passes it on so that the started
// program inherits the host's environment.
extern char** environ;

namespace hostsim
{
using Lock = std::lock_guard<std::recursive_mutex>;

HostSession::HostSession (HostConfig config)
    : settings (std::move (config)),
      application (std::make_shared<HostObject> ("Sibelius")),
      utilsObject (std::make_shared<HostObject> ("utils"))
{
}

HostSession::~HostSession() = default;

juce::File HostSession::installedPluginFolder()
{
    return platform::getUserAppDataFolder().getChildFile ("Avid").getChildFile ("Sibelius").getChildFile ("Plugins");
}

// Takes both halves of a loader result: without a plug-in the loader's error is passed through,
// and an empty string means the plug-in was added.
juce::String HostSession::addPlugin (std::shared_ptr<Plugin> plugin, const juce::String& error)
{
    if (plugin == nullptr)
        return error;
    Lock l (lock);
    auto key = plugin->name().toLowerCase();
    // Keys are lower case, so "Foo" and "foo" are the same plug-in; the one loaded first stays and
    // the newcomer is refused.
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

void HostSession::unloadPlugin (const juce::String& name)
{
    Lock l (lock);
    plugins.erase (name.toLowerCase());
    // The plug-in's menu entries go with it, compared without regard to case just as the map key
    // is.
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
    auto files = folder.findChildFiles (juce::File::findFiles, true, "*.plg");
    // Sorting fixes the load order, and with it which of two plug-ins of the same name is kept,
    // whatever order the file system lists them in. A file that fails adds its error and the rest
    // are still loaded.
    files.sort();
    for (auto& f : files)
        if (auto e = loadPluginFile (f); e.isNotEmpty())
            errors.add (e);
    return errors;
}

juce::StringArray HostSession::loadInstalledPlugins()
{
    auto folder = installedPluginFolder();
    // Having no such folder is normal here and gives no error, whereas loadPluginFolder() would
    // report it.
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

// Gives the same two objects for the life of the session, whatever the case of the name; null
// means the name is no global of the host.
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

// Runs one routine and reports how it ended. Exceptions derived from std::exception and the
// interpreter's own RunStop end up in the result, so a failing plug-in doesn't unwind into the
// caller.
RunResult HostSession::run (const std::shared_ptr<Plugin>& plugin, const juce::String& method, std::vector<Value> args)
{
    Lock l (lock);
    RunResult result;
    // A full copy of the score, because the run edits it in place; it serves both to detect a
    // change and as the undo step.
    const auto before = score != nullptr ? std::optional<SimScore> (*score) : std::nullopt;
    // Drawing that was already off before the run is left off when the run ends early.
    const auto redrawBefore = score != nullptr && score->redraw;
    try
    {
        Interpreter interp (*this);
        auto value = interp.callPluginMethod (plugin, method, std::move (args));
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
    // A run that ends early cannot switch drawing back on itself; the host must not stay frozen.
    if (! result.ok() && score != nullptr && redrawBefore)
        score->redraw = true;
    // Compared after drawing is restored, so a failed run that merely switched it off adds no undo
    // step. A run makes at most one step here however many edits it did, and edits of a failed run
    // stay in the score and can be undone.
    if (score != nullptr && before && *before != *score)
    {
        undoStack.push_back (*before);
        // The undone states followed from the score as it was before this change, so redo can't
        // lead back to them.
        redoStack.clear();
    }
    return result;
}

RunResult HostSession::callMethod (const juce::String& pluginName, const juce::String& method, const juce::var& args)
{
    // The shared pointer keeps the plug-in alive through the run even if it is unloaded before
    // run() has the lock.
    auto plugin = findPlugin (pluginName);
    if (plugin == nullptr)
        return { RunResult::Outcome::failed, {}, "no plug-in named '" + pluginName + "' is loaded" };
    // Leaving the arguments out means none; a single bare value is refused rather than wrapped.
    if (! args.isVoid() && ! args.isArray())
        return { RunResult::Outcome::failed, {}, "the arguments must be a JSON array" };
    std::vector<Value> values;
    if (auto* array = args.getArray())
        for (auto& a : *array)
            values.push_back (JsonBridge::toValue (a));
    return run (plugin, method, std::move (values));
}

std::vector<RunResult> HostSession::runInitialize()
{
    std::vector<RunResult> results;
    // Plug-ins without an Initialize routine are passed over and add no result, so there can be
    // fewer results than plug-ins.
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
    MenuEntry chosen;
    {
        Lock l (lock);
        // The text must match exactly, case included, and the first of several equal entries wins.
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

// Logs the id before looking at it, so unknown commands appear in the log too. The result tells
// whether the id is known: undo gives true even with nothing to undo, and the playback and
// selection commands are accepted without changing the score.
bool HostSession::runCommand (const juce::String& commandId)
{
    Lock l (lock);
    commands.add (commandId);
    // Moves one step between the stacks. With undo steps A, B and the score at C, undo puts C on
    // the redo stack, makes the score B and leaves A; redo then does the reverse. The score is
    // overwritten in place, so the objects plug-ins hold for it stay valid.
    auto swapWith = [this] (std::vector<SimScore>& from, std::vector<SimScore>& to)
    {
        if (score == nullptr || from.empty())
            return;
        to.push_back (*score);
        *score = from.back();
        from.pop_back();
    };
    if (commandId == "undo")
        swapWith (undoStack, redoStack);
    else if (commandId == "redo")
        swapWith (redoStack, undoStack);
    else
        return juce::StringArray { "play/stop", "playback_stop", "select_all", "select_none", "playback_line_to_start",
                                   "goto_playback_line", "move_playback_to_selection" }
            .contains (commandId);
    return true;
}

juce::StringArray HostSession::commandLog() const
{
    Lock l (lock);
    return commands;
}

void HostSession::openScore (const SimScore& s)
{
    Lock l (lock);
    // A new allocation rather than an overwrite: objects of the former score point weakly at the
    // old data, and throw ScriptError once that is released.
    score = std::make_shared<SimScore> (s);
    scoreObject = std::make_shared<ScoreObject> (score);
    // These steps belong to the former score; undo would otherwise put its contents into the new
    // one.
    undoStack.clear();
    redoStack.clear();
}

// Returns an empty string on success. Nothing is opened until the whole file has been read, so a
// bad file leaves the current score as it was.
juce::String HostSession::openScoreFile (const juce::File& file)
{
    juce::var json;
    auto parsed = juce::JSON::parse (file.loadFileAsString(), json);
    if (parsed.failed())
        return file.getFullPathName() + ": " + parsed.getErrorMessage();
    SimScore s;
    juce::String error;
    if (! SimScore::fromJson (json, s, error))
        return file.getFullPathName() + ": " + error;
    openScore (s);
    return {};
}

void HostSession::closeScore()
{
    Lock l (lock);
    // Scripts may still hold objects of this score; they keep weak pointers, so using its data
    // afterwards throws instead of reading freed memory.
    score.reset();
    scoreObject.reset();
}

juce::var HostSession::dumpScore() const
{
    Lock l (lock);
    return score != nullptr ? score->toJson() : juce::var();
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

// Answers are used up in the order they were queued; with none left, the configured default is
// given.
bool HostSession::nextYesNoAnswer()
{
    Lock l (lock);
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

bool HostSession::launch (const juce::String& path)
{
    Lock l (lock);
    // Logged before the checks, so a launch of a missing program is recorded as well.
    launchLog.add (path);
    const juce::File program (path);
    if (! program.existsAsFile())
        return false;
    // With real launching off, an existing file counts as started.
    if (! settings.launchForReal)
        return true;
    // Started without arguments, as the host does; a detached reaper keeps it from lingering as a zombie.
    auto pathText = path.toStdString();
    // The argument list must end in a null pointer. The strings live in pathText, which outlasts
    // the call.
    char* argv[] = { pathText.data(), nullptr };
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 for success, and doesn't wait for the program
    // to end.
    if (posix_spawn (&pid, pathText.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    std::thread ([pid] { waitpid (pid, nullptr, 0); }).detach();
    return true;
}

juce::StringArray HostSession::launches() const
{
    Lock l (lock);
    return launchLog;
}
} // namespace hostsim
