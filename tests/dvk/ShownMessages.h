#pragma once

#include "ui/Dialogs.h"

namespace ov::test
{
/** Collects the message boxes the product shows instead of showing them. */
class ShownMessages
{
public:
    ShownMessages()
    {
        gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& text) {
            texts.add (text);
            return 0;
        });
    }
    ~ShownMessages() { gfx::setDialogAnswerer ({}); }

    juce::StringArray texts;
};
} // namespace ov::test
