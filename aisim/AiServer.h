#pragma once

#include "aisim/AiService.h"

#include <memory>
#include <thread>

namespace aisim
{
class AiConnection;

/** Serves an AiService over HTTP/1.1 on 127.0.0.1 only, from one I/O thread of its own. */
class AiServer
{
public:
    explicit AiServer (AiService& service);
    ~AiServer();

    /** Listens on the port (0 picks a free one); returns an error text, empty on success. */
    juce::String start (int port);
    /** Closes the listener and every connection, then joins the I/O thread. */
    void stop();
    int port() const noexcept { return boundPort; }

private:
    struct Io;

    void acceptNext();

    AiService& service;
    std::unique_ptr<Io> io;
    std::thread thread;
    int boundPort = 0;
};
} // namespace aisim
