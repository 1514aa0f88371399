/*
 * Puts the text into the action's parameters, then has the product that the interface gives access
 * to send it.
 */
#include "products/lmv/actions/SendDataStr.h"

#include "core/Product.h"
#include "products/lmv/editor/roll/NoteEditTexts.h"
#include "products/lmv/model/ILumivar.h"

namespace lmv
{
void sendDataStr (ILumivar& lumivar, WebSocketAction& action, const juce::String& dataStr)
{
    actions::setDataStrParams (action, dataStr);
    lumivar.getProduct().sendAction (action, false);
}
} // namespace lmv
