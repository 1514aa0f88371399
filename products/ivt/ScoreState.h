#pragma once

#include "products/ivt/IvtIds.h"

#include <functional>
#include <optional>
#include <vector>

namespace ivt
{
/** Where the procedure, or one part in it, stands. */
enum class ExportStatus
{
    Pending = 0,
    InProgress = 1,
    Finished = 2
};

/** What the procedure does with each ticked part. */
enum class ExportMode
{
    CreateParts = 0,
    MakePdfs = 1,
    MakePdfFullScore = 2
};

/** The in-memory "SCORE_STATE" tree: the full score's file, its parts as "PART_ITEM" children of
    "PART_LIST" in the host's order, and where the parts procedure stands. A copyable handle. */
class ScoreState
{
public:
    /** One "PART_ITEM": an instrument of the score and its part in the procedure. */
    class PartItem
    {
    public:
        explicit PartItem (juce::ValueTree itemTree) : tree (std::move (itemTree)) {}

        juce::ValueTree getTree() const { return tree; }
        bool isValid() const { return tree.isValid(); }
        juce::String getName() const { return tree[ids::name].toString(); }
        int getPartIndex() const { return tree.getProperty (ids::partIndex, 0); }
        juce::String getSibFile() const { return tree[ids::sibFile].toString(); }
        /** The part's PDF: its score file with the extension "pdf"; empty without a score file. */
        juce::String getPdfFile() const;
        ExportStatus getStatus() const;
        void setStatus (ExportStatus status);
        bool isSelected() const { return tree.getProperty (ids::selected, true); }
        void setSelected (bool shouldBeSelected);
        bool hasFailed() const { return tree.getProperty (ids::failed, false); }
        void setFailed (bool hasFailedNow);

    private:
        juce::ValueTree tree;
    };

    ScoreState() = default;
    explicit ScoreState (juce::ValueTree scoreTree) : tree (std::move (scoreTree)) {}

    juce::ValueTree getTree() const { return tree; }
    /** "PART_LIST", created on first access. */
    juce::ValueTree getPartList();

    static juce::String toText (ExportStatus status);
    /** Any unknown text reads as Pending. */
    static ExportStatus statusFromText (const juce::String& text);
    static juce::String toText (ExportMode mode);
    /** Any unknown text reads as CreateParts. */
    static ExportMode modeFromText (const juce::String& text);

    juce::String getScoreFile() const { return tree[ids::scoreFile].toString(); }
    int getCurrentPartIndex() const { return tree.getProperty (ids::currentPartIndex, 0); }
    void setCurrentPartIndex (int index);
    ExportStatus getStatus() const;
    void setStatus (ExportStatus status);
    ExportMode getMode() const;
    void setMode (ExportMode mode);
    /** Why the last run refused to start or failed a part; empty when nothing went wrong. */
    juce::String getMessage() const { return tree[ids::procedureMessage].toString(); }
    void setMessage (const juce::String& message);

    /** The largest part index plus 1; 0 without parts. */
    int partCount();
    int tickedCount();
    /** The names of the parts the last run finished without a failure, in list order. */
    juce::StringArray madeNames();
    /** The names of the parts the last run failed, in list order. */
    juce::StringArray failedNames();
    /** The ticked parts up to and including the current one (all ticked parts when no part has
        the current index). */
    int progressCount();
    /** The first part with the index; an invalid item when none has it. */
    PartItem itemOf (int partIndex);
    /** Of the parts that itemOf finds, the ticked one with the smallest index not below
        partIndex; an invalid item when there is none. */
    PartItem nextTickedFrom (int partIndex);
    /** Every part in list order. */
    std::vector<PartItem> items();
    void setAllSelected (bool shouldBeSelected);

    /** Takes a "fetchPartList" reply: the score file and the parts, replacing the list. A reply
        that is not an object changes nothing; list elements that are not objects are skipped. */
    void decodePartList (const juce::var& reply);

private:
    int countItems (const std::function<bool (const PartItem&)>& counted);
    juce::StringArray namesOf (const std::function<bool (const PartItem&)>& wanted);

    juce::ValueTree tree { ids::SCORE_STATE };
};
} // namespace ivt
