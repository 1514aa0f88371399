#pragma once

#include "ui/QuestionWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace ov::test
{
/** The kit's windows shown now, less the questions and the menus and tips that come and go: the
    panels, to tell which one a menu entry opened. */
inline std::set<juce::Component*> shownPanels()
{
    std::set<juce::Component*> shown;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->isVisible() && ! gfx::isQuestion (*window))
            if (auto* peer = window->getPeer(); peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0)
                shown.insert (window);
    return shown;
}
} // namespace ov::test
