#include "products/plm/Pelmar.h"

#include "core/ProductRegistry.h"

namespace plm
{
static const StaticProductRegistration<Pelmar> registration;

Pelmar::Pelmar() = default;

void Pelmar::onOpenInterface (bool, juce::String)
{
    // The user interface arrives with the product itself; the base logs the opening.
}
} // namespace plm
