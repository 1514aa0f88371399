// The preset store: the factory text, the file syntax users edit by hand, and which text a load reads.
#include "TestSupport.h"

#include "products/tml/FactoryPreset.h"
#include "products/tml/FingeringPresets.h"
#include "products/tml/TmlIds.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Looks a note up by its written name. A missing entry becomes "none", so absent and wrong
// fingerings can be checked by the same comparison.
juce::String sixHole (const tml::FingeringPresets& presets, const juce::String& note)
{
    const auto f = presets.lookup (tml::FluteType::SixHole, note);
    return f ? f->toString() : "none";
}

// The result still has six characters on this flute: a fingering of five holes comes back with a 0
// at the end.
juce::String fiveHole (const tml::FingeringPresets& presets, const juce::String& note)
{
    const auto f = presets.lookup (tml::FluteType::FiveHole, note);
    return f ? f->toString() : "none";
}

// The tests change the preferences or the file and then load a store, because nothing is read
// before load is called.
class TmlPresetFiles : public ::testing::Test
{
protected:
    // Builds a new store from the preferences as they are now. It drops the message load returns,
    // so a test about a refused file has to call load itself.
    tml::FingeringPresets loaded()
    {
        tml::FingeringPresets presets (preferences);
        presets.load();
        return presets;
    }

    // Both keys are needed: the path has no effect unless the mode is "User". Stores that are
    // already loaded keep their tables until their next load.
    void chooseUserFile (const juce::File& file)
    {
        preferences.setProperty (tml::ids::presetMode, "User", nullptr);
        preferences.setProperty (tml::ids::userPresetFile, file.getFullPathName(), nullptr);
    }

    juce::ValueTree preferences { "PREFERENCES" };
    juce::File folder = ov::test::makeUniqueTempFolder ("tml-presets");
    // Only a path. getChildFile creates nothing, so a test that needs the file must write it
    // first.
    juce::File userFile = folder.getChildFile ("mine.tml-preset.txt");
};
} // namespace

TEST (TmlFactoryPreset, TheTextIsTheHeaderAndTwoTablesWithCrLfAndNoByteOrderMark)
{
    const auto& text = tml::factoryPresetText();
    const juce::String slashes = juce::String::repeatedString ("/", 44);
    EXPECT_TRUE (text.startsWith (slashes + "\r\n// Tamsel Preset File\r\n//\r\n// Editing Instructions:\r\n"));
    EXPECT_TRUE (text.contains ("\r\n// You can add or edit notes as needed, but keep them inside the correct [Section].\r\n" + slashes + "\r\n\r\n\r\n[SixHole]\r\nF#4 = 111 111\r\nG#4 = 111 11H\r\nA4  = 111 110\r\n"));
    EXPECT_TRUE (text.contains ("A#5 = 001 100\r\n\r\n[FiveHole]\r\nF#4 = 11 111\r\n"));
    EXPECT_TRUE (text.endsWith ("A5  = 01 110\r\nA#5 = 01 100\r\n"));
    // The tables are also available without the header, and must be exactly the tail of the full
    // text.
    EXPECT_TRUE (text.endsWith (tml::factoryPresetTables()));
    EXPECT_TRUE (tml::factoryPresetTables().startsWith ("\r\n[SixHole]\r\n"));
    // Replacing CR LF by LF removes one character per line, so the difference in length is the
    // number of lines.
    EXPECT_EQ (text.length() - text.replace ("\r\n", "\n").length(), 51); // 51 lines, each ended by CR LF
    // With the pairs taken out, a remaining CR or LF would be a line ended in some other way.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n"));
    EXPECT_FALSE (text.contains ("G4 "));
    // A UTF-8 byte order mark would make the first byte 0xEF.
    EXPECT_EQ ((unsigned char) text.toRawUTF8()[0], '/');
}

TEST (TmlFactoryPreset, TheTablesGiveEachFluteItsFingerings)
{
    // Preferences without any keys lead to the factory tables.
    tml::FingeringPresets presets (juce::ValueTree ("PREFERENCES"));
    presets.load();
    EXPECT_EQ (sixHole (presets, "F#4"), "111111");
    EXPECT_EQ (sixHole (presets, "A5"), "0011H0");
    EXPECT_EQ (fiveHole (presets, "D5"), "101010");
    EXPECT_EQ (sixHole (presets, "G4"), "none");
    // Gb4 is the same pitch as F#4, which has an entry, but lookup goes by the written name.
    // Finding other spellings is the job of lookupPitch.
    EXPECT_EQ (sixHole (presets, "Gb4"), "none");
}

TEST (TmlPresetParser, APitchFindsItsEntryUnderAnySpellingAndTheLaterOfTwoSpellingsCounts)
{
    tml::FingeringPresets presets (juce::ValueTree ("PREFERENCES"));
    presets.parse ("[SixHole]\nBb4 = 111 101\nDb5 = 111 000\nDb5 = 110 000\nC#5 = 111 001\nEx5 = 000 000\nB# = 000 111\n"
                   "[FiveHole]\nCbb5 = 10 100\nB#3 = 11 111\n");
    const auto atPitch = [&presets] (tml::FluteType type, int midi)
    {
        const auto f = presets.lookupPitch (type, midi);
        return f ? f->toString() : juce::String ("none");
    };
    struct Case
    {
        tml::FluteType type;
        int midi;
        const char* fingering;
    };
    // The pitches are MIDI numbers with C4 as 60. Cbb5 is 72 lowered by two, so 70, and B#3 is 59
    // raised by one, so 60.
    const Case cases[] = {
        { tml::FluteType::SixHole, 70, "111101" },  // written Bb4, asked as A#4
        { tml::FluteType::SixHole, 73, "111001" },  // Db5 twice, then C#5: the last line wins
        { tml::FluteType::SixHole, 77, "none" },    // "Ex5" names no pitch
        { tml::FluteType::SixHole, 72, "none" },    // "B#" has no octave
        { tml::FluteType::FiveHole, 70, "101000" }, // a double flat
        { tml::FluteType::FiveHole, 60, "111110" }, // B#3 sounds as C4
        { tml::FluteType::FiveHole, 73, "none" },   // the other section's entries stay there
    };
    for (const auto& c : cases)
        EXPECT_EQ (atPitch (c.type, c.midi), c.fingering) << c.midi;
}

TEST (TmlPresetParser, LinesFollowTheFileSyntax)
{
    tml::FingeringPresets presets (juce::ValueTree ("PREFERENCES"));
    // These lines come before any section header and count for the six-hole flute. The first one
    // ends in a lone CR, which must separate it from A4, and spaces around or inside the values do
    // not matter.
    presets.parse ("B4=111100\r  A4   =  111 100  \n"
                   "C5 = 111 010 // comment\r\n"
                   "C#5 = 111 = 010\n"
                   "D#5 111010\n"
                   "  // F5 = 111111\n"
                   "E5 = 1h1\n"
                   "D5 = 111111\nD5 = 000111\n"
                   "[ Five Hole ]\nD5 = 10101\n"
                   "[fivehole]\nF#5 = 111\n");
    EXPECT_EQ (sixHole (presets, "B4"), "111100");
    EXPECT_EQ (sixHole (presets, "A4"), "111100");
    EXPECT_EQ (sixHole (presets, "C5"), "111010");
    // A second equals sign drops the whole line; no part of the fingering is kept.
    EXPECT_EQ (sixHole (presets, "C#5"), "none");
    EXPECT_EQ (sixHole (presets, "D#5"), "none");
    EXPECT_EQ (sixHole (presets, "F5"), "none");
    // Shown for "1h1": the small h counts as 0, unlike the capital H, and the missing holes are
    // filled with 0.
    EXPECT_EQ (sixHole (presets, "E5"), "101000");
    // A repeated note replaces the earlier entry.
    EXPECT_EQ (sixHole (presets, "D5"), "000111");
    EXPECT_EQ (fiveHole (presets, "D5"), "101010");
    // Spaces in a section name are accepted but its capitals matter: after "[fivehole]" the entry
    // goes to the six-hole table.
    EXPECT_EQ (sixHole (presets, "F#5"), "111000");
    EXPECT_EQ (fiveHole (presets, "F#5"), "none");
}

TEST (TmlPresetParser, AFileWithOnlyASixHoleSectionGivesAFiveHoleFluteNothing)
{
    tml::FingeringPresets presets (juce::ValueTree ("PREFERENCES"));
    presets.parse ("[SixHole]\nF#4 = 111 111\n");
    EXPECT_EQ (sixHole (presets, "F#4"), "111111");
    // A section absent from the text is not filled in from the factory tables.
    EXPECT_EQ (fiveHole (presets, "F#4"), "none");
}

TEST_F (TmlPresetFiles, TheUserFileIsReadInUserModeOnlyAndAtEveryLoad)
{
    ASSERT_TRUE (userFile.replaceWithText ("[SixHole]\nF#4 = 000 000\n"));
    chooseUserFile (userFile);
    EXPECT_EQ (sixHole (loaded(), "F#4"), "000000");
    // The factory tables do have A5, so a user file replaces them completely and is not merged
    // with them.
    EXPECT_EQ (sixHole (loaded(), "A5"), "none");

    // The same store is loaded twice, to show that the second load reads the file again and
    // replaces the old entries.
    tml::FingeringPresets presets (preferences);
    presets.load();
    ASSERT_TRUE (userFile.replaceWithText ("[SixHole]\nF#4 = 110 000\n"));
    presets.load();
    EXPECT_EQ (sixHole (presets, "F#4"), "110000");

    // The path stays set throughout. Only the exact word "User" selects the file, so even "user"
    // gives the factory tables.
    for (const auto* mode : { "Factory", "user", "" })
    {
        preferences.setProperty (tml::ids::presetMode, mode, nullptr);
        EXPECT_EQ (sixHole (loaded(), "F#4"), "111111") << mode;
    }
}

TEST_F (TmlPresetFiles, AFolderADeletedFileOrARelativePathGiveTheFactoryTables)
{
    chooseUserFile (folder);
    EXPECT_EQ (sixHole (loaded(), "A5"), "0011H0");
    chooseUserFile (userFile);
    ASSERT_FALSE (userFile.exists());
    EXPECT_EQ (sixHole (loaded(), "A5"), "0011H0");
    // The mode is still "User" from the calls above, so it is the relative path that leads to the
    // factory tables.
    preferences.setProperty (tml::ids::userPresetFile, "mine.tml-preset.txt", nullptr);
    EXPECT_EQ (sixHole (loaded(), "A5"), "0011H0");
}

TEST_F (TmlPresetFiles, AnEmptyUserFileGivesAnEmptyStore)
{
    ASSERT_TRUE (userFile.create());
    chooseUserFile (userFile);
    // A file that exists but has no entries is taken as it is, without falling back to the factory
    // tables.
    EXPECT_EQ (sixHole (loaded(), "F#4"), "none");
}

// A large file was read in quadratic time at every "Auto", and a pipe would keep the read waiting.
TEST_F (TmlPresetFiles, AUserFileTooLargeOrNotAFileIsRefusedWithAMessage)
{
    const auto row = juce::String ("[SixHole]\r\nF#4 = 000 000\r\n");
    // Fills up to an exact size. The text is plain ASCII, so its length in characters is also its
    // length in bytes.
    const auto padding = [&row] (juce::int64 size) { return juce::String::repeatedString (" ", (int) (size - row.length())); };
    const auto pipe = folder.getChildFile ("pipe.txt");
    // Nobody writes to this pipe, so load has to refuse it before trying to read, or the test
    // would hang.
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    struct Case
    {
        const char* name;
        juce::File file;
        juce::String text; // written unless empty
        // Only the end of the message is compared, because the full path in front of it changes
        // with the temporary folder.
        juce::String problemEnd, fingering;
    };
    // The valid row is at the start, so "none" shows that an oversized file is refused as a whole
    // and not cut at the limit. A refusal leaves the store empty, whereas a missing file gives the
    // factory tables.
    const Case cases[] = {
        { "one byte over the limit", userFile, row + padding (tml::FingeringPresets::maxFileBytes + 1),
          "mine.tml-preset.txt\" is larger than 1 MB, too large for a preset file.", "none" },
        { "exactly at the limit", userFile, row + padding (tml::FingeringPresets::maxFileBytes), "", "000000" },
        { "a named pipe", pipe, {}, "pipe.txt\" is not a regular file.", "none" },
    };
    for (const auto& c : cases)
    {
        if (c.text.isNotEmpty())
        {
            // The null line ending leaves the text as it is, which keeps the file at the exact
            // size the case needs.
            ASSERT_TRUE (c.file.replaceWithText (c.text, false, false, nullptr));
        }
        chooseUserFile (c.file);
        tml::FingeringPresets presets (preferences);
        const auto problem = presets.load();
        EXPECT_TRUE (c.problemEnd.isEmpty() ? problem.isEmpty() : problem.endsWith (c.problemEnd)) << c.name << ": " << problem;
        EXPECT_EQ (sixHole (presets, "F#4"), c.fingering) << c.name;
    }
}
