#pragma once

#include "products/lmv/editor/shell/ArrangementContext.h"
#include "products/lmv/model/Staff.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace lmv
{
/** A column of the arrangement with one row per staff track, in track order, 20 px high with a
    1-px gap. Rows are matched to staves by staff "id" and tree across rebuilds, so a rebuild creates only
    the rows of new staves. It rebuilds when tracks or staves come or go. Row types give
    getStaffId() and getStaff(). Message thread. */
template <typename Row>
class StaffRowsArea : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int rowHeight = 20, rowPitch = 21;

    explicit StaffRowsArea (ArrangementContext arrangement) : context (std::move (arrangement)), scoreTree (context.score.getTree())
    {
        scoreTree.addListener (this);
    }

    ~StaffRowsArea() override { scoreTree.removeListener (this); }

    void rebuild()
    {
        std::vector<std::unique_ptr<Row>> next;
        for (const auto& trackTree : context.score.getTrackList())
        {
            if (! trackTree.hasType (sid::TRACK))
                continue;
            const auto staff = Track (trackTree).getStaff();
            if (! staff)
                continue;
            // A row shows the staff tree it was built with, so a new tree under an old id gets a new row.
            const auto found = std::find_if (rows.begin(), rows.end(), [&staff] (const auto& row) {
                return row != nullptr && row->getStaffId() == staff->getId() && row->getStaff().getTree() == staff->getTree();
            });
            if (found != rows.end())
            {
                next.push_back (std::move (*found));
                continue;
            }
            next.push_back (makeRow (*staff));
            addAndMakeVisible (*next.back());
        }
        for (auto& gone : rows)
            if (gone != nullptr)
                removeChildComponent (gone.get());
        rows = std::move (next);
        layoutRows();
    }

    void layoutRows()
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i]->setBounds (0, rowPitch * (int) i, getWidth(), rowHeight);
    }

    int getNumRows() const { return (int) rows.size(); }
    Row& getRow (int index) const { return *rows[(std::size_t) index]; }
    const ArrangementContext& getContext() const { return context; }

    void resized() override { layoutRows(); }

protected:
    virtual std::unique_ptr<Row> makeRow (const Staff& staff) = 0;

    ArrangementContext context;

private:
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) override
    {
        if (child.hasType (sid::TRACK) || child.hasType (sid::STAFF))
            rebuild();
    }

    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int) override
    {
        if (child.hasType (sid::TRACK) || child.hasType (sid::STAFF) || child.hasType (sid::TRACKLIST))
            rebuild();
    }

    juce::ValueTree scoreTree;
    std::vector<std::unique_ptr<Row>> rows;
};
} // namespace lmv
