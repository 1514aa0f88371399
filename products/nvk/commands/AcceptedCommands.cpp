/*
 * Keeps the accepted commands of a batch and, as each one joins, updates the two instrument orders
 * and the flags that later checks read.
 */
#include "products/nvk/commands/AcceptedCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"

namespace nvk
{
// addedOrder copies movedOrder, which works only while movedOrder is declared first in the class.
AcceptedCommands::AcceptedCommands (const juce::var& context) : movedOrder (instrumentOrder (context)), addedOrder (movedOrder) {}

void AcceptedCommands::add (const juce::var& command)
{
    commands.add (command);
    // The addition at the default place must be tested before the general one, which inserts at
    // toIndex held within the list: 9 in a list of four goes to the end. Nothing sets
    // additionsKnown back to true.
    const auto type = command["type"].toString();
    if (type == "moveInstrument")
        moveOrderEntry (movedOrder, intField (command, "fromIndex"), intField (command, "toIndex"));
    else if (type == "addEnsemble" || type == "removeInstrument" || (type == "addInstrument" && command["where"] == "default"))
        additionsKnown = false;
    else if (type == "addInstrument")
        addedOrder.insert (addedOrder.begin() + juce::jlimit (0, (int) addedOrder.size(), intField (command, "toIndex")),
                           { 0, 0, intField (command, "addedBelow") });
    else if (type == "selectPassage" || type == "selectObjects")
        selects = true;
}
} // namespace nvk
