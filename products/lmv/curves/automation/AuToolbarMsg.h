#pragma once

#include "ui/Message.h"
#include "ui/TypedMessageListener.h"

namespace lmv::au
{
/** A choice on the automation tab bar: kind 1, a tab chosen, is the only kind sent. */
struct AuToolbarMsg : gui::Message
{
    static constexpr int tabChosen = 1;

    AuToolbarMsg (int messageKind, int chosenTab) : kind (messageKind), tabIndex (chosenTab) {}

    int kind;
    /** The chosen tab's own number, counted from 1. */
    int tabIndex;
};

using AuToolbarMsgListener = gfx::MessageListener<AuToolbarMsg>;
} // namespace lmv::au
