#include "products/ivt/IlseVarrowTool.h"

#include "core/ProductRegistry.h"

namespace ivt
{
static const StaticProductRegistration<IlseVarrowTool> registration;

IlseVarrowTool::IlseVarrowTool()
{
    loadTempState (state, "IlseVarrowTool.xml");
}

void IlseVarrowTool::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace ivt
