/*
 * Prepares everything a crash report needs in advance, then turns a fatal signal into a text file.
 * Installing fills the spare slot with paths and heading, publishes its index through current and
 * registers onFatalSignal for each signal in the table. The handler reads that slot and the
 * separately stored reason text, writes the report, creates the marker and leaves the default
 * action to end the process. Fixed arrays and raw writes keep heap allocation out of the handler's
 * own code.
 */
#include "platform/CrashReport.h"
#include "platform/FileWriting.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform
{
namespace
{
constexpr size_t pathCapacity = 4096;

struct Prepared
{
    char reportPath[pathCapacity] {};
    char markerPath[pathCapacity] {};
    char heading[512] {};
};

// Two slots, so a new installation never rewrites the one a handler may be reading.
std::array<Prepared, 2> slots;
// Index of the slot the handler uses; -1 until the first installation, when a signal would write
// nothing.
std::atomic<int> current { -1 };
char reasonText[1024] {};
volatile std::sig_atomic_t handling = 0;

struct FatalSignal
{
    int number;
    const char* name;
};

constexpr FatalSignal fatalSignals[] {
    { SIGSEGV, "SIGSEGV (segmentation fault)" }, { SIGBUS, "SIGBUS (bus error)" },
    { SIGILL, "SIGILL (illegal instruction)" },  { SIGFPE, "SIGFPE (arithmetic fault)" },
    { SIGABRT, "SIGABRT (abort)" },              { SIGSYS, "SIGSYS (bad system call)" },
};

void put (int fd, const char* text)
{
    auto size = std::strlen (text);
    while (size > 0)
    {
        // A write may take just part of the text, so the loop goes on from the first unwritten
        // byte.
        const auto written = ::write (fd, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= (size_t) written;
    }
}

void putNumber (int fd, unsigned long long value, unsigned base)
{
    // Room for a 64-bit value in base 4 or higher; the digit string below limits the base to 16.
    char digits[32];
    int n = 0;
    // Digits come out lowest first and are reversed below: 26 in base 16 gives "a", then "1", and
    // prints as "1a". Testing after the first pass makes zero print as "0".
    do
    {
        digits[n++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);

    char text[34];
    int i = 0;
    while (n > 0)
        text[i++] = digits[--n];
    text[i] = 0;
    put (fd, text);
}

const char* nameOf (int signal)
{
    for (const auto& s : fatalSignals)
        if (s.number == signal)
            return s.name;
    return "fatal signal";
}

void writeReport (const Prepared& p, int signal, const siginfo_t* info)
{
    const int fd = openPlainFileForReport (p.reportPath);
    if (fd < 0)
        return;

    put (fd, p.heading);
    if (reasonText[0] != 0)
    {
        put (fd, "\nReason: ");
        put (fd, reasonText);
    }
    put (fd, "\nSignal: ");
    putNumber (fd, (unsigned) signal, 10);
    put (fd, " ");
    put (fd, nameOf (signal));
    // Only faults carry an address; a raised signal's info holds the sender instead.
    if (info != nullptr && info->si_code > 0)
    {
        put (fd, "\nFault address: 0x");
        putNumber (fd, (unsigned long long) (uintptr_t) info->si_addr, 16);
    }
    put (fd, "\nProcess: ");
    putNumber (fd, (unsigned) ::getpid(), 10);
    put (fd, "\nThread: ");
    putNumber (fd, (unsigned long long) ::syscall (SYS_gettid), 10);
    put (fd, "\nBack-trace:\n");

    void* frames[128];
    const int count = ::backtrace (frames, 128);
    ::backtrace_symbols_fd (frames, count, fd);
    ::close (fd);
}

void markPending (const Prepared& p)
{
    const int fd = openPlainFileForReport (p.markerPath);
    if (fd >= 0)
        ::close (fd);
}

void onFatalSignal (int signal, siginfo_t* info, void*)
{
    // A fault inside the report itself must not loop; the default action ends the process.
    if (handling == 0)
    {
        handling = 1;
        if (const int slot = current.load(); slot >= 0)
        {
            // The marker comes second, so a crash inside the report leaves no marker behind.
            writeReport (slots[(size_t) slot], signal, info);
            markPending (slots[(size_t) slot]);
        }
    }

    ::signal (signal, SIG_DFL);
    // Faults re-occur on return and now end the process; raised signals are raised again.
    if (info == nullptr || info->si_code <= 0)
        ::raise (signal);
}

void copyText (char* target, size_t capacity, const juce::String& text)
{
    text.copyToUTF8 (target, capacity);
}

void useAlternateStack()
{
    // Stack overflows need a stack of their own to report on.
    static std::array<char, 64 * 1024> stackMemory;
    // The alternate stack belongs to the calling thread alone; other threads do not get one from
    // this call.
    stack_t stack {};
    stack.ss_sp = stackMemory.data();
    stack.ss_size = stackMemory.size();
    ::sigaltstack (&stack, nullptr);
}
} // namespace

void noteCrashReason (const juce::String& reason)
{
    // Each line-break character becomes a space, which keeps the reason on one line of the report;
    // text beyond the array is cut off.
    copyText (reasonText, sizeof (reasonText), reason.replaceCharacters ("\r\n", "  "));
}

void installCrashReport (const juce::File& reportFile, const juce::File& markerFile, const juce::String& heading)
{
    // Picks the slot not in use: -1 gives 0, 0 gives 1, 1 gives 0.
    const int slot = current.load() == 0 ? 1 : 0;
    auto& p = slots[(size_t) slot];
    copyText (p.reportPath, sizeof (p.reportPath), reportFile.getFullPathName());
    copyText (p.markerPath, sizeof (p.markerPath), markerFile.getFullPathName());
    copyText (p.heading, sizeof (p.heading), heading);
    // Published only after all three texts are in place, so a handler never picks up a half-filled
    // slot.
    current.store (slot);

    // The first back-trace loads the unwinder; that must not happen inside the handler.
    void* warmUp[4];
    ::backtrace (warmUp, 4);
    useAlternateStack();

    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    // SA_ONSTACK is what makes the handler use the alternate stack. The signal stays blocked while
    // its handler runs, so one raised at the end arrives on return and meets the default action.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset (&action.sa_mask);
    for (const auto& s : fatalSignals)
        ::sigaction (s.number, &action, nullptr);
}
} // namespace platform
