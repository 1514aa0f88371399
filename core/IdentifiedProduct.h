#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

/** A product whose three names come from its class's `static constexpr ProductIdentity identity`,
    so the names the kit installs and the names it shows cannot differ. */
template <typename Derived>
class IdentifiedProduct : public Product
{
public:
    juce::String getProductCode() const override { return Derived::identity.code; }
    juce::String getProductName() const override { return Derived::identity.name; }
    juce::String getDisplayName() const override { return Derived::identity.displayName; }
};
