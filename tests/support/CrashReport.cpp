#include "CrashReport.h"

#include "Sanitizers.h"

#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <unistd.h>

namespace ov::test
{
namespace
{
// Filled before a crash and read in the handler, which may call only what a signal allows.
char crashedTest[1024] = {};
// A stack of its own: a stack run out leaves none for the handler.
alignas (16) char handlerStack[1 << 16];

struct FatalSignal
{
    int number;
    const char* text;
};

constexpr FatalSignal fatalSignals[] = {
    { SIGSEGV, "SIGSEGV (a segmentation fault: memory it may not touch, or its stack run out)" },
    { SIGABRT, "SIGABRT (an abort)" },
    { SIGBUS, "SIGBUS (a bus error)" },
    { SIGFPE, "SIGFPE (an arithmetic error)" },
    { SIGILL, "SIGILL (an illegal instruction)" },
};

void say (const char* text)
{
    [[maybe_unused]] const auto written = ::write (STDERR_FILENO, text, std::strlen (text));
}

void report (int number, siginfo_t*, void*)
{
    say ("\ntests: the process ended by ");
    for (const auto& s : fatalSignals)
        if (s.number == number)
            say (s.text);
    if (crashedTest[0] != 0)
    {
        say (" in the test ");
        say (crashedTest);
    }
    else
        say (" outside any test");
    say ("; its stack, innermost first:\n");
    void* frames[64];
    ::backtrace_symbols_fd (frames, ::backtrace (frames, 64), STDERR_FILENO);
    // The action is the default again (SA_RESETHAND): the signal ends the process as it would have.
    ::raise (number);
}
} // namespace

void setCrashedTest (const char* name)
{
    if (name == nullptr)
        crashedTest[0] = 0;
    else
    {
        std::strncpy (crashedTest, name, sizeof (crashedTest) - 1);
        crashedTest[sizeof (crashedTest) - 1] = 0;
    }
}

void installCrashReport()
{
#ifndef OV_TEST_SANITIZED
    // The first back-trace loads the unwinder, which a signal handler may not do.
    void* frame[1];
    ::backtrace (frame, 1);
    stack_t stack {};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof (handlerStack);
    ::sigaltstack (&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = report;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset (&action.sa_mask);
    for (const auto& s : fatalSignals)
        ::sigaction (s.number, &action, nullptr);
#endif
}
} // namespace ov::test
