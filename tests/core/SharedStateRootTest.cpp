// The key modulator, the harp, the walking bass and the cello library keep trees of one root type,
// "STATE": each product reads its own file, also one written before files carried their owner, and
// sets another's aside, telling the user.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/KitFolders.h"
#include "products/brd/Brindle.h"
#include "products/cvn/Corvane.h"
#include "products/fnc/FncProduct.h"
#include "products/vrnt/Varnet.h"
#include "ui/Dialogs.h"

#include <functional>
#include <memory>

namespace
{
// One row for each product. The file is given as a function because its path must be worked out
// inside the temporary home, which is made anew for each pair.
struct StateKind
{
    const char* name;
    std::function<std::unique_ptr<Product>()> make;
    juce::File (*file)();
    const char* oldFile; // as kits wrote it before files carried their owner
};

template <typename P>
std::unique_ptr<Product> make() { return std::make_unique<P>(); }

juce::File tempState (const char* product) { return utils::getKitTempFolder().getChildFile (product).getChildFile ("state.xml"); }

const StateKind kinds[] = {
    { "key modulator", make<vrnt::Varnet>, [] { return tempState ("Varnet"); },
      R"(<STATE sourceKey="Eb_Major" selectedKey="G_Major" knobKeyType="Major" transposingMode="Key" x="40" y="50"/>)" },
    { "harp", make<cvn::Corvane>, [] { return tempState ("Corvane"); },
      R"(<STATE pedaling="--bb--b" spell="1" beams="Beams3" lineType="Wavy" x="40" y="50" maximized="0"/>)" },
    { "walking bass", make<brd::Brindle>, [] { return tempState ("Brindle"); },
      R"(<STATE jumpToClosestWeight="0.25" jumpToFifthWeight="0.75" x="40" y="50"/>)" },
    { "cello library", make<fnc::FncProduct>, [] { return utils::getKitFolder().getChildFile ("Preferences/Fennic/library.xml"); },
      R"(<STATE filterLetter="E"><ITEM_LIST><ITEM storeName="Em" fingering="{}"/></ITEM_LIST></STATE>)" },
};
} // namespace

TEST (SharedStateRoot, EachProductReadsOnlyItsOwnTreeOfTheSharedRoot)
{
    // Four kinds give 16 pairs: in 4 the product meets its own old file, and in the other 12 a
    // file of another product under the name it reads.
    for (const auto& reader : kinds)
        for (const auto& written : kinds)
        {
            SCOPED_TRACE (juce::String (written.name) + "'s file where the " + reader.name + "'s belongs");
            // The home comes first, so that the paths asked for below fall inside it.
            ov::test::ScopedTempHome home;
            int told = 0;
            gfx::setDialogAnswerer ([&told] (const juce::String&, const juce::String&) { ++told; return 0; });
            const auto file = reader.file();
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithText (written.oldFile));

            // Both loops walk the same array, so equal addresses mean the same row.
            const bool own = &reader == &written;
            auto product = reader.make();
            // Messages still queued run before told is compared, so a notice that was posted is
            // counted too.
            ASSERT_TRUE (ov::test::runPostedMessages());
            // The copy keeps the stem of the name: state.xml gives state.unreadable-* and
            // library.xml gives library.unreadable-*.
            const auto copies = file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileNameWithoutExtension() + ".unreadable-*");
            EXPECT_EQ (copies.size(), own ? 0 : 1);
            EXPECT_EQ (told, own ? 0 : 1);
            // The size is checked again because EXPECT_EQ above does not stop the test, and
            // copies[0] needs an entry.
            if (! own && copies.size() == 1)
                EXPECT_EQ (copies[0].loadFileAsString(), written.oldFile) << "what the other product's file held is kept";
            // The answerer refers to told, which ends with this pass, so it is taken out first.
            gfx::setDialogAnswerer ({});
        }
}
