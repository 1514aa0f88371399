#pragma once

#include <functional>

namespace platform
{
/** Turns SIGTERM and SIGINT (logout, Ctrl+C) into a call on the message thread, so the program
    ends as by a normal quit, saving its state, instead of dying. One object at a time; the
    default actions return when it is destroyed. */
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitRequested);
    ~QuitSignals();

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;

private:
    std::function<void()> onQuitRequested;
    int pipeFds[2] { -1, -1 };
};
} // namespace platform
