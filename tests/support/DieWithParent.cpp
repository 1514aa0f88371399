// Runs a program as a child that the kernel kills when the test process that started it ends.
//   ov_die_with_parent <pid of the test process> <program> [arguments...]
// The death signal survives exec, so the program itself needs nothing of its own.
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: ov_die_with_parent <parent pid> <program> [arguments...]\n");
        return 2;
    }
    if (::prctl (PR_SET_PDEATHSIG, SIGKILL) != 0)
        return 3;
    // The parent may have ended before the death signal was armed.
    if (::getppid() != (pid_t) std::atol (argv[1]))
        return 4;
    ::execv (argv[2], argv + 2);
    std::perror (argv[2]);
    return 127;
}
