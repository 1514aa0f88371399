#pragma once

#include "JsonShape.h"
#include "ProductHost.h"

#include "products/plm/Pelmar.h"

namespace ov::test
{
/** The page-layout product and its host plug-in in the strict stand-in, over a 30-bar score laid
    out as 12a4 - 22a3 - 30a3 with no breaks of its own. */
class PlmScoreHost : public ProductHost
{
protected:
    PlmScoreHost() : ProductHost ("PLM") { openThirtyBars(); }

    /** Opens the score afresh. */
    void openThirtyBars()
    {
        juce::StringArray bars;
        for (int i = 0; i < 30; ++i)
            bars.add ("1024");
        openScoreJson (R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Thirty.sib", "bars": [)"
                       + bars.joinIntoString (", ")
                       + R"(], "staves": [{"fullName": "Piano", "shortName": "Pno.", "instrument": 1, "clef": "clef.treble", "objects": []}],)"
                         R"( "layout": {"explicit": true, "pages": [[1, 4, 7, 10], [13, 16, 20], [23, 26, 29]]}})");
    }

    plm::Pelmar& pelmar() { return productAs<plm::Pelmar>(); }

    /** The score's explicit breaks as "bar:type", in bar order. */
    juce::String breaks() const
    {
        juce::StringArray found;
        const auto formats = host.dumpScore()["barFormats"];
        for (const auto& f : ov::test::elementsOf (formats))
            if ((int) f["break"] != 0)
                found.add (f["bar"].toString() + ":" + f["break"].toString());
        return found.joinIntoString (" ");
    }

    /** The first bar of every system, page by page, as the host lays the score out. */
    juce::String systemStarts() const { return juce::JSON::toString (host.dumpScore()["layout"]["pages"], true); }

    int breakOf (int bar) const
    {
        const auto formats = host.dumpScore()["barFormats"];
        for (const auto& f : ov::test::elementsOf (formats))
            if ((int) f["bar"] == bar)
                return (int) f["break"];
        return 0;
    }
};
} // namespace ov::test
