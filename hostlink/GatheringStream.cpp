#include "hostlink/GatheringStream.h"

#include <boost/asio/write.hpp>

#include <utility>

namespace comm
{
namespace net = boost::asio;

void GatheringStream::sendPending()
{
    sending = true;
    inFlight.swap (pending);
    pending.clear();
    // The stream outlives its operations: every handler waiting here keeps it alive.
    net::async_write (socket, net::buffer (inFlight), [this] (const ErrorCode& ec, std::size_t) { onSent (ec); });
}

void GatheringStream::onSent (const ErrorCode& ec)
{
    sending = false;
    if (! ec && ! pending.empty())
        return sendPending();

    // Bytes gathered behind a failed send are lost with the connection; their writers learn it.
    if (ec)
        pending.clear();
    gathering = false;
    for (auto& waiter : std::exchange (waiters, {}))
        waiter (ec);
}
} // namespace comm
