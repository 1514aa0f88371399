#pragma once

#include "hostsim/session/HostConfig.h"
#include "hostsim/session/PlaybackClock.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/language/Caseless.h"
#include "hostsim/language/CycleCollector.h"
#include "hostsim/language/JsonText.h"
#include "hostsim/language/LimitTicker.h"
#include "hostsim/language/Plugin.h"
#include "hostsim/language/ResidentMemory.h"
#include "hostsim/score/Clipboard.h"
#include "hostsim/score/SimScore.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <unordered_set>

namespace hostsim
{
class Interpreter;

/** The outcome of one run of plug-in code started by the host. */
struct RunResult
{
    enum class Outcome
    {
        returned, // the method returned (value, or valueText when asked for, holds its result as JSON)
        stopped,  // StopPlugin ended the run (message holds its text)
        exited,   // ExitPlugin ended the run
        failed    // a run-time error (message names plug-in, method and line) or a bad request
    };

    /** How a returned value comes back: as a JSON tree, or written straight as JSON text. */
    enum class Form
    {
        tree,
        text
    };

    Outcome outcome = Outcome::failed;
    juce::var value;
    juce::String message;
    JsonText valueText;

    bool ok() const { return outcome == Outcome::returned; }
};

struct MenuEntry
{
    juce::String text, plugin, method;
};

struct MessageBoxRecord
{
    juce::String kind; // "MessageBox", "YesNoMessageBox" or "StopPlugin"
    juce::String text;
    juce::var answer;  // the scripted answer of a YesNoMessageBox
};

/** One running simulated host: its loaded plug-ins (with their session-long globals), the
    Plug-ins menu, the open score and the logs of what plug-ins showed, traced and launched.

    Every public member is thread-safe and runs plug-in code one call at a time, as the host does.
    Nothing here throws: faults in plug-ins come back as RunResult / error texts. */
class HostSession
{
public:
    explicit HostSession (HostConfig config = {});
    ~HostSession();

    // Plug-ins
    /** The most plug-in files one folder gives the host. */
    static constexpr int maxPluginFiles = 4096;
    /** Loads every .plg under the folder (sub-folders too), at most maxPluginFiles; returns one
        error text per failed or skipped file. */
    juce::StringArray loadPluginFolder (const juce::File& folder);
    /** Empty on success, otherwise the error (file and line). */
    juce::String loadPluginFile (const juce::File& file);
    juce::String loadPluginText (const juce::String& name, const juce::String& text);
    /** Drops a plug-in with its globals and menu entries, as when the host reloads plug-ins; what
        only it held is freed, cycles included. */
    void unloadPlugin (const juce::String& name);
    /** How many plug-in objects that hold others are alive (tests: what calls leave behind). */
    size_t liveHoldingObjects() const { return collector.size(); }
    juce::StringArray pluginNames() const;
    /** Loads the plug-ins in the host's own plug-in folder, as the host does at start-up. */
    juce::StringArray loadInstalledPlugins();
    static juce::File installedPluginFolder();

    /** Runs every plug-in's Initialize (those that have one), in name order. */
    std::vector<RunResult> runInitialize();
    std::vector<MenuEntry> menuEntries() const;
    /** Runs the routine of the menu entry with this text; fails when there is no such entry. */
    RunResult clickMenu (const juce::String& entryText);

    /** Calls a plug-in's method with JSON arguments (an array, or void for none): objects become
        Dictionaries, arrays SparseArrays; the result comes back as JSON, in the form asked for
        (text spares the Connect server a large reply's tree). */
    RunResult callMethod (const juce::String& plugin, const juce::String& method, const juce::var& args,
                          RunResult::Form form = RunResult::Form::tree);

    // Host commands (as run through the WebSocket interface)
    /** False for a command the stand-in does not know; it is logged either way. */
    bool runCommand (const juce::String& commandId);
    /** Runs the commands as one undo step (an "invokeCommands" batch); returns the unknown ones. */
    juce::StringArray runCommands (const juce::StringArray& commandIds);
    /** Sibelius.Execute from a running plug-in: "undo" takes back that run's last score operation
        only; other commands as runCommand. */
    bool execute (const juce::String& commandId);
    juce::StringArray commandLog() const;
    /** Every command with the selection at the time: [{"command", "selection"}] (selection in the
        score file's form; void without a score). */
    juce::var commandRecords() const;

    // Score
    /** Makes this the only open score (closing the others). */
    void openScore (const SimScore& score);
    juce::String openScoreFile (const juce::File& file);
    /** Closes every open score. */
    void closeScore();

    // Several open scores (Sibelius.Open and friends)
    /** Opens a score file beside the open ones and brings it to the front; a score of that file
        name already open just comes to the front. Empty on success, else the error. */
    juce::String openAnotherScoreFile (const juce::String& path);
    /** The open scores' objects, in the order they were opened. */
    std::vector<ObjectPtr> openScoreObjects();
    /** Saves the score first when asked (a failed save keeps it open and answers false), then
        closes it: its objects turn invalid; the last opened of the others comes to the front. */
    bool closeScoreWindows (const ObjectPtr& scoreObject, bool save);
    /** Writes the score in the stand-in's format to its FileName; false when it cannot. */
    static bool saveScoreFile (const SimScore& score);
    /** The open score as JSON, or void when none is open. */
    juce::var dumpScore() const;

    // Transport: Play starts at the playback line and plays the selected staves (all when none is
    // selected); Stop leaves the line where playback was.
    void play();
    void stopPlayback();
    bool isPlaying();
    /** The playback line (bar, position), moving while playing. */
    std::pair<int, int> playbackLine();
    void setPlaybackLine (int bar, int position);
    void goToStart();
    void goToEnd();
    /** Moves the playback clock on (tests; the program also runs it in real time). */
    void advancePlayback (double ms);
    /** The staff numbers each Play played, in order. */
    std::vector<std::vector<int>> plays() const;

    // Logs and scripted answers
    std::vector<MessageBoxRecord> messageBoxes() const;
    juce::StringArray traces() const;
    /** Why each plug-in call that failed failed, in order: a client told only that its call was
        refused can learn why here. */
    juce::StringArray failedCalls() const;
    juce::StringArray launches() const;
    void queueYesNoAnswer (bool answer);
    /** Makes the host refuse calls of a method, as it does when it will not do what a call asks
        (for reasons of its own the stand-in does not simulate): the calls numbered in `which`,
        counted from now on (1 = the next), answer the method's refusal and change nothing. Only a
        method with a refusal (HostMember::refusal) can refuse; false for any other name. An empty
        set ends the refusals. */
    bool refuseCalls (const juce::String& qualifiedMethod, std::set<int> which);
    /** Prints "hostsim: <text>" to stdout at once when the configuration asks for timings. */
    void logTiming (const juce::String& text) const;

    const HostConfig& config() const { return settings; }
    /** Whether the configuration trusts the assumed member (or constant) of this qualified name,
        in any case: for every plug-in, or as "Plugin/Owner.Member" for the named plug-in's own
        text, so that a member two plug-ins' lists both name is missed when either list drops it. */
    bool trusts (const juce::String& qualifiedName, const juce::String& plugin) const
    {
        return trusted.count (qualifiedName) > 0 || (plugin.isNotEmpty() && trusted.count (plugin + "/" + qualifiedName) > 0);
    }
    /** For a host that is quitting: the running call stops with an error at its next step or
        operator, and every later one fails at its first step. Safe from any thread. */
    void shutDown()
    {
        shuttingDown = true;
        LimitTicker::nudge();
    }
    bool isShuttingDown() const { return shuttingDown; }
    /** The host's resident memory as it started: what the plug-ins hold is counted from here
        (HostConfig::maxCallBytes). */
    size_t residentAtStart() const { return residentAtOpen; }
    const HostMemberTable& memberTable() const { return HostMemberTable::standard(); }

    // Used by the interpreter and the host members while a run holds the lock.
    std::shared_ptr<Plugin> findPlugin (const juce::String& name) const;
    ObjectPtr globalObject (const juce::String& name);
    ObjectPtr activeScoreObject();
    void recordMessageBox (const juce::String& kind, const juce::String& text, const juce::var& answer = {});
    bool nextYesNoAnswer();
    void recordTrace (const juce::String& text);
    bool launch (const juce::String& path);
    void addMenuEntry (const MenuEntry& entry);
    /** The answer to give when this call of the member is one refuseCalls asked for. */
    std::optional<Value> refusalFor (const HostMember& member);
    /** Logs a host call that only changes the engraving (spacing) or the view, in the command log with the
        selection at the time. */
    void logLayoutCall (const juce::String& call) { logCommand (call); }
    /** The session's numbered clipboards (Selection.Copy, PasteToPosition). */
    Clipboard& clipboard() { return clipboards; }
    /** Called before each host operation that may change the score, so an undo inside the run
        can take that operation back. */
    void beforeScoreEdit();

private:
    RunResult run (const std::shared_ptr<Plugin>& plugin, const juce::String& method, std::vector<Value> args,
                   RunResult::Form form = RunResult::Form::tree);
    /** The call's answer as JSON text, within the reply's size and the call's other limits; a
        ScriptError past them names the call. */
    void writeAnswer (const Value& value, JsonText& text, Interpreter& interp, const juce::String& call) const;
    juce::String addPlugin (std::shared_ptr<Plugin> plugin, const juce::String& error);
    bool applyCommand (const juce::String& commandId);
    void logCommand (const juce::String& commandId);
    bool applyTransport (const juce::String& commandId);
    /** Ends playback that ran past the end of the score and keeps the line where playback is. */
    void followPlayback();
    void swapScore (std::vector<SimScore>& from, std::vector<SimScore>& to);
    /** Pushes one undo step onto `changed`'s history when it differs from `before`. */
    void recordStep (const std::shared_ptr<SimScore>& changed, const SimScore* before);
    /** The score in front as it is now, for an undo inside the run. Runs switch drawing off and on
        and move the playback line around their edits: while the score is still in the state of
        the last snapshot, that one is shared rather than the whole score copied again. */
    std::shared_ptr<const SimScore> snapshot();

    /** An open score; its undo history is kept here while it is not in front. */
    struct OpenScore
    {
        std::shared_ptr<SimScore> data;
        ObjectPtr object;
        std::vector<SimScore> undoSteps, redoSteps;
    };
    OpenScore* findOpen (const SimScore* s);
    void addOpenScore (const SimScore& s);
    void bringToFront (OpenScore& entry);
    /** Leaves no score in front (the entry, if any, is already gone). */
    void dropFront();
    /** What keeps plug-in data alive: the plug-ins and the host's own objects. */
    std::vector<ObjectPtr> scriptRoots() const;

    /** Frees what each call leaves held only by cycles. Declared first, so it outlives the data. */
    CycleCollector collector;
    HostConfig settings;
    /** settings.trustedMembers, hashed: strict mode looks a name up on every read of an assumed member. */
    const std::unordered_set<juce::String, Caseless::Hash, Caseless::Equal> trusted;
    mutable std::recursive_mutex lock;
    std::map<juce::String, std::shared_ptr<Plugin>> plugins; // keyed by lower-case name
    std::vector<MenuEntry> menu;
    std::vector<OpenScore> openScores; // in the order they were opened
    std::shared_ptr<SimScore> score;   // the one in front, with its object and undo history
    ObjectPtr scoreObject, application, utilsObject;
    std::vector<SimScore> undoStack, redoStack;
    std::shared_ptr<const SimScore> beforeLastOperation, undoneOperation; // inside a run only
    std::shared_ptr<const SimScore> lastSnapshot; // kept between runs: shared while the score stays in its state
    bool historyMovedInRun = false; // the run stepped through the undo history instead of editing
    bool running = false;
    std::atomic<bool> shuttingDown { false };
    // Memory freed before and kept for reuse would otherwise count as room the plug-ins have.
    const size_t residentAtOpen = residentBytesHeld();
    PlaybackClock clock;
    std::vector<std::vector<int>> playLog;
    std::vector<MessageBoxRecord> boxes;
    juce::StringArray traceLog, launchLog, commands, failureLog;
    juce::Array<juce::var> commandSelections;
    std::deque<bool> yesNoAnswers;
    struct Refusals
    {
        int calls = 0;
        std::set<int> which;
    };
    std::map<const HostMember*, Refusals> refusals; // the standard table's rows live as long as the program
    Clipboard clipboards;
};
} // namespace hostsim
