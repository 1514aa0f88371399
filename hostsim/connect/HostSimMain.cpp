// hostsim: the host stand-in as a program, for end-to-end tests and the demo.
//
//   hostsim [--port N] [--plugins DIR]... [--no-installed] [--score FILE.json] [--strict]
//           [--trust Owner.Member]... [--faults JSON] [--program-version N] [--os TEXT]
//           [--no-launch] [--log-timings] [--call-time-limit MS] [--control] [--list-members] [--help]
//
// It names its process "Sibelius.exe", loads the plug-ins of the host's plug-in folder (unless
// --no-installed) and of every --plugins folder, runs their Initialize routines, opens the score
// file if given, and serves the Connect interface on 127.0.0.1 (port 1898; 0 picks a free one).
// Once listening it prints one line "hostsim listening on 127.0.0.1:<port>" to stdout. With
// --control, tests drive it with "hostsimControl" messages on the same socket (see
// hostsim/connect/ConnectProtocol.h); without it those are refused. Playback runs in real time.
// It runs until SIGINT or SIGTERM, which end it within a second, a running plug-in call included.
// A plug-in call that runs longer than the call time limit (60 s unless --call-time-limit sets it)
// stops with an error naming plug-in, method and line.

#include "core/OutsideJson.h"
#include "hostsim/connect/ConnectServer.h"
#include "hostsim/files/FileReplacer.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/session/MemoryReuse.h"

#include "platform/FileWriting.h"
#include "platform/Platform.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <sys/prctl.h>

namespace
{
const char* const usageText =
    "usage: hostsim [--port N] [--plugins DIR]... [--no-installed] [--score FILE.json] [--strict]\n"
    "               [--trust Owner.Member]... [--faults JSON] [--program-version N] [--os TEXT]\n"
    "               [--no-launch] [--log-timings] [--call-time-limit MS] [--control] [--list-members] [--help]\n"
    "  --port N            Connect port on 127.0.0.1 (default 1898; 0 picks a free one)\n"
    "  --plugins DIR       also load the .plg files below this absolute folder\n"
    "  --no-installed      do not load the host's own plug-in folder\n"
    "  --score FILE.json   open this score file (absolute path; format in hostsim/README.md)\n"
    "  --strict            refuse unverified language rules and assumed host members\n"
    "  --trust M           rely on the assumed member M (Owner.Member) under --strict; as\n"
    "                      Plugin/Owner.Member only in that plug-in's own methods\n"
    "  --faults JSON       inject Connect faults (see hostsim/connect/FaultPlan.h)\n"
    "  --program-version N, --os TEXT   what the host reports about itself\n"
    "  --no-launch         log LaunchApplication without starting programs\n"
    "  --log-timings       print a line as a program is launched, a call arrives and its reply is ready\n"
    "  --call-time-limit MS  stop a plug-in call that runs longer, with an error (default 60000)\n"
    "  --control           accept \"hostsimControl\" test messages (refused otherwise)\n"
    "  --list-members      print the host member table and exit\n"
    "  --help              print this text and exit\n";

int usage (const juce::String& problem)
{
    std::cerr << "hostsim: " << problem << "\n" << usageText;
    return 2;
}

void listMembers()
{
    for (auto& m : hostsim::HostMemberTable::standard().rows())
        std::cout << m.qualifiedName() << "\t" << hostsim::toString (m.evidence) << "\t" << m.note << "\n";
}

bool readInt (const juce::String& text, int& into)
{
    if (! text.containsOnly ("0123456789") || text.isEmpty() || text.length() > 9)
        return false;
    into = text.getIntValue();
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    hostsim::keepFreedMemoryForReuse();
    prctl (PR_SET_NAME, platform::hostProcessName().toRawUTF8(), 0, 0, 0);
    platform::setRefusalListener ([] (const platform::WriteOutcome& refused)
    {
        std::cerr << "hostsim: nothing was written to " << refused.target.getFullPathName() << ": " << refused.reason() << std::endl;
    });

    hostsim::HostConfig config;
    hostsim::FaultPlan faults;
    int port = hostsim::ConnectServer::defaultPort;
    juce::StringArray folders;
    juce::String scoreFile;
    bool installed = true;
    bool control = false;
    config.realTimePlayback = true;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        auto value = [&] () -> juce::String { return i + 1 < argc ? juce::String (argv[++i]) : juce::String(); };
        if (arg == "--port")
        {
            if (! readInt (value(), port) || port > 65535)
                return usage ("--port needs a number from 0 to 65535");
        }
        else if (arg == "--plugins")
            folders.add (value());
        else if (arg == "--no-installed")
            installed = false;
        else if (arg == "--score")
            scoreFile = value();
        else if (arg == "--strict")
            config.strict = true;
        else if (arg == "--trust")
            config.trustedMembers.add (value());
        else if (arg == "--faults")
        {
            juce::String error;
            if (! hostsim::FaultPlan::fromJson (utils::parseOutsideJson (value()), faults, error))
                return usage ("--faults: " + error);
        }
        else if (arg == "--program-version")
        {
            if (! readInt (value(), config.programVersion))
                return usage ("--program-version needs a number");
        }
        else if (arg == "--os")
            config.osVersionText = value();
        else if (arg == "--no-launch")
            config.launchForReal = false;
        else if (arg == "--log-timings")
            config.logTimings = true;
        else if (arg == "--call-time-limit")
        {
            if (! readInt (value(), config.maxCallMs) || config.maxCallMs == 0)
                return usage ("--call-time-limit needs a number of milliseconds from 1");
        }
        else if (arg == "--control")
            control = true;
        else if (arg == "--help")
        {
            std::cout << usageText;
            return 0;
        }
        else if (arg == "--list-members")
        {
            listMembers();
            return 0;
        }
        else
            return usage ("unknown option " + arg);
    }

    // Signals are taken by sigwait below; block them before any thread starts.
    sigset_t stopSignals;
    sigemptyset (&stopSignals);
    sigaddset (&stopSignals, SIGINT);
    sigaddset (&stopSignals, SIGTERM);
    pthread_sigmask (SIG_BLOCK, &stopSignals, nullptr);

    hostsim::HostSession host (config);
    juce::StringArray errors;
    if (installed)
        errors.addArray (host.loadInstalledPlugins());
    for (auto& folder : folders)
        errors.addArray (juce::File::isAbsolutePath (folder) ? host.loadPluginFolder (juce::File (folder))
                                                             : juce::StringArray (folder + ": the folder must be an absolute path"));
    for (auto& e : errors)
        std::cerr << "hostsim: " << e << "\n";
    for (auto& r : host.runInitialize())
        if (! r.ok())
            std::cerr << "hostsim: Initialize: " << r.message << "\n";
    if (scoreFile.isNotEmpty())
    {
        if (! juce::File::isAbsolutePath (scoreFile))
            return usage ("--score needs an absolute path");
        if (auto e = host.openScoreFile (juce::File (scoreFile)); e.isNotEmpty())
            return usage (e);
    }

    hostsim::ConnectServer server (host);
    server.setFaults (faults);
    server.allowControl (control);
    if (auto e = server.start (port); e.isNotEmpty())
    {
        std::cerr << "hostsim: " << e << "\n";
        return 1;
    }
    std::cout << "hostsim listening on 127.0.0.1:" << server.port() << std::endl;

    int signal = 0;
    sigwait (&stopSignals, &signal);
    // A call still running stops at its next step; should one operation of it run on, the program
    // ends anyway, as it was asked to.
    std::thread ([]
    {
        // A save under way is let finish (for a while), so its file is replaced whole and no
        // hidden file is left beside it; the call then gets its time to stop and answer, which for
        // a score of hundreds of thousands of notes takes seconds in a build without optimisation.
        using Clock = std::chrono::steady_clock;
        const auto giveUp = Clock::now() + std::chrono::seconds (60);
        for (auto end = Clock::now() + std::chrono::seconds (5); Clock::now() < end;)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            if (hostsim::FileReplacer::writing() && Clock::now() < giveUp)
                end = Clock::now() + std::chrono::seconds (5);
        }
        std::cerr << "hostsim: a plug-in call did not stop as the host closed; ending it" << std::endl;
        std::_Exit (0);
    }).detach();
    host.shutDown();
    server.stop();
    // What the plug-ins hold goes with the process: letting go of gigabytes one object at a time
    // would only hold the exit up.
    std::cout.flush();
    std::_Exit (0);
}
