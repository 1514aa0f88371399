#pragma once

#include "products/lmv/model/Score.h"

namespace lmv
{
class AuTabSvc;

/** The lane each staff shows under its piano roll ("showLane" and "automationLaneControl" of its
    STAFF_META_DATA), set for every staff track of the score at once, without undo. */
class LaneCommands
{
public:
    LaneCommands (Score score, AuTabSvc* tabs);

    void showVelocityLanes();
    /** Only staves showing velocity go back to none; automation lanes stay. */
    void hideVelocityLanes();
    void hideAllLanes();
    /** Shows the first tab numbered tabIndex on every staff; a missing tab or controller 0 does nothing. */
    void showAutomationTab (int tabIndex);
    /** The controller as the staves store it: one signed byte, so pitch bend 254 reads -2. */
    static int storedControl (int controlId) { return (int) (signed char) (unsigned char) controlId; }

private:
    template <typename Fn>
    void forEachStaffMeta (Fn&& fn) const;
    /** The controller of the first tab numbered tabIndex, 0 when there is none. */
    int controlOfTab (int tabIndex) const;

    Score score;
    AuTabSvc* tabs;
};
} // namespace lmv
