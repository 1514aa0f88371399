#pragma once

#include "ui/Combo.h"

namespace lmv
{
/** The snap tuplet selector: one item per named ratio, id "n:m", label its name. */
class ComboTuplet : public ui::Combo
{
public:
    ComboTuplet();
};
} // namespace lmv
