/*
 * Reads and updates the stem data held in a score's ValueTree. Only stemList creates a missing
 * list and only takeNextStemId moves the id counter; the other lookups leave the tree as it was.
 */
#include "products/otr/OtrScoreState.h"

namespace otr
{
juce::ValueTree OtrScoreState::stemList (juce::ValueTree scoreState)
{
    return scoreState.getOrCreateChildWithName (STEM_LIST, nullptr);
}

OtrScoreState::Stem OtrScoreState::findStem (juce::ValueTree scoreState, int stemId)
{
    // Without a list the first lookup gives an invalid tree, and searching that gives an invalid
    // stem.
    return Stem (scoreState.getChildWithName (STEM_LIST).getChildWithProperty (id, stemId));
}

std::vector<int> OtrScoreState::tickedStemIds (juce::ValueTree scoreState)
{
    std::vector<int> ids;
    for (const auto& child : scoreState.getChildWithName (STEM_LIST))
        if (const Stem stem (child); child.hasType (STEM) && stem.isSelected())
            ids.push_back (stem.getId());
    return ids;
}

juce::File OtrScoreState::exportFolderOf (const juce::ValueTree& scoreState)
{
    const auto path = scoreState[exportFolder].toString();
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

int OtrScoreState::takeNextStemId (juce::ValueTree scoreState)
{
    // With no counter stored, the first id is 0 + 1 = 1, and the next is 2.
    const int next = (int) scoreState.getProperty (stemIdAutoIncr, 0) + 1;
    scoreState.setProperty (stemIdAutoIncr, next, nullptr);
    return next;
}
} // namespace otr
