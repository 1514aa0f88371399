/*
 * Turns a state tree into a mailbox message of the form "key|xml". The text is made once, in the
 * constructor, so later changes to the tree don't reach it.
 */
#include "hostlink/ActionStoreScoreState.h"

static juce::String toOneLineXml (const juce::ValueTree& state)
{
    juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The mailbox is read line by line, so the XML must hold no line breaks. An invalid tree gives
    // no XML and leaves the declaration alone.
    if (auto xml = state.createXml())
        text << xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    return text;
}

ActionStoreScoreState::ActionStoreScoreState (juce::String key, const juce::ValueTree& state)
    : scoreKey (std::move (key)), stateXml (toOneLineXml (state))
{
}

juce::String ActionStoreScoreState::getMethodName()
{
    return "KLE.StoreScoreState";
}

juce::String ActionStoreScoreState::getPayloadText()
{
    return scoreKey + "|" + stateXml;
}

juce::var ActionStoreScoreState::getPayloadVar()
{
    auto* payload = new juce::DynamicObject();
    payload->setProperty ("dataStr", getPayloadText());
    return payload;
}
