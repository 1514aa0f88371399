// Messages for the user outlive a kit that ends before showing them: the next start shows them.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/UserNotices.h"
#include "ui/Dialogs.h"

namespace
{
struct UserNotices : ::testing::Test
{
    ov::test::ScopedTempHome home;
    juce::StringArray shown;

    UserNotices()
    {
        gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });
    }
    ~UserNotices() override { gfx::setDialogAnswerer ({}); }

    juce::Array<juce::File> kept() const
    {
        return utils::getNoticesFolder().findChildFiles (juce::File::findFiles, false, "*.txt");
    }
};
} // namespace

TEST_F (UserNotices, AMessageIsKeptUntilItsBoxIsShown)
{
    utils::tellUser ("Your last changes could not be saved to:\n/somewhere/library.xml");
    // A kit that ends here, its message loop gone, leaves the message for its next start.
    ASSERT_EQ (kept().size(), 1);
    EXPECT_EQ (kept()[0].loadFileAsString(), "Your last changes could not be saved to:\n/somewhere/library.xml");

    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown, juce::StringArray ({ "Your last changes could not be saved to:\n/somewhere/library.xml" }));
    EXPECT_TRUE (kept().isEmpty());
}

TEST_F (UserNotices, AStartShowsWhatEarlierRunsKeptButNotThisRunsOwn)
{
    ASSERT_TRUE (utils::getNoticesFolder().createDirectory());
    const auto earlier = utils::getNoticesFolder().getChildFile ("an-earlier-run-1.txt");
    ASSERT_TRUE (earlier.replaceWithText ("Your last changes could not be saved to:\n/somewhere/state.xml", false, false, nullptr));
    utils::tellUser ("told in this run");

    utils::showNoticesOfEarlierRuns();
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown, juce::StringArray ({ "told in this run", "Your last changes could not be saved to:\n/somewhere/state.xml" }))
        << "each once, this run's by its own box";
    EXPECT_TRUE (kept().isEmpty());

    utils::showNoticesOfEarlierRuns();
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown.size(), 2) << "a message shown is forgotten";
}
