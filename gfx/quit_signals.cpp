// quit_signals.cpp: SIGINT and SIGTERM held, then ending the process, then SDL's again,
// through sigaction and the thread's signal mask (POSIX systems only).
#include "quit_signals.h"

#include <signal.h>
#include <unistd.h>

CQuitSignals quitSignals;

namespace {

constexpr int quitting[] = {SIGINT, SIGTERM};

// What SDL had installed for each signal of quitting; taken only where it had.
struct sigaction sdlActions[2];
bool taken[2] = {false, false};

sigset_t QuitSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : quitting)
        sigaddset(&set, signal);
    return set;
}

// Runs in the signal's context: _exit is async-signal-safe, and nothing is released or
// flushed, as nothing has been drawn or printed yet.
extern "C" void EndWithStatusZero(int /*signal*/)
{
    _exit(0);
}

}  // namespace

void CQuitSignals::Hold()
{
    const sigset_t set = QuitSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void CQuitSignals::EndAtOnce()
{
    struct sigaction ending = {};
    ending.sa_handler = EndWithStatusZero;
    sigfillset(&ending.sa_mask);
    for (int i = 0; i < 2; ++i) {
        struct sigaction current = {};
        sigaction(quitting[i], nullptr, &current);
        // SIG_DFL and SIG_IGN are SDL's choice of leaving the signal as it found it.
        if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)
            continue;
        sigaction(quitting[i], &ending, &sdlActions[i]);
        taken[i] = true;
    }
    const sigset_t set = QuitSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void CQuitSignals::GiveBackToSdl()
{
    for (int i = 0; i < 2; ++i) {
        if (!taken[i])
            continue;
        sigaction(quitting[i], &sdlActions[i], nullptr);
        taken[i] = false;
    }
}
