#pragma once

#include "hostlink/Action.h"

#include <juce_data_structures/juce_data_structures.h>

/** Asks the companion to keep a product's state as text inside the score, under the key. */
class ActionStoreScoreState : public Action
{
public:
    ActionStoreScoreState (juce::String key, const juce::ValueTree& state);

    juce::String getMethodName() override;
    juce::var getPayloadVar() override;
    juce::String getPayloadText() override;

    juce::String scoreKey;
    /** The state as XML on one line: the declaration directly followed by the element. */
    juce::String stateXml;
};
