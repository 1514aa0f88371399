/*
 * Creates the slots in number order, which getSlot relies on for its index, and stacks them 37
 * pixels apart, leaving 2 between rows.
 */
#include "products/dvk/ClipLibraryWidget.h"

namespace dvk
{
ClipLibraryWidget::ClipLibraryWidget (State state, const ClipLoadCallback& onLoad)
{
    for (int number = 1; number <= ClipLibrary::numSlots; ++number)
        addAndMakeVisible (*slots.emplace_back (std::make_unique<ClipLibraryItemWidget> (state, number, onLoad)));
}

void ClipLibraryWidget::resized()
{
    for (size_t k = 0; k < slots.size(); ++k)
        slots[k]->setBounds (0, 37 * (int) k, getWidth(), 35);
}
} // namespace dvk
