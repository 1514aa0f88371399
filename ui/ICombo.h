#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace gui
{
class ComboOption;

/** What the menu and options of the option selector need of their selector. */
class ICombo
{
public:
    virtual void select (juce::String id) = 0;
    virtual std::vector<std::unique_ptr<ComboOption>>& getOptions() = 0;
    virtual void closeMenu() = 0;
    /** Closes the menu once the mouse press that picked in it is released, unless it has been
        opened again by then. */
    virtual void closeMenuOnRelease() = 0;

protected:
    // Never deleted through this interface.
    ~ICombo() = default;
};
} // namespace gui
