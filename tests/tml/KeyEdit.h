#pragma once

#include "PeerMouse.h"
#include "TestSupport.h"

#include "products/tml/FluteKeyEditor.h"

namespace ov::test
{
/** Clicks the flute key's label and waits until its field holds the keyboard focus. Test
    processes share one display: when another's window takes the focus first, the field's focus
    loss ends the edit as a click elsewhere does (storing the key it showed), and the user clicks
    the label again. */
inline bool startKeyEdit (tml::FluteKeyEditor& editor)
{
    return runUntil ([&editor]
    {
        if (! editor.isEditing())
        {
            clickThroughPeer (editor.getLabel());
            runPostedMessages(); // the field's own grab
        }
        return askForFocus (editor.getField());
    });
}
} // namespace ov::test
