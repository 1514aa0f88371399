/*
 * Runs an action's hooks around posting its "type|payload" line.
 */
#include "hostlink/Action.h"

#include "hostlink/Comm.h"

void Action::start()
{
    onStart();
}

bool Action::sendThroughMailbox (comm::Comm& comm)
{
    // Comes before the payload is read, so the hook may still change it.
    onBeforeSend (comm);
    if (! comm.postLine (getMethodName() + "|" + getPayloadText()))
        return false;
    onSent();
    return true;
}
