/*
 * Feeds plug-in text to the loader as bytes, as decoded text and as a file in a folder, and checks
 * what comes out. One sample passes through three encodings and must give the same methods,
 * globals and dialog each time; the same sample is then loaded by a host session, initialized and
 * run from its menu entry. The remaining tests give broken input and check that no plug-in
 * results, or that the error says where or why. Line numbers are those of the whole file, even for
 * errors inside a method.
 */
#include "AssumedMemberLists.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/language/PluginLoader.h"
#include "hostsim/language/TextDecoding.h"

#include <gtest/gtest.h>

namespace
{
// Brace of a body on the next line, a data value over two lines, a bare data name, a dialog and
// an outer comment: the shapes plug-in files take in the field.
const char* const sample = "{\n"
                           "\tInitialize \"() {\n"
                           "AddToPluginsMenu('Sample', 'Run');\n"
                           "}\"\n"
                           "// outer comment\n"
                           "\tRun \"()\n"
                           "{\n"
                           "return Note & '|' & Empty & '|' & Length(Lines) & '|' & Umlaut;\n"
                           "}\"\n"
                           "\tNote \"two\n"
                           "lines\"\n"
                           "\tEmpty\n"
                           "\tLines \"abc\"\n"
                           "\tUmlaut \"\xc3\xa4\xe2\x82\xac\"\n"
                           "\tSettings \"Dialog\"\n"
                           "\t{\n"
                           "\t\tTitle \"Settings\"\n"
                           "\t\tControls\n"
                           "\t\t{\n"
                           "\t\t\tButton { Title \"OK\" X \"10\" EndDialog \"1\" }\n"
                           "\t\t}\n"
                           "\t}\n"
                           "}\n";

// The byte count leaves out the string's terminating null, so the block holds just the text, after
// the three BOM bytes when they are asked for.
juce::MemoryBlock utf8 (const juce::String& text, bool bom)
{
    juce::MemoryBlock block;
    if (bom)
        block.append ("\xef\xbb\xbf", 3);
    block.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return block;
}

struct Encoding
{
    const char* name;
    std::function<juce::MemoryBlock (const juce::String&)> encode;
};

// The predicate answers from the standard member table. The direct loads in this file share these
// rules; the folder test takes its rules from a session configuration instead.
const hostsim::PluginLoader::Rules strictRules { true, [] (const juce::String& n)
                                                 { return hostsim::HostMemberTable::standard().isHostName (n); } };
} // namespace

TEST (PlgLoader, TheThreeEncodingsLoadToTheSamePlugin)
{
    const auto text = juce::String::fromUTF8 (sample);
    const Encoding encodings[] = {
        { "UTF-16LE with BOM and CRLF", [] (const juce::String& t) { return hostsim::TextDecoding::encodeUtf16Le (t.replace ("\n", "\r\n"), true); } },
        { "UTF-8 with BOM and CRLF", [] (const juce::String& t) { return utf8 (t.replace ("\n", "\r\n"), true); } },
        { "UTF-8 without BOM, LF", [] (const juce::String& t) { return utf8 (t, false); } },
    };
    for (auto& e : encodings)
    {
        auto result = hostsim::PluginLoader::loadBytes ("Sample", e.encode (text), strictRules);
        ASSERT_NE (result.plugin, nullptr) << e.name << ": " << result.error;
        auto& p = *result.plugin;
        EXPECT_EQ (p.methodNames(), juce::StringArray ({ "Initialize", "Run" })) << e.name;
        // The value spans two lines of the file. Two of the encodings write that break as CRLF,
        // yet it has to arrive as a single \n in all three.
        EXPECT_EQ (p.global ("Note").toText(), "two\nlines") << e.name;
        EXPECT_TRUE (p.hasGlobal ("Empty")) << e.name;
        EXPECT_EQ (p.global ("Umlaut").toText(), juce::String::fromUTF8 ("\xc3\xa4\xe2\x82\xac")) << e.name;
        // Stops the test here if the dialog is missing, since the next check indexes the first
        // dialog.
        ASSERT_EQ (p.dialogs().size(), 1u) << e.name;
        EXPECT_EQ (p.dialogs()[0].child ("Controls")->children[0].child ("EndDialog")->value, "1") << e.name;
        EXPECT_EQ (p.findMethod ("Run")->line, 6) << e.name;
    }
}

TEST (PlgLoader, LoadedFolderRunsItsMenuEntry)
{
    juce::TemporaryFile folderHolder;
    auto folder = folderHolder.getFile();
    ASSERT_TRUE (folder.getChildFile ("sub").createDirectory());
    auto bytes = hostsim::TextDecoding::encodeUtf16Le (juce::String::fromUTF8 (sample).replace ("\n", "\r\n"), true);
    ASSERT_TRUE (folder.getChildFile ("sub/Sample.plg").replaceWithData (bytes.getData(), bytes.getSize()));
    hostsim::HostSession host (ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin());
    EXPECT_TRUE (host.loadPluginFolder (folder).isEmpty());
    // Must come before the click: the sample's Initialize is what adds the menu entry 'Sample' and
    // ties it to Run.
    for (auto& r : host.runInitialize())
        EXPECT_TRUE (r.ok()) << r.message;
    auto result = host.clickMenu ("Sample");
    ASSERT_TRUE (result.ok()) << result.message;
    // Run joins its globals with '|': Note gives "two\nlines", the bare name Empty gives nothing
    // between two bars, Length of "abc" gives 3, and Umlaut comes last.
    EXPECT_EQ (result.value.toString(), juce::String::fromUTF8 ("two\nlines||3|\xc3\xa4\xe2\x82\xac"));
    EXPECT_FALSE (host.clickMenu ("Nothing").ok());
    // The temporary file object serves only to reserve a unique path. The folder made there has
    // contents, so it is removed recursively here.
    folder.deleteRecursively();
}

TEST (PlgLoader, ErrorsNameTheLine)
{
    struct Case
    {
        // Owns its text because several cases are assembled at run time, with thousands of
        // repeated characters.
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        { "{\n\tRun \"() {\n\treturn 1;\n}\"\n", "X.plg, line 1: the plug-in's closing '}' is missing" },
        { "{\n\tRun \"() {\n\treturn 'say \"hi';\n}\"\n}", "X.plg, line 3: the text of method 'Run' ends before its closing '}'" },
        { "{\n\tRun \"() {\n\tx = 1;\n\ty = (2;\n}\"\n}", "X.plg, method Run, line 4: expected ')'" },
        { "{\n\tRun \"() {\n\tx = 'open;\n}\"\n}", "X.plg, method Run, line 3: a string opened here is never closed" },
        { "{\n\tRun \"() { }\"\n\tRun \"() { }\"\n}", "X.plg, line 3: method 'Run' is defined twice" },
        { "{\n\tRun \"() { }\"\n}\nextra", "X.plg, line 4: text after the plug-in's closing '}'" },
        { "{\n\tRun \"() { if (1) { } else if (2) { } }\"\n}", "X.plg, line 2: 'else if' without braces" },
        { "\n\nRun", "X.plg, line 3: a plug-in file starts with '{'" },
        { "{\n\tData \"never closed\n}\n", "X.plg, line 2: a quoted value opened here is never closed" },
        { "{\n\tRun \"() { x = 1 # 2; }\"\n}", "X.plg, method Run, line 2: unexpected character '#'" },
        { "{\n\tRun \"() {\n\tx = 1;\n\treturn " + std::string (5000, '(') + "1; }\"\n}", "X.plg, method Run, line 4: blocks, brackets, signs and 'not' nested more than 200 deep" },
        { "{\n\tData\n" + [] { std::string s; for (int i = 0; i < 5000; ++i) s += "a {"; return s; }(), "X.plg, line 3: groups nested more than 64 deep" },
        { "{\n\tRun \"() {\n\tx = " + std::string (5000, '-') + "1; }\"\n}", "X.plg, method Run, line 3: blocks, brackets, signs and 'not' nested more than 200 deep" },
    };
    for (auto& c : cases)
    {
        auto result = hostsim::PluginLoader::loadText ("X", juce::String (c.text), strictRules);
        EXPECT_EQ (result.plugin, nullptr) << c.text;
        // Compares only the beginning, so a message may go on with further detail.
        EXPECT_TRUE (result.error.startsWith (c.expected)) << c.text << "\n got: " << result.error;
    }
}

TEST (PlgLoader, BadBytesNameTheLine)
{
    juce::MemoryBlock bytes;
    bytes.append ("{\n\tRun \"() {\n\treturn '", 22);
    // The byte 0xFF cannot occur in UTF-8. These three stand on the third line and not at the
    // start, so they cannot be taken for a BOM either.
    bytes.append ("\xff\xfe\xfd", 3);
    bytes.append ("';\n}\"\n}", 7);
    auto result = hostsim::PluginLoader::loadBytes ("B", bytes, strictRules);
    EXPECT_EQ (result.plugin, nullptr);
    EXPECT_TRUE (result.error.startsWith ("B.plg, line 3: ")) << result.error;

    // Two BOM bytes mark UTF-16LE, '{' and its zero byte form one unit, and the last '}' lacks its
    // second byte. The length is passed because the zero would otherwise end the text early.
    juce::MemoryBlock odd ("\xff\xfe{\0}", 5);
    EXPECT_TRUE (hostsim::PluginLoader::loadBytes ("O", odd, strictRules).error.contains ("odd number of bytes"));
}
