#include "CrashReport.h"

#include "Sanitizers.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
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

/** An alternate signal stack for the thread that makes it, given back when the thread ends: the
    stack is the thread's own, so one set up in main leaves every other thread's stack run out
    unreported (the handler cannot run on the stack that is full, and the process just dies). */
class AlternateStack
{
public:
    AlternateStack() : memory (std::malloc (size))
    {
        stack_t stack {};
        stack.ss_sp = memory;
        stack.ss_size = size;
        if (memory != nullptr)
            ::sigaltstack (&stack, nullptr);
    }
    ~AlternateStack()
    {
        stack_t none {};
        none.ss_flags = SS_DISABLE;
        ::sigaltstack (&none, nullptr);
        std::free (memory);
    }
    AlternateStack (const AlternateStack&) = delete;
    AlternateStack& operator= (const AlternateStack&) = delete;

private:
    static constexpr size_t size = 1 << 16;
    void* memory;
};

struct ThreadStart
{
    void* (*run) (void*);
    void* argument;
};

void* runWithAlternateStack (void* given)
{
    const auto start = *static_cast<ThreadStart*> (given);
    delete static_cast<ThreadStart*> (given);
    const AlternateStack stack;
    return start.run (start.argument);
}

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

#ifndef OV_TEST_SANITIZED
// Every thread of a test process (JUCE's, std::thread's) starts through here, so each has an
// alternate stack for the crash report; a sanitizer's runtime starts threads through its own.
extern "C" int pthread_create (pthread_t* thread, const pthread_attr_t* attributes, void* (*run) (void*), void* argument) noexcept
{
    using Create = int (*) (pthread_t*, const pthread_attr_t*, void* (*) (void*), void*);
    static const auto create = reinterpret_cast<Create> (::dlsym (RTLD_NEXT, "pthread_create"));
    auto* start = new ov::test::ThreadStart { run, argument };
    const auto result = create (thread, attributes, ov::test::runWithAlternateStack, start);
    if (result != 0)
        delete start;
    return result;
}
#endif
