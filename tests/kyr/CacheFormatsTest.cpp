/*
 * Checks the readers that turn the engine's file lists, caches and filters into records, and the
 * line editor that changes such files while leaving their other bytes alone. The early tests fix
 * the field rules of single lines, the handling of encodings, the status of unreadable paths and
 * the choice of engine folder; a later one joins the fixture's files into plug-in lists. The last
 * test sends one mixed text through the four file readers and through plain split-based readers
 * defined here, then compares the records field by field. A change to a line format therefore has
 * to be made in the readers and in these split versions together.
 */
#include "EngineFixture.h"

#include "products/kyr/CacheFormats.h"
#include "products/kyr/EngineFile.h"
#include "products/kyr/EnginePaths.h"
#include "products/kyr/RestorableStore.h"

#include <gtest/gtest.h>

using namespace kyr;

TEST (KyrFormats, FileListLinesTakeBarAndColonForms)
{
    // For a refused line the values after accepted are only fillers, because the loop moves on
    // before it looks at them.
    struct Case
    {
        const char* line;
        bool accepted;
        const char* path;
        juce::int64 size, time;
        const char* key;
    };
    // The key is rebuilt from the parsed numbers, not copied from the line: "a|007| +9" gives
    // "a|7|9", and "12x" counts as 12. A line with a bar needs three fields, and further ones are
    // ignored. Without a bar, the last two colons are the separators, so "C:\VST\Synth.dll:2048"
    // splits after the drive letter: path "C", size 0 from text that is no number, time 2048.
    const Case cases[] = {
        { R"(C:\VST\Synth.dll|1048576|3600)", true, R"(C:\VST\Synth.dll)", 1048576, 3600, R"(C:\VST\Synth.dll|1048576|3600)" },
        { R"(C:\VST\Synth.dll:2048:3600)", true, R"(C:\VST\Synth.dll)", 2048, 3600, R"(C:\VST\Synth.dll|2048|3600)" },
        { R"(C:\VST\Synth.dll:2048)", true, "C", 0, 2048, "C|0|2048" },
        { "a|b", false, "", 0, 0, "" },
        { "|1|2", false, "", 0, 0, "" },
        { ":1:2", false, "", 0, 0, "" },
        { "a|b|c", true, "a", 0, 0, "a|0|0" },
        { "a|12x|-5", true, "a", 12, -5, "a|12|-5" },
        { "a|1|2|3", true, "a", 1, 2, "a|1|2" },
        { "a|007| +9", true, "a", 7, 9, "a|7|9" },
        { "P Q | 1 | 2", true, "P Q ", 1, 2, "P Q |1|2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        const auto entry = parseFileListLine (c.line);
        // A mismatch here ends the test, so the dereferences below are reached only with a parsed
        // entry.
        ASSERT_EQ (entry.has_value(), c.accepted);
        if (! entry)
            continue;
        EXPECT_EQ (entry->path(), c.path);
        EXPECT_EQ (entry->fileSize(), c.size);
        EXPECT_EQ (entry->modificationTime(), c.time);
        EXPECT_EQ (entry->key(), c.key);
        EXPECT_EQ (entry->pathKey(), pathKey (c.path));
    }
    // The path key is the form in which two spellings of one path meet: outer blanks trimmed,
    // backslashes turned into slashes, letters in lower case. Blanks inside the path stay.
    EXPECT_EQ (pathKey (R"( C:\Program Files\VST\Synth.dll )"), "c:/program files/vst/synth.dll");
    // Making a key of a key must change nothing, so code may pass either a path or a key.
    EXPECT_EQ (pathKey (pathKey (R"( C:\Program Files\VST\Synth.dll )")), "c:/program files/vst/synth.dll");
    EXPECT_EQ (pathKey (juce::String::fromUTF8 ("\tD:\\\xc3\xa9lan\\Caf\xc3\xa9.DLL ")), juce::String::fromUTF8 ("d:/\xc3\xa9lan/caf\xc3\xa9.dll"));
}

TEST (KyrFormats, CacheAndFilterLinesFollowTheirFieldRules)
{
    // The text mixes CR LF, a lone CR and LF as line ends. The first line has neither a short nor
    // a long name and so falls back to the file name, and "three;fields;only" is dropped for
    // having fewer than four fields.
    const auto vst = readVstCacheFile ("C:\\P\\A.dll;;;Acme;1\r\nC:\\P\\A.dll;Short;Long;Acme;0\rx;y;z;1\nthree;fields;only\n\n");
    ASSERT_EQ (vst.size(), 3u);
    EXPECT_EQ (vst[0].name, "A.dll");
    EXPECT_EQ (vst[0].vendor, "Acme");
    EXPECT_TRUE (vst[0].loaded);
    EXPECT_EQ (vst[1].name, "Long");
    EXPECT_FALSE (vst[1].loaded);
    // The loaded flag is the last field, wherever that is. In the four-field line "x;y;z;1" the
    // last field is also the vendor, so the same "1" gives vendor "1" and loaded true.
    EXPECT_EQ (vst[2].vendor, "1");
    EXPECT_TRUE (vst[2].loaded);

    // Ten fields are one too few for an AU cache line, even though the tenth, the name, is the
    // last one that is read.
    EXPECT_FALSE (parseAuCacheLine ("a;b;c;d;e;f;g;h;i;j"));
    const auto au = parseAuCacheLine ("third;val;first;second;4;5;6;7;Vendor;Name;10;11");
    ASSERT_TRUE (au);
    // The key takes the third, fourth and first field, in that order, which is the order the
    // filter lines use.
    EXPECT_EQ (au->key, "first;second;third");
    EXPECT_EQ (au->filterValue, "val");
    EXPECT_EQ (au->vendor, "Vendor");
    EXPECT_EQ (au->name, "Name");

    // This line has enough fields, but an empty third one would leave the key incomplete, so it is
    // refused.
    EXPECT_FALSE (parseAuFilterLine ("a;b;;1;Acme"));
    const auto filter = parseAuFilterLine ("a;b;c;1;Acme;More");
    ASSERT_TRUE (filter);
    EXPECT_EQ (filter->key, "a;b;c");
    // Everything from the fifth field on stays one text, with its semicolons.
    EXPECT_EQ (filter->rest, "Acme;More");
}

TEST (KyrFormats, EngineFilesKeepTheirBytesAndEncodingWhenLinesAreAddedOrRemoved)
{
    struct Case
    {
        const char* name;
        std::string original;
        EngineFile::Encoding encoding;
        std::string expected; // after removing the line "drop" and adding "new é"
    };
    // A last line without an end gets one before the new line is added, and the new line takes the
    // line end the file already uses; an empty file gets UTF-8 and CR LF. In the cp1252 case the
    // byte e9 followed by CR is not valid UTF-8, which rules that encoding out. The UTF-16BE texts
    // carry explicit lengths, since a plain literal would be cut at its first zero byte: a
    // two-byte mark and seven two-byte characters make 16.
    const Case cases[] = {
        { "UTF-8, CR LF", "keep  \r\ndrop\r\nlast", EngineFile::Encoding::utf8, "keep  \r\nlast\r\nnew \xc3\xa9\r\n" },
        { "UTF-8 mark, LF", "\xef\xbb\xbfkeep\ndrop\n", EngineFile::Encoding::utf8, "\xef\xbb\xbfkeep\nnew \xc3\xa9\n" },
        { "cp1252, lone CR", "caf\xe9\rdrop\r", EngineFile::Encoding::cp1252, "caf\xe9\rnew \xe9\r" },
        { "UTF-16LE", kyr::test::utf16le ("keep\r\ndrop\r\n"), EngineFile::Encoding::utf16le,
          kyr::test::utf16le ("keep\r\nnew \xe9\r\n") },
        { "UTF-16BE", std::string ("\xfe\xff\0k\0\n\0d\0r\0o\0p\0\n", 16), EngineFile::Encoding::utf16be,
          std::string ("\xfe\xff\0k\0\n\0n\0e\0w\0 \0\xe9\0\n", 18) },
        { "empty", "", EngineFile::Encoding::utf8, "new \xc3\xa9\r\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto file = EngineFile::fromBytes (c.original);
        EXPECT_EQ (file.getEncoding(), c.encoding);
        // Reading and writing back without an edit must give the same bytes, including the mark,
        // trailing blanks and a missing last line end.
        EXPECT_EQ (file.bytes(), c.original);
        // In these samples the letter d occurs only in "drop", and as a byte of its own in UTF-16
        // too, so finding it tells whether one line or none should go.
        EXPECT_EQ (file.removeLines ([] (const juce::String& t) { return t == "drop"; }).size(), c.original.find ('d') != std::string::npos ? 1 : 0);
        ASSERT_TRUE (file.appendLine (juce::CharPointer_UTF8 ("new \xc3\xa9")));
        EXPECT_EQ (file.bytes(), c.expected);
    }
    // A text the file's encoding cannot hold is refused rather than written wrong.
    auto cp1252 = EngineFile::fromBytes ("caf\xe9\r\n");
    // The infinity sign U+221E has no code in cp1252.
    EXPECT_FALSE (cp1252.appendLine (juce::CharPointer_UTF8 ("\xe2\x88\x9e")));
    EXPECT_EQ (cp1252.bytes(), "caf\xe9\r\n");
}

TEST (KyrFormats, APathThatCannotBeReadIsNotMistakenForAMissingFile)
{
    kyr::test::EngineFixture engine;
    const auto loop = engine.file ("loop.cache");
    // A link to itself exists but cannot be followed. A plain existence check that follows links
    // would call it missing, and a caller could then start a new file in its place.
    ASSERT_EQ (::symlink (loop.getFullPathName().toRawUTF8(), loop.getFullPathName().toRawUTF8()), 0);
    engine.file ("folder.cache").createDirectory();
    EXPECT_EQ (EngineFile::read (loop).getStatus(), EngineFile::Status::unreadable);
    EXPECT_EQ (EngineFile::read (engine.file ("folder.cache")).getStatus(), EngineFile::Status::unreadable);
    EXPECT_EQ (EngineFile::read (engine.file ("absent.cache")).getStatus(), EngineFile::Status::missing);
}

TEST (KyrFormats, EngineFolderIsTheFirstExistingCandidate)
{
    ov::test::ScopedTempHome home;
    const auto avid = home.path().getChildFile (".local/share/Avid");
    // With no candidate on disk, the unnumbered folder is still returned, so callers get a usable
    // path rather than an empty one.
    EXPECT_EQ (findEngineFolder(), avid.getChildFile ("Sibelius/PlogueEngine"));
    EXPECT_EQ (vstPaths (findEngineFolder())[2], avid.getChildFile ("Sibelius/PlogueEngine/vst_x64.cache"));
    avid.getChildFile ("Sibelius 7.5/PlogueEngine").createDirectory();
    EXPECT_EQ (findEngineFolder(), avid.getChildFile ("Sibelius 7.5/PlogueEngine"));
    // The unnumbered folder comes first in the order, so it wins as soon as it exists, although
    // the 7.5 folder is still there.
    avid.getChildFile ("Sibelius/PlogueEngine").createDirectory();
    EXPECT_EQ (findEngineFolder(), avid.getChildFile ("Sibelius/PlogueEngine"));
}

TEST (KyrFormats, LoadersJoinFileListCacheAndFilter)
{
    kyr::test::EngineFixture engine;
    engine.writeStandardFiles();
    const auto vst = loadVstLists (vstPaths (engine.engineFolder()), RestoreSources::forEngineFolder (engine.engineFolder()));
    ASSERT_EQ (vst.size(), 4u);
    // Ordered by id ignoring case.
    EXPECT_EQ (vst[0].id, "/plugins/Alpha.so");
    EXPECT_EQ (vst[0].name, "Alpha Synth");
    EXPECT_EQ (vst[0].vendor, "Acme");
    // hasLoadState tells a plug-in that the cache lists as not loaded (Beta) from one without any
    // known state (Gamma); loaded alone would be false for both.
    EXPECT_TRUE (vst[0].hasLoadState && vst[0].loaded);
    EXPECT_EQ (vst[0].fileSize, 1000);
    EXPECT_EQ (vst[1].name, "Beta");
    EXPECT_TRUE (vst[1].hasLoadState);
    EXPECT_FALSE (vst[1].loaded);
    EXPECT_EQ (vst[2].id, "/plugins/Delta.so");
    EXPECT_EQ (vst[2].vendor, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 Audio")));
    // An unknown size stays unset instead of becoming 0, which would look like a real size.
    EXPECT_FALSE (vst[2].fileSize.has_value());
    // Gamma has no cache line to take a name from, so its file name stands in.
    EXPECT_EQ (vst[3].name, "Gamma.so");
    EXPECT_TRUE (vst[3].blacklisted);
    EXPECT_FALSE (vst[3].hasLoadState);

    const auto au = loadAuLists (auPaths (engine.engineFolder()), RestoreSources::forEngineFolder (engine.engineFolder()));
    ASSERT_EQ (au.size(), 3u);
    EXPECT_EQ (au[0].id, "Acme;Verb;aufx");
    EXPECT_EQ (au[0].name, "Space Verb");
    EXPECT_EQ (au[1].id, "Old;Comp;aufx");
    // A blacklisted AU plug-in without a cache line is shown by the text its filter line carries
    // after the value.
    EXPECT_EQ (au[1].name, "Oldie");
    EXPECT_TRUE (au[1].blacklisted);
    EXPECT_EQ (au[2].vendor, "Zed Labs");

    // All files missing: both loaders give nothing.
    kyr::test::EngineFixture empty;
    EXPECT_TRUE (loadVstLists (vstPaths (empty.engineFolder()), RestoreSources::forEngineFolder (empty.engineFolder())).empty());
    EXPECT_TRUE (loadAuLists (auPaths (empty.engineFolder()), RestoreSources::forEngineFolder (empty.engineFolder())).empty());
}

TEST (KyrFormats, LongLinesAndLongFilesAreReadInOnePass)
{
    // Hundreds of thousands of characters on one line, and thousands of lines: read whole, in
    // time for the window (each field split once, never by walking the line from its start).
    const auto longPath = "/plugins/" + juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9x"), 375000) + ".so";
    const auto vst = parseVstCacheLine (longPath + ";Short;Long;Vendor;1");
    ASSERT_TRUE (vst);
    EXPECT_EQ (vst->path(), longPath);
    EXPECT_EQ (vst->name, "Long");
    EXPECT_EQ (vst->vendor, "Vendor");
    EXPECT_TRUE (vst->loaded);
    // Normalising swaps characters one for one, so the key of a path without outer blanks keeps
    // its length.
    EXPECT_EQ (vst->pathKey().length(), longPath.length());

    // The drive's colon belongs to the path, because only the last two colons separate fields.
    const auto listed = readFileListFile ("C:" + longPath + ":12:34\n" + longPath + "|5|6\n");
    ASSERT_EQ (listed.size(), 2u);
    EXPECT_EQ (listed[0].path(), "C:" + longPath);
    EXPECT_EQ (listed[0].fileSize(), 12);
    EXPECT_EQ (listed[1].modificationTime(), 6);

    std::string manyLines;
    const std::string padding (200, 'p');
    for (int i = 0; i < 3000; ++i)
        manyLines += "type" + std::to_string (i) + ";7;Maker;Plug" + std::to_string (i) + ";a;b;c;d;Vendor;Name " + std::to_string (i) + ";" + padding + "\r\n";
    const auto au = readAuCacheFile (juce::String (manyLines));
    ASSERT_EQ (au.size(), 3000u);
    EXPECT_EQ (au[2999].key, "Maker;Plug2999;type2999");
    EXPECT_EQ (au[2999].name, "Name 2999");
}

namespace
{
// The records as a split of each line into texts gives them: the readers cut fields out of the
// line's bytes instead, and must agree field for field.
juce::StringArray fieldsOf (const juce::String& line, const char* separator) { return juce::StringArray::fromTokens (line, separator, ""); }
juce::String keyOfPath (const juce::String& path) { return path.trim().replaceCharacter ('\\', '/').toLowerCase(); }

/** A file-list entry's texts: path, size, time, key, path key. */
using FileListTexts = std::vector<juce::String>;

std::optional<FileListTexts> fileListBySplit (const juce::String& line)
{
    juce::String path;
    juce::int64 fileSize = 0, modificationTime = 0;
    if (line.containsChar ('|'))
    {
        const auto f = fieldsOf (line, "|");
        if (f.size() < 3)
            return std::nullopt;
        path = f[0];
        fileSize = f[1].getLargeIntValue();
        modificationTime = f[2].getLargeIntValue();
    }
    else
    {
        // In "C:\Plug:ins\A.dll:2048:3600" c2 is the colon before 3600 and c1 the one before 2048,
        // so the colons inside the path stay. Without any colon, c2 is -1 and std::max turns the
        // search text into an empty one.
        const auto c2 = line.lastIndexOfChar (':');
        const auto c1 = line.substring (0, std::max (c2, 0)).lastIndexOfChar (':');
        if (c2 <= 0 || c1 <= 0)
            return std::nullopt;
        path = line.substring (0, c1);
        fileSize = line.substring (c1 + 1, c2).getLargeIntValue();
        modificationTime = line.substring (c2 + 1).getLargeIntValue();
    }
    // Only the bar form can get here with an empty path, as in "|1|2"; the colon form has already
    // refused c1 at 0.
    if (path.isEmpty())
        return std::nullopt;
    // The numbers go back to text so that the key holds their plain form: "Q|-0|+6" gives "Q|0|6".
    const juce::String size (fileSize), time (modificationTime);
    return FileListTexts { path, size, time, path + "|" + size + "|" + time, keyOfPath (path) };
}

/** A VST cache entry's texts: path, name, vendor, loaded, line, path key. */
using VstCacheTexts = std::vector<juce::String>;

std::optional<VstCacheTexts> vstCacheBySplit (const juce::String& line)
{
    const auto f = fieldsOf (line, ";");
    if (f.size() < 4)
        return std::nullopt;
    // Either kind of slash may come last. With none, both searches give -1, and adding 1 makes the
    // whole field the file name.
    const auto fileName = f[0].substring (std::max (f[0].lastIndexOfChar ('/'), f[0].lastIndexOfChar ('\\')) + 1);
    // The long name wins over the short one, and the file name serves only when both are empty.
    return VstCacheTexts { f[0], f[2].isNotEmpty() ? f[2] : f[1].isNotEmpty() ? f[1] : fileName, f[3],
                           juce::String ((int) (f[f.size() - 1] == "1")), line, keyOfPath (f[0]) };
}

std::optional<AuCacheEntry> auCacheBySplit (const juce::String& line)
{
    const auto f = fieldsOf (line, ";");
    if (f.size() < 11)
        return std::nullopt;
    return AuCacheEntry { f[2] + ";" + f[3] + ";" + f[0], f[9], f[8], f[2], f[3], f[0], f[1], line };
}

std::optional<AuFilterEntry> auFilterBySplit (const juce::String& line)
{
    auto f = fieldsOf (line, ";");
    if (f.size() < 5 || f[0].isEmpty() || f[1].isEmpty() || f[2].isEmpty())
        return std::nullopt;
    // Key and value are taken before the removal below, which shifts the remaining fields to the
    // front.
    const auto key = f[0] + ";" + f[1] + ";" + f[2], value = f[3];
    f.removeRange (0, 4);
    return AuFilterEntry { key, value, f.joinIntoString (";"), line };
}

template <typename Entry>
std::vector<Entry> readBySplit (const juce::String& text, std::optional<Entry> (*bySplit) (const juce::String&))
{
    std::vector<Entry> entries;
    // CR and LF each end a line here, so a CR LF pair yields an extra empty text, which the blank
    // check drops. Records are built from the trimmed line, so a kept line has no outer blanks
    // either.
    for (const auto& line : juce::StringArray::fromTokens (text, "\r\n", ""))
        if (line.trim().isNotEmpty())
            if (auto entry = bySplit (line.trim()))
                entries.push_back (*entry);
    return entries;
}

FileListTexts fieldsOf (const FileListEntry& e) { return { e.path(), juce::String (e.fileSize()), juce::String (e.modificationTime()), e.key(), e.pathKey() }; }
// The split versions of the file-list and VST records are already lists of texts and pass through
// unchanged. The result refers to the argument, so it must not outlive it.
const std::vector<juce::String>& fieldsOf (const std::vector<juce::String>& texts) { return texts; }
std::vector<juce::String> fieldsOf (const VstCacheEntry& e) { return { e.path(), e.name, e.vendor, juce::String ((int) e.loaded), e.line, e.pathKey() }; }
std::vector<juce::String> fieldsOf (const AuCacheEntry& e) { return { e.key, e.name, e.vendor, e.keyFirst, e.keySecond, e.keyThird, e.filterValue, e.line }; }
std::vector<juce::String> fieldsOf (const AuFilterEntry& e) { return { e.key, e.value, e.rest, e.line }; }

template <typename Entry, typename SplitEntry>
void expectSameRecords (const std::vector<Entry>& read, const std::vector<SplitEntry>& bySplit)
{
    // Stops this comparison before the loop could index past the shorter list. It leaves only this
    // function, so the caller still compares the other readers.
    ASSERT_EQ (read.size(), bySplit.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ (fieldsOf (read[i]), fieldsOf (bySplit[i])) << "record " << i;
}
} // namespace

TEST (KyrFormats, FieldsCutFromTheLineAgreeWithASplitIntoTexts)
{
    const auto longPath = "/p/" + juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9/D"), 20000) + "/Long.so";
    // Each reader gets all the lines, including those meant for the other formats, so both sides
    // must also agree on what they refuse.
    const juce::String lines[] = {
        R"(C:\VST\Synth.dll;Short;Long;Acme;1)",
        ";;;;",
        "a;b;c",
        juce::String::fromUTF8 ("/p/\xc3\x89 clair/Synth.so;;;Caf\xc3\xa9;0;extra;1"),
        "x;y;z;w;",
        ";lead;;Vendor",
        R"(D:\Dir\Plain.dll;;;V)",
        "/Plain/Sub/Only.so;;;",
        "C:\\" + juce::String::repeatedString ("Dir\\", 5000) + "X.DLL;;;V;1",
        juce::String::fromUTF8 ("dir\\sub/\xc3\xbc.DLL|12| -34"),
        juce::String::fromUTF8 ("/p/\xc3\x9c Bar|5|6"),
        "a|1|2|3",
        "Q|-0|+6",
        "R|12|06",
        R"(C:\Plug:ins\A.dll:2048:3600)",
        "a||b||c",
        "P|Q",
        "|1|2",
        ":1:2",
        "a:1",
        "third;val;first;second;4;5;6;7;Vendor;Name;10;11",
        "t;v;f;s;4;5;6;7;V;N;",
        "Acme;Verb;aufx;1;Acme;More;x",
        "a;b;;1;Acme",
        juce::String::fromUTF8 ("\xc3\xa9;\xc3\xbc;\xc3\xb6;1;"),
        juce::String::fromUTF8 ("  \t\xc3\xa9 padded;line;here;V;1 \xc3\xa9\t "),
        longPath + ";Short;;Vendor;1",
        longPath + "|5|6",
        longPath + ":5:6",
        longPath + ";v;f;s;4;5;6;7;V;" + longPath + ";10",
    };
    // Every kind of line end, blank lines and a last line without an end.
    const char* ends[] = { "\r\n", "\n", "\r", "\r\n\r\n", "\n \t\n", "\r\r\n" };
    juce::String text;
    for (size_t i = 0; i < std::size (lines); ++i)
        text << lines[i] << (i + 1 < std::size (lines) ? ends[i % std::size (ends)] : "");

    expectSameRecords (readFileListFile (text), readBySplit (text, &fileListBySplit));
    expectSameRecords (readVstCacheFile (text), readBySplit (text, &vstCacheBySplit));
    expectSameRecords (readAuCacheFile (text), readBySplit (text, &auCacheBySplit));
    expectSameRecords (readAuFilterFile (text), readBySplit (text, &auFilterBySplit));
    // Agreement alone would also hold if both sides returned nothing. Of the 30 lines, 16 have at
    // least four fields between semicolons.
    EXPECT_EQ (readVstCacheFile (text).size(), 16u);
}
