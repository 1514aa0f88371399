/*
 * Hosts the tracks area of the arrangement view and stretches it over the whole component.
 */
#include "products/lmv/audio/lanes/Arrangement.h"

namespace lmv
{
// tracks is built from the member, as the argument has been moved from, so context must stay
// declared before it.
Arrangement::Arrangement (ArrangementContext arrangement) : context (std::move (arrangement)), tracks (context)
{
    addAndMakeVisible (tracks);
}

void Arrangement::resized() { tracks.setBounds (getLocalBounds()); }
} // namespace lmv
