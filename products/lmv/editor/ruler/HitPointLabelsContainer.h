#pragma once

#include "products/lmv/editor/ruler/HitPointLabelElem.h"
#include "products/lmv/model/HitPointList.h"

#include <memory>
#include <vector>

namespace lmv
{
class ILumivar;
class Lane;

/** Keeps one label on the ruler per HITPOINT of the score and follows the list: every reply to a
    hit-point request rebuilds it, and with it every label. Labels are therefore found again by
    their hit point's tree or id, never held across a reply. */
class HitPointLabelsContainer : private juce::ValueTree::Listener
{
public:
    static constexpr const char* newHitPointLabel = "New hit point";

    HitPointLabelsContainer (Lane& ruler, HitPointList hitPoints, ILumivar& lumivar);
    ~HitPointLabelsContainer() override;

    /** Starts following the list and adds a label per hit point, in list order. */
    void loadHitPointLabels();
    HitPointLabelElem& addHitPointLabel (std::optional<HitPoint> hitPoint);
    void removeHitPointLabel (const juce::ValueTree& hitPointTree);
    /** Lowers every label (closing its form), then lifts this one. */
    void liftOnly (HitPointLabelElem& label);
    /** Shows a "New hit point" at once and asks the host to add it; the reply opens its form. */
    void addNewHitPoint (Poser at);

    /** The label showing this very HITPOINT tree, or null once a reply has replaced it. */
    HitPointLabelElem* findLabel (const juce::ValueTree& hitPointTree) const;
    HitPointLabelElem* findLabelById (int id) const;
    const std::vector<std::unique_ptr<HitPointLabelElem>>& getLabels() const { return labels; }

private:
    void onAddReply (const juce::var& reply);
    void repaintRuler();

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int) override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&) override;

    std::vector<std::unique_ptr<HitPointLabelElem>> labels;
    HitPointList hitPoints;
    Lane& lane;
    ILumivar& lumivar;

    JUCE_DECLARE_WEAK_REFERENCEABLE (HitPointLabelsContainer)
};
} // namespace lmv
