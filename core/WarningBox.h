#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace utils
{
struct BoxButton
{
    juce::String text;
    int result;
};

/** Shows a modal warning box drawn with the framework's standard look (so it shows even when
    the kit's own look is at fault), as a question of the kit (gfx::openQuestion: it waits for
    the one shown to be answered), and returns at once; onResult gets the chosen button's
    result. When a dialog answerer is set (gfx::setDialogAnswerer) it answers instead of a
    person, and its answer is taken as the result. Message thread only. */
void showWarningBox (const juce::String& title, const juce::String& message,
                     const std::vector<BoxButton>& buttons, std::function<void (int)> onResult = {});
} // namespace utils
