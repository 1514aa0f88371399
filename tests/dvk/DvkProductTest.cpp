// The MIDI transfer product in a kit whose host link reaches the stand-in running the product's
// own host plug-in, and its state on its own.
#include "DravikHost.h"
#include "ImportContentText.h"
#include "MidiOracle.h"
#include "NamedPipe.h"
#include "ShownMessages.h"

#include "core/Kit.h"
#include "core/KitFolders.h"
#include "core/StateFiles.h"
#include "core/ProductMgr.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/dvk/Dravik.h"

namespace
{
using ov::test::MidiOracle;
using ov::test::runUntil;
using ov::test::ShownMessages;

// Calls on the product travel over the link to the plug-in and their results arrive later, so the
// tests wait with runUntil for a change in state, score or messages before they check anything
// else.
class DravikProduct : public ov::test::DravikHost
{
protected:
    dvk::State state() const { return product->getState(); }

    /** Imports one file the independent library writes: one note per [ticks, duration] in host ticks. */
    void importNotes (std::initializer_list<std::pair<int, int>> notes)
    {
        juce::Array<juce::var> track;
        // The file has 480 ticks to a quarter and the host 256, hence the factor 15/8: 256 host
        // ticks become 480. The division is on integers, so tick values should be multiples of 8
        // to convert exactly.
        for (const auto& [ticks, duration] : notes)
            track.addArray (MidiOracle::note (1, 60, 90, ticks * 15 / 8, (ticks + duration) * 15 / 8));
        product->importFiles ({ oracle.write ("notes.mid", MidiOracle::file (1, 480, { track })) });
        // Stops here with the product's own message when the import failed, since a caller would
        // otherwise go on without content.
        ASSERT_TRUE (state().getImportChipContent().isObject()) << messages.texts.joinIntoString ("|");
    }

    void selectStaffOne (int bar, int position)
    {
        // First and last bar are the same, so the paste starts at the given position in that bar
        // of the top staff.
        openQuartet (juce::JSON::parse ("{\"staves\": [1], \"firstBar\": " + juce::String (bar) + ", \"lastBar\": " + juce::String (bar)
                                        + ", \"startPos\": " + juce::String (position) + ", \"endPos\": -1}"));
    }

    ShownMessages messages;
    MidiOracle oracle;
    // Refers to the product the kit already has; the fixture does not own it.
    dvk::Dravik* product = &productAs<dvk::Dravik>();
};

TEST_F (DravikProduct, AFetchFillsTheExportChipAndEmptiesTheImport)
{
    // Importing first gives the fetch something to replace: Import mode, a watched file and stored
    // import content.
    importNotes ({ { 0, 256 } });
    ASSERT_EQ (state().getTransferMode(), dvk::TransferMode::Import);

    // The mode and the watched file change as soon as the fetch starts, so they are checked
    // without waiting. The content comes with the reply.
    product->fetchMidi();
    EXPECT_EQ (state().getTransferMode(), dvk::TransferMode::Export) << "a fetch start sets the mode";
    EXPECT_TRUE (state().getImportFileToWatch().isEmpty());
    ASSERT_TRUE (runUntil ([&] { return state().getExportChipContent().isObject(); }));
    const auto payload = state().getExportChipContent();
    EXPECT_EQ (payload["staffList"].size(), 2);
    EXPECT_EQ (payload["staffList"][0]["staffBarList"][1]["commandList"][0]["text"].toString(), "~C7,100")
        << "automation is asked for when the state does not say";
    // A successful fetch leaves only the export content stored.
    EXPECT_TRUE (state().getImportChipContent().isVoid());

    product->fetchFullScoreMidi();
    // The first fetch already left an object in the state, so the wait has to look for the four
    // staves that only the full score has.
    ASSERT_TRUE (runUntil ([&] { return state().getExportChipContent()["staffList"].size() == 4; }));
    EXPECT_TRUE (messages.texts.isEmpty()) << messages.texts.joinIntoString ("|");
}

TEST_F (DravikProduct, AFetchTheHostRefusesShowsItsError)
{
    // No selection makes the plug-in refuse, and its own error text must reach the user unchanged.
    openQuartet ({});
    product->fetchMidi();
    ASSERT_TRUE (runUntil ([&] { return ! messages.texts.isEmpty(); }));
    EXPECT_EQ (messages.texts.joinIntoString ("|"), "Select a passage (one or more bars) first.");
    EXPECT_TRUE (state().getExportChipContent().isVoid());
}

TEST_F (DravikProduct, AnImportedNotePastesTiedOverEveryBarLine)
{
    // The expected texts equal those of the plug-in's own paste test, so reading the file and
    // converting its ticks must not alter the result.
    const struct
    {
        int duration;
        const char* expected;
    } cases[] = {
        { 1536, "2@512+512:60~ v1|3@0+1024:60 v1" },
        { 2560, "2@512+512:60~ v1|3@0+1024:60~ v1|4@0+1024:60 v1" },
    };
    for (const auto& c : cases)
    {
        selectStaffOne (2, 512);
        importNotes ({ { 0, c.duration } });
        product->pasteMidi();
        // The flute starts with two notes, so a count above two shows that the paste has arrived.
        ASSERT_TRUE (runUntil ([&] { return notesOf (1).size() > 2; })) << c.duration;
        auto notes = notesOf (1);
        notes.removeString ("1@0+1024:77 v1");
        notes.removeString ("5@0+1024:79 v1");
        EXPECT_EQ (notes.joinIntoString ("|"), juce::String (c.expected));
    }
    EXPECT_TRUE (messages.texts.isEmpty()) << messages.texts.joinIntoString ("|");
}

TEST_F (DravikProduct, APasteTheHostRefusesShowsItsError)
{
    // Content has to be there first. Without it the product answers with a message of its own
    // instead of the host's refusal.
    importNotes ({ { 0, 256 } });
    openQuartet ({});
    product->pasteMidi();
    ASSERT_TRUE (runUntil ([&] { return ! messages.texts.isEmpty(); }));
    EXPECT_EQ (messages.texts.joinIntoString ("|"), "Select a bar or passage first.");
}

TEST_F (DravikProduct, NotesTheScoreHasNoRoomForAreToldOf)
{
    // Bar 8 is the last; from its middle the score holds 512 ticks.
    selectStaffOne (8, 512);
    // The first note has 512 of its 1024 ticks inside the score and is cut short. The second
    // starts 1024 ticks after the paste position, past the end, and is left out. Both counts must
    // come in one message, since separate ones would be joined by "|".
    importNotes ({ { 0, 1024 }, { 1024, 256 } });
    product->pasteMidi();
    ASSERT_TRUE (runUntil ([&] { return ! messages.texts.isEmpty(); }));
    EXPECT_EQ (messages.texts.joinIntoString ("|"), "1 note falls after the end of the score or below its last staff and was not pasted.\n"
                                                    "1 note was cut short at the end of the score.");
    EXPECT_TRUE (notesOf (1).contains ("8@512+512:60 v1")) << notesOf (1).joinIntoString ("|");
}

// These tests make their own products instead of using one in a kit. The home is declared first,
// so it exists before the other members and before any product, and outlives them all.
class DravikState : public ::testing::Test
{
protected:
    ov::test::ScopedTempHome home;
    ShownMessages messages;
    MidiOracle oracle;
};

TEST_F (DravikState, FetchRepliesAreAcceptedOrShownByTheirSuccessAndTexts)
{
    // Anything but an object is refused with the general text. In a refusal "error" wins over
    // "message", and the general text fills in when both are absent. A reply without "success" is
    // accepted. Keep the refused replies before the accepted ones: a product's state passes on to
    // the next product made, and a chip left there would upset the check that a refused reply
    // stores none.
    const struct
    {
        const char* reply;
        const char* shown;
    } cases[] = {
        { R"("just text")", "Could not fetch MIDI from Sibelius." },
        { R"([{"success": true}])", "Could not fetch MIDI from Sibelius." },
        { R"({"success": false})", "Could not fetch MIDI from Sibelius." },
        { R"({"success": false, "message": "Busy."})", "Busy." },
        { R"({"success": false, "error": "No score.", "message": "Busy."})", "No score." },
        { R"({"staffList": [], "barList": []})", "" },
        { R"({"success": true, "staffList": []})", "" },
    };
    for (const auto& c : cases)
    {
        dvk::Dravik product;
        messages.texts.clear();
        product.onFetchResult (juce::JSON::parse (c.reply));
        EXPECT_EQ (messages.texts.joinIntoString ("|"), juce::String (c.shown)) << c.reply;
        EXPECT_EQ (product.getState().getExportChipContent().isObject(), juce::String (c.shown).isEmpty()) << c.reply;
    }
}

TEST_F (DravikState, TheLogoIsTheProductsOwnSquareImage)
{
    dvk::Dravik product;
    const auto logo = product.getLogoImage();
    // The qualified call gets the base class's image despite the override, and differing data
    // pointers show that the product supplies its own.
    EXPECT_NE (logo.data, static_cast<const Product&> (product).Product::getLogoImage().data);
    const auto image = juce::ImageFileFormat::loadFrom (logo.data, (size_t) logo.size);
    EXPECT_EQ (image.getWidth(), 200);
    EXPECT_EQ (image.getHeight(), 200);
}

TEST_F (DravikState, TheStateFileIsReadAtStartAndWrittenWhenTheKitQuits)
{
    const auto file = oracle.write ("one.mid", MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 0, 480) }));
    {
        // The inner scope ends the first product's life, so its state is written before the second
        // one is made and reads it.
        dvk::Dravik product;
        EXPECT_EQ (product.getState().getSnapSettings().toString(), "Sixteenth");
        EXPECT_EQ (product.getState().getTransferMode(), dvk::TransferMode::Export);
        EXPECT_TRUE (product.getState().getIncludeAutomation());
        // The state keeps a tuplet grid as it is; only building the panel reduces it to a plain
        // value.
        product.getState().setSnapSettings (dvk::SnapSettings::fromString ("off:Eighth@3:2"));
        product.getState().getClipLibrary().setProperty ("clip1", "kept", nullptr);
        product.importFiles ({ file });
    }
    dvk::Dravik again;
    auto state = again.getState();
    EXPECT_EQ (state.getSnapSettings().toString(), "off:Eighth@3:2");
    EXPECT_EQ (state.getTransferMode(), dvk::TransferMode::Import);
    EXPECT_EQ (state.getImportFileToWatch(), file.getFullPathName());
    EXPECT_EQ (ov::test::importContentText (state.getImportChipContent()), "0: 0/60/256/90/0/0/1\ntotal 256");
    EXPECT_EQ (state.getClipLibrary()["clip1"].toString(), "kept");

    // The state was in Import mode before, so reading Export here can come only from the fallback
    // for unknown texts. The lower-case spelling counts as unknown.
    for (const auto* mode : { "import", "" })
    {
        state.getTree().setProperty (dvk::State::transferMode, mode, nullptr);
        EXPECT_EQ (state.getTransferMode(), dvk::TransferMode::Export) << mode;
    }
}

TEST_F (DravikState, StoredChipsTheJsonReaderWouldMisreadAreDropped)
{
    // The state file may be changed outside the kit: a nesting that would exhaust the stack and a
    // number past 64 bits.
    const auto deep = juce::String::repeatedString ("[", 1000000) + juce::String::repeatedString ("]", 1000000);
    // The file must be in place before the product is made, because that is when the state is
    // read. Its path must also be the one the product reads.
    juce::ValueTree stored (dvk::State::type);
    stored.setProperty (dvk::State::exportChipContent, deep, nullptr);
    stored.setProperty (dvk::State::importChipContent, R"({"totalTicks": 77777777777777777777777})", nullptr);
    const auto file = utils::getKitTempFolder().getChildFile ("Dravik").getChildFile ("Dravik.xml");
    ASSERT_TRUE (utils::saveTreeToFile (stored, file));
    dvk::Dravik product;
    EXPECT_TRUE (product.getState().getExportChipContent().isVoid());
    EXPECT_TRUE (product.getState().getImportChipContent().isVoid());
}

TEST_F (DravikState, ImportsSetTheWatchedFileAndReportFilesThatFailed)
{
    // At 480 file ticks to a quarter, the first file is 256 host ticks long and the second 512, so
    // the total tells which one was imported.
    const auto a = oracle.write ("a.mid", MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 0, 480) }));
    const auto b = oracle.write ("b.mid", MidiOracle::file (1, 480, { MidiOracle::note (1, 62, 90, 0, 960) }));
    const auto gone = oracle.folder().getChildFile ("gone.mid");
    dvk::Dravik product;
    auto state = product.getState();

    product.importFiles ({ a });
    EXPECT_EQ (state.getImportFileToWatch(), a.getFullPathName());
    // Only a single imported file is watched. Two files clear the watch and become one staff each.
    product.importFiles ({ a, b });
    EXPECT_TRUE (state.getImportFileToWatch().isEmpty());
    EXPECT_EQ (state.getImportChipContent()["staffList"].size(), 2);
    EXPECT_TRUE (messages.texts.isEmpty());

    // One failure does not stop the other file from being imported. The message has a heading
    // here, but not when the only file fails, as below.
    product.importFiles ({ b, gone });
    EXPECT_EQ (messages.texts.joinIntoString ("|"), "Some files could not be imported:\ngone.mid: MIDI file does not exist.");
    EXPECT_EQ (state.getImportChipContent()["totalTicks"].toString(), "512");

    messages.texts.clear();
    product.importFiles ({ gone });
    EXPECT_EQ (messages.texts.joinIntoString ("|"), "gone.mid: MIDI file does not exist.");
    EXPECT_EQ (state.getImportChipContent()["totalTicks"].toString(), "512") << "a failed import keeps the content";
}

TEST_F (DravikState, TheWatchedFileIsReadAgainAndFailuresAreSilent)
{
    const auto file = oracle.write ("w.mid", MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 0, 480) }));
    dvk::Dravik product;
    auto state = product.getState();
    product.importFiles ({ file });
    // Writing under the same name replaces the watched file, but the content changes only when the
    // product is told to read it again.
    oracle.write ("w.mid", MidiOracle::file (1, 480, { MidiOracle::note (1, 64, 90, 0, 960) }));
    state.setTransferMode (dvk::TransferMode::Export);
    product.reimportWatchedFile();
    EXPECT_EQ (ov::test::importContentText (state.getImportChipContent()), "0: 0/64/512/90/0/0/1\ntotal 512");
    EXPECT_EQ (state.getTransferMode(), dvk::TransferMode::Import);

    // Three failures in turn: a file that is not MIDI, no file at all, and a pipe in its place.
    // Opening a pipe for reading normally blocks until someone writes, so the product has to turn
    // it down without waiting.
    file.replaceWithText ("broken");
    product.reimportWatchedFile();
    file.deleteFile();
    product.reimportWatchedFile();
    {
        const ov::test::NamedPipe pipe (file);
        ASSERT_TRUE (pipe.made);
        product.reimportWatchedFile();
        EXPECT_FALSE (pipe.releasedAReader()) << "the pipe put in the file's place was waited on";
    }
    // 512 is the length from the last good read, so none of the failures touched the content.
    EXPECT_EQ (state.getImportChipContent()["totalTicks"].toString(), "512");
    EXPECT_TRUE (messages.texts.isEmpty());
}

TEST_F (DravikState, PastingWithoutImportedContentSaysSo)
{
    dvk::Dravik product;
    product.pasteMidi();
    EXPECT_EQ (messages.texts.joinIntoString ("|"), "No imported MIDI content to paste.");
}
} // namespace
