// Media registry: adding, resolving, probing and copying media into the sidecar folder.
#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/model/MediaRegistry.h"
#include "products/lmv/state/ScoreIds.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace lmv;

namespace
{
// Each test gets its own temp folder and an empty registry, and the folder is deleted with the
// fixture.
struct RegistryFixture : ::testing::Test
{
    juce::File folder = ov::test::makeUniqueTempFolder ("registry");
    // Starts without a root; tests that need local media call setRoot themselves.
    MediaRegistry registry { juce::ValueTree (sid::MEDIA_REGISTRY), {} };

    ~RegistryFixture() override { folder.deleteRecursively(); }

    juce::File wav (const juce::String& name, int channels = 2, juce::int64 frames = 1000)
    {
        auto file = folder.getChildFile (name);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_TRUE (ov::test::writeAudioFile (file, channels, frames, 44100.0, ov::test::ramp (frames)));
        return file;
    }
};
} // namespace

TEST_F (RegistryFixture, SamePathGivesSameIdAndLetterCaseMatters)
{
    const auto file = wav ("Take.wav");
    const auto id = registry.addOrFindMedia (file);
    EXPECT_TRUE (safe::isKitId (id)) << id;
    // The second call finds the item by its path and adds nothing.
    EXPECT_EQ (registry.addOrFindMedia (file), id);

    // Only the letter case differs, and no file was written under this name. It therefore becomes
    // a second item with the status missing, which makes two children in the tree.
    const juce::File upper (file.getFullPathName().replace ("Take.wav", "TAKE.wav"));
    const auto other = registry.addOrFindMedia (upper);
    EXPECT_NE (other, id);
    EXPECT_EQ (registry.getStatus (other), MediaStatus::missing);
    EXPECT_EQ (registry.getTree().getNumChildren(), 2);

    // No probe is called here: adding the file already read its format. The values are those the
    // wav helper wrote, 2 channels and 1000 frames at 44100 Hz.
    const auto item = registry.findItem (id);
    ASSERT_TRUE (item.has_value());
    EXPECT_EQ (item->getStatus(), MediaStatus::ok);
    EXPECT_EQ ((int) item->getTree()[sid::numChannels], 2);
    EXPECT_EQ ((juce::int64) item->getTree()[sid::lengthInSamples], 1000);
    EXPECT_EQ ((double) item->getTree()[sid::sampleRate], 44100.0);
    EXPECT_EQ (item->getTree()[sid::displayName].toString(), "Take.wav");
    EXPECT_FALSE (registry.findItem ({}).has_value());
}

TEST_F (RegistryFixture, ProbeGivesStatusPerFormat)
{
    // "write" false covers two cases, told apart below by the first letter of the name.
    struct Case { const char* name; bool write; MediaStatus expected; };
    const Case cases[] = {
        { "a.wav", true, MediaStatus::ok },
        { "a.aif", true, MediaStatus::ok },
        { "a.flac", true, MediaStatus::ok },
        { "a.ogg", true, MediaStatus::ok },
        { "a.wma", false, MediaStatus::unsupported }, // a file no reader here opens
        { "gone.wav", false, MediaStatus::missing },
    };
    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        // Names with "write" set get real audio. "a.wma" starts with "a" and gets plain text, so
        // it exists but cannot be read. "gone.wav" gets no file at all, which must give missing
        // rather than unsupported.
        if (c.write)
            ASSERT_TRUE (ov::test::writeAudioFile (file, 1, 2000, 48000.0, ov::test::ramp (2000))) << c.name;
        else if (juce::String (c.name).startsWith ("a"))
            file.replaceWithText ("not audio at all");
        const auto id = registry.addOrFindMedia (file);
        EXPECT_EQ (registry.getStatus (id), c.expected) << c.name;
    }
}

TEST_F (RegistryFixture, ProbeKeepsOldPropertiesWhenTheFileIsGone)
{
    const auto file = wav ("x.wav");
    const auto id = registry.addOrFindMedia (file);
    file.deleteFile();
    // The probe finds no file, so it may change the status but must not clear the length read
    // earlier: 1000 frames stay.
    registry.probeAll();
    EXPECT_EQ (registry.getStatus (id), MediaStatus::missing);
    EXPECT_EQ ((juce::int64) registry.findItem (id)->getTree()[sid::lengthInSamples], 1000);
}

TEST_F (RegistryFixture, LocalPathsResolveOnlyInsideTheRoot)
{
    const auto root = folder.getChildFile ("Song.ovan");
    // create also makes the missing parent folders, so root and "audio" exist from here on.
    root.getChildFile ("audio/inside.wav").create();
    // An empty expected File means that the path must be refused.
    struct Case { juce::String location, path; bool withRoot; juce::File expected; };
    // "audio/../../outside.wav" goes into audio, back to the root and then above it, so it ends
    // beside the root although it starts inside. External paths must be absolute, and they resolve
    // even if no such file exists. A local path without a root has nothing to resolve against.
    const Case cases[] = {
        { "local", "audio/inside.wav", true, root.getChildFile ("audio/inside.wav") },
        { "local", "audio/inside.wav", false, {} },
        { "local", "../outside.wav", true, {} },
        { "local", "audio/../../outside.wav", true, {} },
        { "local", "/etc/passwd", true, {} },
        { "local", "", true, {} },
        { "external", "/abs/file.wav", true, juce::File ("/abs/file.wav") },
        { "external", "relative/file.wav", true, {} },
        { "", "/abs/file.wav", true, juce::File ("/abs/file.wav") },
    };
    for (const auto& c : cases)
    {
        // A new registry for each case, since all cases use the same media id.
        MediaRegistry reg { juce::ValueTree (sid::MEDIA_REGISTRY), {} };
        if (c.withRoot)
            reg.setRoot (root);
        juce::ValueTree item (sid::MEDIA_ITEM);
        item.setProperty (sid::mediaId, "0a1b2c3d-0000-4000-8000-000000000001", nullptr);
        // For the last case the property is left out altogether, which must act like "external".
        if (c.location.isNotEmpty())
            item.setProperty (sid::location, c.location, nullptr);
        item.setProperty (sid::path, c.path, nullptr);
        // Added straight to the tree, so the path reaches resolveFile exactly as written, without
        // passing through addOrFindMedia.
        reg.getTree().appendChild (item, nullptr);
        EXPECT_EQ (reg.resolveFile ("0a1b2c3d-0000-4000-8000-000000000001"), c.expected) << c.location << " " << c.path;
    }
}

TEST_F (RegistryFixture, ProbeAllMarksUnresolvableItemsMissing)
{
    // Has neither id nor path. Both items start as "Ok", so the checks can only pass if probeAll
    // changes them.
    juce::ValueTree noId (sid::MEDIA_ITEM);
    noId.setProperty (sid::status, "Ok", nullptr);
    juce::ValueTree localNoRoot (sid::MEDIA_ITEM);
    // The id is well formed and the path stays inside, so the lack of a root is the only reason it
    // cannot resolve.
    localNoRoot.setProperty (sid::mediaId, "0a1b2c3d-0000-4000-8000-000000000002", nullptr);
    localNoRoot.setProperty (sid::location, "local", nullptr);
    localNoRoot.setProperty (sid::path, "audio/x.wav", nullptr);
    localNoRoot.setProperty (sid::status, "Ok", nullptr);
    registry.getTree().appendChild (noId, nullptr);
    registry.getTree().appendChild (localNoRoot, nullptr);
    registry.probeAll();
    // ValueTree handles share their node, so these see the status set through the registry.
    EXPECT_EQ (noId[sid::status].toString(), "Missing");
    EXPECT_EQ (localNoRoot[sid::status].toString(), "Missing");
}

TEST_F (RegistryFixture, CopyIntoSidecarMakesTheItemLocal)
{
    const auto file = wav ("Voice.wav");
    const auto id = registry.addOrFindMedia (file);
    EXPECT_FALSE (registry.copyIntoSidecar (id)) << "no root yet";

    const auto root = folder.getChildFile ("Song.ovan");
    // Only the path is given. The copy itself has to create the root and the folders below it.
    registry.setRoot (root);
    ASSERT_TRUE (registry.copyIntoSidecar (id));
    const auto item = registry.findItem (id);
    EXPECT_EQ (item->getLocation(), "local");
    // The stored path is relative to the root, and the id folder keeps two files with the same
    // name apart.
    EXPECT_EQ (item->getPath(), "audio/" + id + "/Voice.wav");
    EXPECT_EQ (registry.resolveFile (id), root.getChildFile ("audio/" + id + "/Voice.wav"));
    EXPECT_TRUE (registry.resolveFile (id).existsAsFile());
    EXPECT_EQ (item->getStatus(), MediaStatus::ok);
    // A local item never matches a dropped file, so the original becomes a new item.
    EXPECT_NE (registry.addOrFindMedia (file), id);
}

TEST_F (RegistryFixture, CopyRefusesIdsThatAreNotKitIds)
{
    registry.setRoot (folder.getChildFile ("Song.ovan"));
    const auto file = wav ("v.wav");
    juce::ValueTree item (sid::MEDIA_ITEM);
    // Joined to "audio/" under the root, this id would climb past audio and the root to "escape"
    // in the test folder, the place checked at the end.
    item.setProperty (sid::mediaId, "../../escape", nullptr);
    // The source file exists and a root is set, so the id alone must cause the refusal.
    item.setProperty (sid::path, file.getFullPathName(), nullptr);
    registry.getTree().appendChild (item, nullptr);
    EXPECT_FALSE (registry.copyIntoSidecar ("../../escape"));
    EXPECT_FALSE (folder.getChildFile ("escape").exists());
}

TEST (SafePaths, KitIdsAreDashedLowerCaseUuids)
{
    EXPECT_TRUE (safe::isKitId (juce::Uuid().toDashedString()));
    // In order: nothing, a path, upper case, no dashes, one digit short, one digit too many, a
    // letter outside hex, and a slash in place of the first dash.
    for (const auto* bad : { "", "../x", "0A1B2C3D-0000-4000-8000-000000000001", "0a1b2c3d00004000800000000000001",
                             "0a1b2c3d-0000-4000-8000-00000000000", "0a1b2c3d-0000-4000-8000-0000000000011",
                             "0a1b2c3d-0000-4000-8000-00000000000g", "0a1b2c3d/0000-4000-8000-000000000001" })
        EXPECT_FALSE (safe::isKitId (bad)) << bad;
}
