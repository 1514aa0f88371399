#include "hostlink/Action.h"

#include "hostlink/Comm.h"

void Action::start()
{
    onStart();
}

void Action::sendThroughMailbox (comm::Comm& comm)
{
    onBeforeSend (comm);
    comm.postLine (getMethodName() + "|" + getPayloadText());
    onSent();
}
