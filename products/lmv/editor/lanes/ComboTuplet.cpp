/*
 * Adds an item for each named ratio and takes the default ratio's id as reference.
 */
#include "products/lmv/editor/lanes/ComboTuplet.h"

#include "products/lmv/state/TupletRatio.h"

namespace lmv
{
ComboTuplet::ComboTuplet()
{
    for (const auto& ratio : TupletRatio::namedRatios())
        addItem (ratio.toString(), ratio.getName());
    setReferenceId (TupletRatio().toString());
}
} // namespace lmv
