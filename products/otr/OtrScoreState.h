#pragma once

#include "core/NamedIdentifier.h"
#include "products/otr/OtrStemStatus.h"

#include <juce_data_structures/juce_data_structures.h>

namespace otr
{
/** The score's stem list, the tree "SCORE_STATE" that travels inside the score: the export
    folder, the last stem id handed out and a "STEM_LIST" of "STEM" children in list order. */
class OtrScoreState
{
public:
    static constexpr utils::NamedIdentifier<"SCORE_STATE"> type {};
    static constexpr utils::NamedIdentifier<"STEM_LIST"> STEM_LIST {};
    static constexpr utils::NamedIdentifier<"STEM"> STEM {};
    static constexpr utils::NamedIdentifier<"exportFolder"> exportFolder {};
    static constexpr utils::NamedIdentifier<"stemIdAutoIncr"> stemIdAutoIncr {};
    static constexpr utils::NamedIdentifier<"id"> id {};
    static constexpr utils::NamedIdentifier<"name"> name {};
    static constexpr utils::NamedIdentifier<"exportStatus"> exportStatus {};
    static constexpr utils::NamedIdentifier<"selected"> selected {};

    /** One "STEM": absent values read as name "", status Idle and ticked. */
    class Stem
    {
    public:
        explicit Stem (juce::ValueTree stemTree) : tree (std::move (stemTree)) {}

        bool isValid() const { return tree.isValid(); }
        int getId() const { return tree.getProperty (id, 0); }
        juce::String getName() const { return tree[name].toString(); }
        StemStatus getStatus() const { return stemStatusFromString (tree[exportStatus].toString()); }
        bool isSelected() const { return tree.getProperty (selected, true); }

        void setName (const juce::String& newName) { tree.setProperty (name, newName, nullptr); }
        void setStatus (StemStatus status) { tree.setProperty (exportStatus, stemStatusToString (status), nullptr); }
        void setSelected (bool shouldBeSelected) { tree.setProperty (selected, shouldBeSelected, nullptr); }

        juce::ValueTree tree;
    };

    /** The "STEM_LIST", created on first use. */
    static juce::ValueTree stemList (juce::ValueTree scoreState);
    /** The stem with the id; an invalid one when there is none. */
    static Stem findStem (juce::ValueTree scoreState, int stemId);
    /** The ids of the ticked stems, in list order. */
    static std::vector<int> tickedStemIds (juce::ValueTree scoreState);
    /** The export folder when it is an absolute path; an empty file otherwise. */
    static juce::File exportFolderOf (const juce::ValueTree& scoreState);
    /** Hands out the next stem id and records it as used. */
    static int takeNextStemId (juce::ValueTree scoreState);
};
} // namespace otr
