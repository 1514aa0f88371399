// aisim: the AI service stand-in as a program, for the assistant's tests and the demo.

#include "core/OutsideJson.h"
#include "aisim/AiServer.h"

#include <csignal>
#include <iostream>

namespace
{
// Printed to standard output for --help, and to standard error after a bad option or script.
const char* const usageText =
    "usage: aisim [--port N] [--script FILE.json] [--control] [--help]\n"
    "  Serves the assistant's AI service API under /api/nvk/ on 127.0.0.1 (port 0, the default,\n"
    "  picks a free one) and prints \"aisim listening on 127.0.0.1:<port>\" once ready.\n"
    "  --script   the conversation script (see aisim/README.md); without one every chat\n"
    "             request is answered with the error \"not_configured\".\n"
    "  --control  also accept control requests under /aisim/ (script, records, violations,\n"
    "             reset, faults); for tests only.\n"
    "  It stops on SIGINT or SIGTERM.\n";

int fail (const juce::String& problem)
{
    std::cerr << "aisim: " << problem << "\n" << usageText;
    // 2 marks a bad option or script, while main returns 1 when the port cannot be opened.
    return 2;
}

juce::String loadScriptFile (aisim::AiService& service, const juce::String& path)
{
    // juce::File needs an absolute path, so a relative one is resolved against the working
    // directory first.
    const juce::File file (juce::File::isAbsolutePath (path) ? path : juce::File::getCurrentWorkingDirectory().getChildFile (path).getFullPathName());
    if (! file.existsAsFile())
        return "no script file " + file.getFullPathName();
    juce::var json;
    // Text that is not readable JSON fails here, and JSON that the service rejects fails in the
    // next step. Both messages start with the file's full path.
    if (auto parsed = utils::parseOutsideJson (file.loadFileAsString(), json); parsed.failed())
        return file.getFullPathName() + ": " + parsed.getErrorMessage();
    if (auto e = service.loadScript (json); e.isNotEmpty())
        return file.getFullPathName() + ": " + e;
    return {};
}
} // namespace

int main (int argc, char** argv)
{
    int port = 0;
    juce::String scriptPath;
    bool control = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        // False for the last argument, so a trailing "--port" or "--script" ends in the error
        // branch.
        const bool hasValue = i + 1 < argc;
        // Options are read from left to right, so a bad one before --help is still an error.
        if (arg == "--help")
        {
            std::cout << usageText;
            return 0;
        }
        // Digits only rules out a sign, and five digits at most keep the number within an int
        // before it is compared: 8080 passes, 70000 does not. The ++i in a branch steps over the
        // value just used.
        if (arg == "--control")
            control = true;
        else if (arg == "--port" && hasValue && juce::String (argv[i + 1]).containsOnly ("0123456789")
                 && juce::String (argv[i + 1]).length() <= 5 && juce::String (argv[i + 1]).getIntValue() <= 65535)
            port = juce::String (argv[++i]).getIntValue();
        else if (arg == "--script" && hasValue)
            scriptPath = argv[++i];
        else
            return fail ("unknown or incomplete option " + arg);
    }

    // The signals are taken by sigwait below, so no other thread may receive them.
    sigset_t stopSignals;
    sigemptyset (&stopSignals);
    sigaddset (&stopSignals, SIGINT);
    sigaddset (&stopSignals, SIGTERM);
    // Has to come before the server starts its thread, because a new thread inherits the signal
    // mask of its creator.
    pthread_sigmask (SIG_BLOCK, &stopSignals, nullptr);

    // Declared before the server, which keeps a reference to it, and so destroyed after it.
    aisim::AiService service (control);
    if (scriptPath.isNotEmpty())
        if (auto e = loadScriptFile (service, scriptPath); e.isNotEmpty())
            return fail (e);
    aisim::AiServer server (service);
    if (auto e = server.start (port); e.isNotEmpty())
    {
        std::cerr << e << "\n";
        return 1;
    }
    // Tells the real port when 0 was asked for. The flush lets a program that reads this through a
    // pipe see it at once.
    std::cout << "aisim listening on 127.0.0.1:" << server.port() << std::endl;

    int received = 0;
    // The main thread sleeps here while the I/O thread serves requests.
    sigwait (&stopSignals, &received);
    server.stop();
    return 0;
}
