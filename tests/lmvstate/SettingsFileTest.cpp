/*
 * Checks the settings text files from parsing up to the store that loads, changes and saves them.
 * Pure text cases run on strings alone; the rest work below a temporary home, where a test writes
 * a file, acts through a store and then reads the result with a fresh object or straight from
 * disk. The rule behind the failure cases is that a missing file counts as empty, but a file that
 * exists and can't be read blocks every change to it, so its contents survive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "TestSupport.h"
#include "core/KitFolders.h"
#include "products/lmv/state/SettingsStore.h"

using namespace lmv;

namespace
{
// Looked up again on each call, so it must be called after the test has made its ScopedTempHome.
juce::File settingsFolder()
{
    return utils::getKitFolder().getChildFile ("Preferences");
}

juce::File writeSettings (const juce::String& name, const juce::String& text)
{
    auto file = settingsFolder().getChildFile (name + ".txt");
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

/** For this scope, takes from the calling thread the rights that let root read and write any file,
    so file permissions stop it as they stop any user. */
class ScopedFilePermissionsApply
{
public:
    ScopedFilePermissionsApply()
    {
        if (syscall (SYS_capget, &header, saved) != 0)
            return;
        // The change is made on a copy, because the destructor needs the untouched set to put
        // back.
        __user_cap_data_struct reduced[2] = { saved[0], saved[1] };
        // Just the effective bits are cleared. The permitted ones stay, and without them the
        // thread could not raise the rights again afterwards. Both capability numbers are below
        // 32, so they lie in the first element.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped = syscall (SYS_capset, &header, reduced) == 0;
    }

    ~ScopedFilePermissionsApply()
    {
        if (dropped)
            syscall (SYS_capset, &header, saved);
    }

private:
    // Version 3 of this interface passes two 32-bit data blocks, hence the arrays of two; pid 0
    // means the calling thread.
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved[2] {};
    // Stays false if either system call fails, so the destructor doesn't write back a set that was
    // never read or never changed.
    bool dropped = false;
};
} // namespace

TEST (SettingsFile, ParseLines)
{
    struct Entry { const char* section; const char* key; const char* value; };
    struct Case { const char* text; std::vector<Entry> entries; size_t sections; };
    // Lines are trimmed at their ends and split at the first '=', so "  a=b=c  " gives key "a" and
    // value "b=c", while spaces next to the '=' are kept. Lines without a key, without '=' or
    // before the first section are dropped. A repeated key takes the last value, and a repeated
    // section adds to the first one.
    const Case cases[] = {
        { "[tabs]\ntab0 = x\n", { { "tabs", "tab0 ", " x" } }, 1 },
        { "[tabs]\n=x\nkey=\n", { { "tabs", "key", "" } }, 1 },
        { "before=1\n[s]\na=2\n", { { "s", "a", "2" } }, 1 },
        { "[[s]]]\r\n  a=b=c  \r\n", { { "s", "a", "b=c" } }, 1 },
        { "[s]\nnoequals\na=1\na=2\n", { { "s", "a", "2" } }, 1 },
        { "[a]\nx=1\n[b]\ny=2\n[a]\nz=3\n", { { "a", "x", "1" }, { "a", "z", "3" }, { "b", "y", "2" } }, 2 },
        { "", {}, 0 },
    };
    for (const auto& c : cases)
    {
        const auto content = SettingsFile::parse (c.text);
        EXPECT_EQ (content.size(), c.sections) << c.text;
        // The lookups below find missing entries but not surplus ones; the total catches those.
        size_t total = 0;
        for (const auto& [name, section] : content)
            total += section.size();
        EXPECT_EQ (total, c.entries.size()) << c.text;
        for (const auto& e : c.entries)
        {
            const auto s = content.find (e.section);
            ASSERT_NE (s, content.end()) << c.text;
            const auto v = s->second.find (e.key);
            ASSERT_NE (v, s->second.end()) << c.text << " key '" << e.key << "'";
            EXPECT_EQ (v->second, juce::String (e.value)) << c.text;
        }
    }
}

TEST (SettingsFile, SaveWritesSectionsInOrderWithCrlf)
{
    ov::test::ScopedTempHome home;
    SettingsFile file ("Preferences", "order");
    // Added in reverse, so the sorted text expected below can't come from insertion order.
    file.setValueInMemory ("b", "k", "2");
    file.setValueInMemory ("a", "y", "1");
    file.setValueInMemory ("a", "x", "0");
    ASSERT_TRUE (file.save());
    EXPECT_EQ (file.getFile(), settingsFolder().getChildFile ("order.txt"));
    EXPECT_EQ (file.getFile().loadFileAsString(), "[a]\r\nx=0\r\ny=1\r\n\r\n[b]\r\nk=2\r\n");

    SettingsFile again ("Preferences", "order");
    ASSERT_TRUE (again.load());
    EXPECT_EQ (again.getContent(), file.getContent());
}

TEST (SettingsFile, MapTextReadAndWrite)
{
    struct Case { const char* text; maptext::Map map; const char* written; };
    // Quotes are written where the value holds a comma or colon, and entries come out sorted by
    // key. Unquoted values keep their spaces: " b : 2 " gives key "b" and value " 2 ". For a
    // repeated key the first value wins, unlike the settings lines above, where the last one does.
    const Case cases[] = {
        { "{colorPreset:\"Red, dark\", show:true}", { { "colorPreset", "Red, dark" }, { "show", "true" } },
          "{colorPreset:\"Red, dark\", show:true}" },
        { "{{ b : 2 , a:1}}", { { "a", "1" }, { "b", " 2 " } }, "{a:1, b: 2 }" },
        { "{a:1, a:2, :3,  :4, noColon}", { { "a", "1" } }, "{a:1}" }, // a blank key is no key
        { "{url:\"http://x\"}", { { "url", "http://x" } }, "{url:\"http://x\"}" },
        { "{}", {}, "{}" },
        { "", {}, "{}" },
    };
    for (const auto& c : cases)
    {
        const auto parsed = maptext::parse (c.text);
        EXPECT_EQ (parsed, c.map) << c.text;
        EXPECT_EQ (maptext::write (parsed), juce::String (c.written)) << c.text;
        EXPECT_EQ (maptext::parse (maptext::write (parsed)), parsed) << c.text;
    }
}

TEST (SettingsFile, SetValueLoadsMergesAndSaves)
{
    ov::test::ScopedTempHome home;
    // On disk before the store exists: the first setValue must load this section, or its save
    // would lose it.
    writeSettings ("opts", "[keep]\nold=1\n");

    SettingsStore store ("Preferences");
    EXPECT_FALSE (store.setValue ("opts", "", "k", "v"));
    EXPECT_FALSE (store.setValue ("opts", "s", "", "v"));
    ASSERT_TRUE (store.setValue ("opts", "s", "k", "v"));
    ASSERT_TRUE (store.setBool ("opts", "s", "flag", true));
    ASSERT_TRUE (store.getSettings ("opts").setMap ("s", "map", { { "b", "x,y" } }));
    // Merged by key into the stored map, so "b" from the call before is still there.
    ASSERT_TRUE (store.getSettings ("opts").setMap ("s", "map", { { "a", "1" } }));

    // A new store has nothing in memory, so what it returns was really saved.
    SettingsStore fresh ("Preferences");
    EXPECT_EQ (fresh.getValueReload ("opts", "keep", "old"), "1");
    EXPECT_EQ (fresh.getValue ("opts", "s", "k"), "v");
    EXPECT_TRUE (fresh.getBool ("opts", "s", "flag"));
    EXPECT_EQ (fresh.getMap ("opts", "s", "map"), (maptext::Map { { "a", "1" }, { "b", "x,y" } }));
    EXPECT_EQ (fresh.getValue ("opts", "s", "map"), "{a:1, b:\"x,y\"}");
}

TEST (SettingsFile, BoolTexts)
{
    ov::test::ScopedTempHome home;
    writeSettings ("flags", "[f]\na=1\nb=TRUE\nc=yes\nd=0\ne=true \n");
    SettingsStore store ("Preferences");
    struct Case { const char* key; bool value; };
    // "1" and "true" in any letter case count as true, other texts and missing keys as false. The
    // space after "true" in e is gone once the line is trimmed.
    for (const auto& c : { Case { "a", true }, Case { "b", true }, Case { "c", false }, Case { "d", false },
                           Case { "e", true }, Case { "missing", false } })
        EXPECT_EQ (store.getBool ("flags", "f", c.key), c.value) << c.key;
}

TEST (SettingsFile, MissingFileReadsEmpty)
{
    ov::test::ScopedTempHome home;
    SettingsStore store ("Preferences");
    EXPECT_FALSE (store.fileExists ("absent"));
    // A missing file is a successful load of nothing, and reading from it must not create it.
    EXPECT_TRUE (store.load ("absent"));
    EXPECT_EQ (store.getValue ("absent", "s", "k"), "");
    EXPECT_TRUE (store.getMapReload ("absent", "s", "k").empty());
    EXPECT_FALSE (store.getBool ("absent", "s", "k"));
    EXPECT_FALSE (settingsFolder().getChildFile ("absent.txt").exists());
}

TEST (SettingsFile, FailedWriteIsReported)
{
    ov::test::ScopedTempHome home;
    // A plain file where the settings folder should be: nothing can be written below it.
    settingsFolder().getParentDirectory().createDirectory();
    settingsFolder().replaceWithText ("not a folder");

    SettingsStore store ("Preferences");
    store.setValueInMemory ("blocked", "s", "k", "v");
    EXPECT_FALSE (store.save ("blocked"));
    EXPECT_FALSE (store.setValue ("blocked", "s", "k", "v"));
}

TEST (SettingsFile, UnreadableFileIsNotOverwritten)
{
    ov::test::ScopedTempHome home;
    const auto file = writeSettings ("locked", "[s]\nprecious=1\n");
    const auto original = file.loadFileAsString();
    const auto path = std::filesystem::path (file.getFullPathName().toStdString());
    std::filesystem::permissions (path, std::filesystem::perms::none);
    {
        const ScopedFilePermissionsApply permissionsApply;
        // If the rights could not be dropped the file still opens, and the checks below would
        // prove nothing.
        if (juce::FileInputStream (file).openedOk())
            GTEST_SKIP() << "running with rights that ignore file permissions";

        SettingsStore store ("Preferences");
        EXPECT_FALSE (store.load ("locked"));
        // A change is merged into the loaded contents, so after a failed load a save would replace
        // the file with the new key alone and lose "precious".
        EXPECT_FALSE (store.setValue ("locked", "s", "other", "2"));
        EXPECT_FALSE (store.setBool ("locked", "s", "flag", true));
        EXPECT_FALSE (store.getSettings ("locked").setMap ("s", "map", { { "a", "1" } }));
    }

    // Reading must be allowed again, or the comparison would see an empty text.
    std::filesystem::permissions (path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ (file.loadFileAsString(), original);
}
