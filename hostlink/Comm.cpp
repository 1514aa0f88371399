/*
 * Exchanges numbered lines with a companion through text files in the kit's temp folder, and uses
 * a web socket for direct calls and to ask the companion to read. Both counters live in
 * guestCommState.txt and are read again before each post or reading. A number is written down
 * before its line is posted or delivered, so a failed write can't lead to a number used twice or a
 * message delivered twice. Lines the companion has handled are then trimmed from the guest outbox.
 */
#include "hostlink/Comm.h"

#include "core/KitFolders.h"
#include "hostlink/MailboxText.h"
#include "hostlink/WebSocketManager.h"
#include "platform/FileWriting.h"
#include "platform/Platform.h"

#include <utility>

namespace comm
{
Comm::Comm (AppState state, IProductMessageHandler* manager)
    : Comm (std::move (state), manager, WebSocketManager::hostPort)
{
}

Comm::Comm (AppState state, IProductMessageHandler* manager, int portForTests)
    : appState (state), productMgr (manager), webSocketManager (std::make_unique<WebSocketManager> (state, portForTests))
{
    const auto temp = utils::getKitTempFolder();
    if (! temp.isDirectory() && temp.createDirectory().failed())
        juce::Logger::writeToLog ("Host link: cannot create " + temp.getFullPathName());
}

Comm::~Comm() = default;

void Comm::invokePlugin (const juce::String& plugin, const juce::String& method, const juce::var& args,
                         Callback callback, bool limited)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (limited)
        webSocketManager->invokeLimited (plugin, method, args, std::move (callback));
    else
        webSocketManager->invoke (plugin, method, args, std::move (callback), std::nullopt, std::nullopt, false);
}

void Comm::connectRequest (Callback callback)
{
    JUCE_ASSERT_MESSAGE_THREAD
    webSocketManager->invoke ("KLE", "connectRequest", {}, std::move (callback), std::nullopt, std::nullopt, false);
}

void Comm::discardPendingReplies()
{
    webSocketManager->discardPendingReplies();
}

void Comm::shutdown (bool saveState)
{
    JUCE_ASSERT_MESSAGE_THREAD
    webSocketManager->closeSession();
    // The session is closed in either case; only the writing of the state is optional.
    if (! saveState)
        return;

    const auto file = utils::getKitTempFolder().getChildFile (name);
    file.getParentDirectory().createDirectory();
    // An invalid tree gives no XML and is logged like a failed write.
    if (auto xml = commState.createXml(); xml == nullptr || ! platform::replaceFileText (file, xml->toString()))
        juce::Logger::writeToLog ("Host link: cannot write " + file.getFullPathName());
}

//==============================================================================
juce::File Comm::mailboxFile (const char* fileName) const
{
    return utils::getKitTempFolder().getChildFile (fileName);
}

void Comm::readGuestCommState()
{
    // Both start from 0, so a counter whose line is absent doesn't keep its earlier value.
    currentMessageId = 0;
    lastReceived = 0;
    for (const auto& line : mailbox::readLines (mailboxFile ("guestCommState.txt")))
    {
        if (line.startsWith ("currentMessageId"))
            currentMessageId = mailbox::counterValue (line);
        else if (line.startsWith ("lastReceived"))
            lastReceived = mailbox::counterValue (line);
    }
}

bool Comm::writeGuestCommState()
{
    // With counters 7 and 12 the file reads "currentMessageId=G7" and "lastReceived=H12".
    const auto text = "currentMessageId=G" + juce::String (currentMessageId) + "\r\nlastReceived=H" + juce::String (lastReceived);
    if (mailbox::replaceText (mailboxFile ("guestCommState.txt"), text))
        return true;
    juce::Logger::writeToLog ("Host link: cannot write guestCommState.txt");
    return false;
}

int Comm::processHostOutbox()
{
    JUCE_ASSERT_MESSAGE_THREAD
    readGuestCommState();
    int handled = 0;
    // Empty lines and lines that begin with "x" are passed over; handleHostLine turns down those
    // already delivered.
    for (const auto& line : mailbox::readLines (mailboxFile ("hostOutbox.txt")))
        if (line.isNotEmpty() && ! line.startsWithChar ('x') && handleHostLine (line))
            ++handled;
    writeGuestCommState();
    trimGuestOutbox();
    return handled;
}

bool Comm::handleHostLine (const juce::String& line)
{
    // "H12:KLE.Done|a|b" gives the header "12:KLE.Done", so number 12 and type "KLE.Done". Only
    // the first bar splits, so the payload is "a|b".
    const int bar = line.indexOfChar ('|');
    const auto header = bar < 0 ? juce::String() : line.substring (1, bar);
    const auto parts = juce::StringArray::fromTokens (header, ":", {});
    const int number = mailbox::leadingInt (parts[0]);
    // Numbers must rise: after 12, a line numbered 12 or lower counts as delivered.
    if (number <= lastReceived)
        return false;

    const auto payload = line.substring (bar + 1);
    // Delivered only once its mark is written; otherwise the next reading would deliver it again.
    const int before = std::exchange (lastReceived, number);
    if (! writeGuestCommState())
    {
        // Put back, so that a later reading can try this line again.
        lastReceived = before;
        return false;
    }

    // The type splits at its first dot into plug-in and routine. A type without a dot, or a
    // missing handler, delivers nothing, yet the line counts as handled and isn't offered again.
    const auto type = parts[1];
    if (type.containsChar ('.') && productMgr != nullptr)
        productMgr->processHostMessageStr (type.upToFirstOccurrenceOf (".", false, false),
                                           type.fromFirstOccurrenceOf (".", false, false), payload);
    return true;
}

bool Comm::postLine (const juce::String& line)
{
    JUCE_ASSERT_MESSAGE_THREAD
    readGuestCommState();
    ++currentMessageId;
    // A number that was not written down would be given again to the next line.
    if (! writeGuestCommState())
        return false;

    // When this fails the number stays used: the next line leaves a gap instead of repeating it.
    if (! mailbox::appendText (mailboxFile ("guestOutbox.txt"), "G" + juce::String (currentMessageId) + ":" + line + "\r\n"))
    {
        juce::Logger::writeToLog ("Host link: cannot write guestOutbox.txt");
        return false;
    }
    // Asked for only after the line is in the file, so the companion finds it there.
    webSocketManager->invokeHandleGuestRequest();
    trimGuestOutbox();
    return true;
}

int Comm::readCompanionLastReceived() const
{
    for (const auto& line : mailbox::readLines (mailboxFile ("hostCommState.txt")))
        if (line.indexOfChar (1, '=') > 0 && line.startsWith ("lastReceived"))
            return mailbox::counterValue (line);
    // Lies below every number given out, so without a mark from the companion no posted line
    // counts as handled.
    return -1;
}

void Comm::trimGuestOutbox()
{
    const int companionHandled = readCompanionLastReceived();
    bool keep = false;
    juce::String kept;
    for (const auto& line : mailbox::readLines (mailboxFile ("guestOutbox.txt")))
    {
        if (line.isEmpty())
            continue;
        // Once one line is newer than the companion's mark, it and all non-empty lines after it
        // stay, numbered or not. With mark 5, the lines G5, G6, G7 leave G6 and G7.
        if (! line.startsWithChar ('!') && line.containsChar (':')
            && mailbox::leadingInt (line.substring (1).upToFirstOccurrenceOf (":", false, false)) > companionHandled)
            keep = true;
        if (keep)
            kept << line << "\r\n";
    }
    writeGuestOutbox (kept);
}

juce::String Comm::readGuestOutbox()
{
    return mailboxFile ("guestOutbox.txt").loadFileAsString();
}

void Comm::writeGuestOutbox (const juce::String& text)
{
    // Goes through plain LF first; otherwise an existing CR LF would become CR CR LF.
    const auto crlf = text.replace ("\r\n", "\n").replace ("\n", "\r\n");
    if (! mailbox::replaceText (mailboxFile ("guestOutbox.txt"), crlf))
        juce::Logger::writeToLog ("Host link: cannot write guestOutbox.txt");
}

bool Comm::readHostVersion()
{
    const auto lines = mailbox::readLines (mailboxFile ("hostVersion.txt"));
    if (lines.isEmpty())
        return false;
    // Reached only when the file has a line, so a missing version leaves the property as it was.
    appState.tree.setProperty ("hostVersion", mailbox::leadingInt (lines[0]), nullptr);
    return true;
}

bool Comm::isHostRunning()
{
    return platform::isProcessRunning (platform::hostProcessName());
}
} // namespace comm
