/*
 * Reads a staff bar's stored values straight from its value tree; a missing id or position reads
 * as 0, a missing length as -1.
 */
#include "products/lmv/model/StaffBar.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
void StaffBar::clear() { tree.removeAllChildren (nullptr); }
int StaffBar::getBarId() const { return tree.getProperty (sid::barId, 0); }
int StaffBar::getStaffId() const { return tree.getProperty (sid::staffId, 0); }
int StaffBar::getGlobalPos() const { return tree.getProperty (sid::globalPos, 0); }
int StaffBar::getLength() const { return tree.getProperty (sid::length, -1); }
} // namespace lmv
