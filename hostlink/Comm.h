#pragma once

#include "core/AppState.h"
#include "core/IProductMessageHandler.h"
#include "hostlink/IComm.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

namespace comm
{
class WebSocketManager;

/** The kit core's link to the host: requests over the host's WebSocket interface, the file
    mailbox in the kit's temp folder, and the link's own small state. Message thread only. */
class Comm : public IComm
{
public:
    using Callback = std::function<void (juce::var)>;

    Comm (AppState state, IProductMessageHandler* productMgr);
    /** Connects to another local port; only tests use this, to reach a server of their own. */
    Comm (AppState state, IProductMessageHandler* productMgr, int portForTests);
    ~Comm() override;

    Comm (const Comm&) = delete;
    Comm& operator= (const Comm&) = delete;

    /** Calls a routine of a host plug-in; a limited request obeys the pending limit and time-out. */
    void invokePlugin (const juce::String& plugin, const juce::String& method, const juce::var& args,
                       Callback callback, bool limited);
    /** Asks the companion whether it is there; it answers true. */
    void connectRequest (Callback callback);
    /** Forgets the expired and the limited replies still awaited. */
    void discardPendingReplies();
    /** Closes the connection and, when saveState, saves the link's state. Called once, when the
        kit core stops. */
    void shutdown (bool saveState = true);

    int processHostOutbox() override;
    juce::String readGuestOutbox() override;
    void writeGuestOutbox (const juce::String& text) override;

    /** Sends one message to the companion through the guest outbox; false (and nothing sent)
        when the outbox or its counter could not be written. */
    bool postLine (const juce::String& line);
    /** Reads the host's version number into the application state; false when there is none. */
    bool readHostVersion();
    /** True when the host program is running. */
    static bool isHostRunning();

private:
    juce::File mailboxFile (const char* name) const;
    void readGuestCommState();
    bool writeGuestCommState();
    bool handleHostLine (const juce::String& line);
    void trimGuestOutbox();
    int readCompanionLastReceived() const;

    const juce::String name { "Comm" };
    int currentMessageId = 0;
    int lastReceived = 0;
    AppState appState;
    IProductMessageHandler* productMgr = nullptr;
    // Held by pointer, so that users of the link do not compile the WebSocket library's headers.
    std::unique_ptr<WebSocketManager> webSocketManager;
    juce::ValueTree commState { "COMM_STATE" };
};
} // namespace comm
