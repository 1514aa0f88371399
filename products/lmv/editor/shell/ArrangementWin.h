#pragma once

#include "products/lmv/audio/lanes/Arrangement.h"

namespace lmv
{
/** The desktop window of the arrangement view. Its close button only hides it; the product shows
    the same window again. */
class ArrangementWin : public juce::DocumentWindow
{
public:
    explicit ArrangementWin (ArrangementContext context);
    ~ArrangementWin() override;

    void closeButtonPressed() override { setVisible (false); }

    Arrangement& getArrangement() { return arrangement; }

private:
    Arrangement arrangement;
};
} // namespace lmv
