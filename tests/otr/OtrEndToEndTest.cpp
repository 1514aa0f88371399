// The stem-export product in a kit linked over a real socket to the strict stand-in, which runs
// the host plug-in the kit installed: the menu entry opens the panel, "Add" and the remove
// buttons change the score's tags, the main button exports stems into real files (converted
// between WAV and AIFF as asked), and the stem list travels with the score.
#include "OneLine.h"
#include "OtrScoreHost.h"
#include "PeerKeys.h"
#include "PeerMouse.h"

using otr::OtrScoreState;

namespace
{
class OtrEndToEnd : public ov::test::OtrScoreHost
{
protected:
    explicit OtrEndToEnd (hostsim::HostConfig config = productHostConfig ("OTR")) : OtrScoreHost (std::move (config)) {}

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        ostrel().setFolderAccess ({ [this] (const juce::File& folder)
                                    {
                                        opened.add (folder.getFullPathName());
                                        return true;
                                    },
                                    {} });
    }

    // The steps below return their outcome, for ASSERT_TRUE: a step that fails stops the test there
    // instead of letting the next one reach a panel that never opened.
    [[nodiscard]] ::testing::AssertionResult openFromMenu()
    {
        // An open panel is replaced by a new one, which may take the old one's address.
        const juce::Component::SafePointer<otr::OtrGadget> before (ostrel().getGadget());
        const bool wasOpen = before != nullptr;
        const auto run = host.clickMenu ("Ostrel 2025.9");
        if (! run.ok())
            return ::testing::AssertionFailure() << "the menu click failed: " << run.message;
        return waitUnlessHostFails ([this, &before, wasOpen]
        {
            kit->processHostOutbox();
            auto* panel = ostrel().getGadget();
            return panel != nullptr && (! wasOpen || before == nullptr) && panel->isShowing();
        }, "the panel did not open");
    }

    otr::OtrGadget& panel() { return *ostrel().getGadget(); }

    static void click (juce::Component& target)
    {
        ov::test::sendMouseAt (target, target.getLocalBounds().getCentre(), {});
        ov::test::clickThroughPeer (target);
    }

    int stemCount() { return OtrScoreState::stemList (ostrel().getScoreState()).getNumChildren(); }

    /** Selects staves in the score and presses "Add"; waits for the reply. */
    [[nodiscard]] ::testing::AssertionResult addStem (std::set<int> staves)
    {
        selectStaves (std::move (staves));
        const int before = stemCount();
        const int messages = shownMessages.size();
        click (panel().getAddButton());
        return waitUnlessHostFails ([&] { return stemCount() > before || shownMessages.size() > messages; }, "\"Add\" got no reply");
    }

    juce::String statusOf (int stemId) { return stemStatusToString (OtrScoreState::findStem (ostrel().getScoreState(), stemId).getStatus()); }

    void pressExport()
    {
        auto& main = panel().getMainButton();
        ov::test::sendMouseAt (main, { 60, 60 }, {});
        ov::test::clickThroughPeer (main, juce::Point<int> { 60, 60 });
    }

    /** Waits until the stems are Exported or Failed (a press first, unless asked not to). */
    [[nodiscard]] ::testing::AssertionResult exportAndWait (std::initializer_list<int> stemIds, bool press = true)
    {
        if (press)
            pressExport();
        return waitUnlessHostFails ([&]
        {
            for (auto id : stemIds)
                if (statusOf (id) != "Exported" && statusOf (id) != "Failed")
                    return false;
            return true;
        }, "the export did not end (the panel says \"" + panel().getStatusText() + "\")");
    }

    void setAudioFormat (const juce::String& format) { ostrel().getState().setProperty (otr::OtrState::audioFormat, format, nullptr); }

    /** What soxi reads of a file, one word per option ("-r" rate, "-c" channels, "-b" bits, "-s" samples). */
    static juce::String soxi (const juce::File& file, juce::StringArray options = { "-r", "-c", "-b" })
    {
        juce::StringArray words;
        for (const auto& option : options)
        {
            juce::ChildProcess process;
            if (! process.start (juce::StringArray { "soxi", option, file.getFullPathName() }))
                return "no soxi";
            words.add (process.readAllProcessOutput().trim());
        }
        return words.joinIntoString (" ");
    }

    juce::StringArray opened;
};

class OtrMacEndToEnd : public OtrEndToEnd
{
protected:
    OtrMacEndToEnd() : OtrEndToEnd (macHost()) {}

    static hostsim::HostConfig macHost()
    {
        auto config = productHostConfig ("OTR");
        config.osVersionText = "Mac OS X 14.5";
        return config;
    }
};
} // namespace

TEST_F (OtrEndToEnd, TheMenuOpensThePanelWithTheScoresFolder)
{
    ASSERT_TRUE (openFromMenu());
    EXPECT_EQ (ostrel().getScoreState()[OtrScoreState::exportFolder].toString(), scoreFolder().getFullPathName());
    EXPECT_EQ (panel().getStemList().getNumRows(), 0);
    click (panel().getShowButton());
    EXPECT_EQ (opened, juce::StringArray (scoreFolder().getFullPathName()));
}

TEST_F (OtrEndToEnd, AddTagsTheSelectedStavesAndHandsOutIds)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1, 2 }));
    ASSERT_TRUE (addStem ({ 3 }));
    ASSERT_TRUE (addStem ({}));
    ASSERT_EQ (shownMessages.size(), 1);
    EXPECT_TRUE (shownMessages[0].endsWith ("Ostrel: Please select one or more staves from the score first.")) << shownMessages[0];
    ASSERT_TRUE (addStem ({ 2 }));
    struct Expected
    {
        int id;
        const char* name;
    };
    const Expected expected[] { { 1, "Vln-I_Vln-II" }, { 2, "Vla" }, { 4, "Vln-II" } };
    ASSERT_EQ (panel().getStemList().getNumRows(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const OtrScoreState::Stem stem (OtrScoreState::stemList (ostrel().getScoreState()).getChild (i));
        EXPECT_EQ (stem.getId(), expected[i].id);
        EXPECT_EQ (stem.getName(), expected[i].name);
    }
    EXPECT_EQ (firstBarTexts (1), juce::StringArray ("\\fArial\\\\s32\\~[stem_id:1]"));
    EXPECT_EQ (firstBarTexts (2), juce::StringArray ({ "\\fArial\\\\s32\\~[stem_id:1]", "\\fArial\\\\s32\\~[stem_id:4]" }));
    EXPECT_EQ (firstBarTexts (3), juce::StringArray ("\\fArial\\\\s32\\~[stem_id:2]"));
}

TEST_F (OtrEndToEnd, RemovingAStemDeletesOnlyItsTagsAndThenItsRow)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1 }));
    ASSERT_TRUE (addStem ({ 1, 2 }));
    ASSERT_TRUE (addStem ({ 1, 3 }));
    click (panel().getStemList().getRow (2)->getRemoveButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return stemCount() == 2; }));
    EXPECT_EQ (panel().getStemList().getNumRows(), 2);
    EXPECT_EQ (firstBarTexts (1), juce::StringArray ({ "\\fArial\\\\s32\\~[stem_id:1]", "\\fArial\\\\s32\\~[stem_id:2]" }));
    EXPECT_EQ (firstBarTexts (2), juce::StringArray ("\\fArial\\\\s32\\~[stem_id:2]"));
    EXPECT_TRUE (firstBarTexts (3).isEmpty());
}

TEST_F (OtrEndToEnd, ExportingWritesOneFilePerTickedStemWithItsStavesTones)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1, 2 }));
    ASSERT_TRUE (addStem ({ 2 }));
    ASSERT_TRUE (addStem ({ 3 }));
    click (panel().getStemList().getRow (1)->getTickBox());
    ASSERT_TRUE (exportAndWait ({ 1, 3 }));
    EXPECT_EQ (statusOf (1), "Exported");
    EXPECT_EQ (statusOf (2), "Idle");
    EXPECT_EQ (statusOf (3), "Exported");
    EXPECT_EQ (ov::test::OtrScoreHost::stavesHeardIn (scoreFolder().getChildFile ("Vln-I_Vln-II.wav")), (std::set<int> { 1, 2 }));
    EXPECT_EQ (ov::test::OtrScoreHost::stavesHeardIn (scoreFolder().getChildFile ("Vla.wav")), (std::set<int> { 3 }));
    EXPECT_FALSE (scoreFolder().getChildFile ("Vln-II.wav").exists());
    const auto folder = scoreFolder().getFullPathName();
    EXPECT_EQ (opened, juce::StringArray (folder, folder)) << "once per stem";
}

// Each format with its options reaches the host's own save call: the host writes what it was asked
// for (the stand-in's compressed audio is a text naming the options it was given), and the file
// is named for its format.
TEST_F (OtrEndToEnd, EachFormatIsWrittenByTheHostWithTheOptionsChosen)
{
    struct Case
    {
        const char* format;
        const char* depthOrRate; // the bit depth, or the bit rate for MP3
        const char* sampleRate;
        const char* file;
        const char* written;     // soxi's rate, channels and bits, or the compressed placeholder's lines
        const char* said = "";   // the panel's note on a file written otherwise than asked
    };
    const Case cases[] = {
        { "Default", "Default", "Default", "Vla.wav", "44100 2 16" },
        { "Wav", "24bit", "48khz", "Vla.wav", "48000 2 24" },
        { "Aiff", "16bit", "44.1khz", "Vla.aiff", "44100 2 16" },
        { "Aiff", "32bit", "48khz", "Vla.aiff", "48000 2 24", "Vla was written as 24-bit AIFF, not 32-bit: AIFF files are written at 8, 16 or 24 bits." },
        { "Wav", "32bit", "44.1khz", "Vla.wav", "44100 2 32" },
        { "Mp3", "192kbps", "48khz", "Vla.mp3", "bitRate: 192kbps\nsampleRate: 48000\nstaves: 3\n" },
        { "Mp3", "Default", "44.1khz", "Vla.mp3", "bitRate: Default\nsampleRate: 44100\nstaves: 3\n" },
    };
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 3 }));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.format) + " " + c.depthOrRate + " " + c.sampleRate);
        for (const auto& old : scoreFolder().findChildFiles (juce::File::findFiles, false, "Vla.*"))
            ASSERT_TRUE (old.deleteFile());
        const bool mp3 = juce::String (c.format) == "Mp3";
        setAudioFormat (c.format);
        const juce::Identifier depthOrRate = mp3 ? juce::Identifier (otr::OtrState::bitRate) : juce::Identifier (otr::OtrState::bitDepth);
        ostrel().getState().setProperty (depthOrRate, c.depthOrRate, nullptr);
        ostrel().getState().setProperty (otr::OtrState::sampleRate, c.sampleRate, nullptr);
        ASSERT_TRUE (exportAndWait ({ 1 }));
        EXPECT_EQ (statusOf (1), "Exported") << panel().getStatusText();
        EXPECT_EQ (panel().getStatusText(), c.said);
        if (juce::String (c.said).isNotEmpty())
            ov::test::writeSnapshot (panel().createComponentSnapshot (panel().getLocalBounds()), "otr-panel-depth-note");
        const auto file = scoreFolder().getChildFile (c.file);
        EXPECT_EQ (scoreFolder().findChildFiles (juce::File::findFiles, false, "Vla.*"), juce::Array<juce::File> { file });
        if (mp3)
            EXPECT_TRUE (file.loadFileAsString().contains (c.written)) << file.loadFileAsString();
        else
            EXPECT_EQ (soxi (file), c.written);
    }
}

TEST_F (OtrEndToEnd, AiffReplacesTheHostsWavEvenOverALongerOldFile)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 3 }));
    setAudioFormat ("Aiff");
    ostrel().getState().setProperty (otr::OtrState::bitDepth, "24bit", nullptr);
    ostrel().getState().setProperty (otr::OtrState::sampleRate, "48khz", nullptr);
    const auto aiff = scoreFolder().getChildFile ("Vla.aiff");
    juce::MemoryBlock junk (8'000'000);
    junk.fillWith (0x33);
    ASSERT_TRUE (aiff.replaceWithData (junk.getData(), junk.getSize()));
    ASSERT_TRUE (exportAndWait ({ 1 }));
    EXPECT_EQ (statusOf (1), "Exported");
    EXPECT_FALSE (scoreFolder().getChildFile ("Vla.wav").exists());
    EXPECT_EQ (soxi (aiff), "48000 2 24");
    // The samples (24-bit stereo) and a header, nothing of the old file after them.
    const auto samples = soxi (aiff, { "-s" }).getLargeIntValue();
    EXPECT_GT (samples, 48000);
    EXPECT_LT (aiff.getSize(), samples * 6 + 512);
    EXPECT_EQ (ov::test::OtrScoreHost::stavesHeardIn (aiff), (std::set<int> { 3 }));
}

TEST_F (OtrMacEndToEnd, WavReplacesTheAiffAMacHostWrites)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1 }));
    setAudioFormat ("Wav");
    ASSERT_TRUE (exportAndWait ({ 1 }));
    EXPECT_EQ (statusOf (1), "Exported");
    EXPECT_FALSE (scoreFolder().getChildFile ("Vln-I.aiff").exists());
    EXPECT_EQ (soxi (scoreFolder().getChildFile ("Vln-I.wav")), "44100 2 16");
}

TEST_F (OtrEndToEnd, AStemWhoseStavesAreGoneFailsWithoutAFileAndTheNextOneGoesOn)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 3 }));
    ASSERT_TRUE (addStem ({ 1 }));
    ASSERT_NO_FATAL_FAILURE (deleteStaff (3));
    ASSERT_TRUE (exportAndWait ({ 1, 2 }));
    EXPECT_EQ (statusOf (1), "Failed");
    EXPECT_EQ (panel().getStemList().getRow (0)->getLed().getState(), 3) << "red";
    EXPECT_FALSE (scoreFolder().getChildFile ("Vla.wav").exists());
    EXPECT_EQ (statusOf (2), "Exported");
    EXPECT_EQ (opened.size(), 1);
    EXPECT_EQ (panel().getStatusText(), "\"Vla\" was not exported: no staff of the score belongs to it any more.");
}

// A staff's name is the score's to choose: a stem named after one that holds line breaks, controls
// and more than a status can show is named on one line, cut, when its export fails.
TEST_F (OtrEndToEnd, AFailedStemWhoseNameBreaksLinesIsNamedOnOneLine)
{
    const auto hostile = juce::String ("Vla\n\a") + juce::juce_wchar (0x7f) + juce::juce_wchar (0x85) + juce::juce_wchar (0x2028)
                         + juce::String::repeatedString ("x", 300);
    ASSERT_TRUE (openFromMenu());
    score().staffByNumber (3)->shortName = hostile;
    ASSERT_TRUE (addStem ({ 3 }));
    ASSERT_TRUE (addStem ({ 1 }));
    ASSERT_NO_FATAL_FAILURE (deleteStaff (3));
    ASSERT_TRUE (exportAndWait ({ 1, 2 }));
    ASSERT_EQ (statusOf (1), "Failed");
    const auto shown = panel().getStatusText();
    const auto asJson = juce::JSON::toString (shown);
    EXPECT_EQ (ov::test::firstLineBreak (shown), juce::String()) << "raw in the status " << asJson;
    EXPECT_TRUE (shown.startsWith (R"("Vla\n\u0007\u007f\u0085\u2028xxx)")) << asJson;
    EXPECT_TRUE (shown.endsWith ("xxx...\" was not exported: no staff of the score belongs to it any more.")) << asJson;
}

TEST_F (OtrEndToEnd, ClosingStoresTheListAndTheNextTriggerShowsIt)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1 }));
    ASSERT_TRUE (addStem ({ 3 }));
    ASSERT_TRUE (exportAndWait ({ 1, 2 }));
    click (panel().getStemList().getRow (1)->getTickBox());
    const auto closeAt = panel().getCloseButtonBounds().getCentre();
    ov::test::sendMouseAt (panel(), closeAt, {});
    ov::test::clickThroughPeer (panel(), closeAt);
    ASSERT_EQ (ostrel().getGadget(), nullptr);
    ASSERT_TRUE (ov::test::runUntil ([this] { return score().otherInformation.contains ("selected=\"0\""); })) << score().otherInformation;
    EXPECT_TRUE (home.path().findChildFiles (juce::File::findFiles, true, "Ostrel.xml").size() == 1);

    // The kit's copy is emptied so that only the score can bring the stems back.
    ostrel().applyTriggerPayload ("");
    ASSERT_TRUE (openFromMenu());
    ASSERT_EQ (panel().getStemList().getNumRows(), 2);
    EXPECT_EQ (statusOf (1), "Exported");
    EXPECT_EQ (statusOf (2), "Exported");
    EXPECT_FALSE (OtrScoreState::findStem (ostrel().getScoreState(), 2).isSelected());
    EXPECT_EQ (panel().getStemList().getRow (0)->getLed().getState(), 1);
}

TEST_F (OtrEndToEnd, ASecondTriggerWhileThePanelIsOpenKeepsTheStemsAddedBeforeIt)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1, 2 }));
    ASSERT_TRUE (ov::test::runUntil ([this] { return score().otherInformation.contains ("Vln-I_Vln-II"); }));
    ASSERT_TRUE (openFromMenu());
    ASSERT_EQ (panel().getStemList().getNumRows(), 1);
    EXPECT_EQ (OtrScoreState::findStem (ostrel().getScoreState(), 1).getName(), "Vln-I_Vln-II");
}

TEST_F (OtrEndToEnd, AStemRemovedBeforeItsTurnIsSkippedAndTheExportGoesOn)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1 }));
    ASSERT_TRUE (addStem ({ 2 }));
    ASSERT_TRUE (addStem ({ 3 }));
    pressExport();
    // Gone from the list before its request is built: the host is asked with an empty list.
    OtrScoreState::stemList (ostrel().getScoreState()).removeChild (1, nullptr);
    ASSERT_TRUE (exportAndWait ({ 1, 3 }, false));
    EXPECT_EQ (statusOf (1), "Exported");
    EXPECT_EQ (statusOf (3), "Exported");
    EXPECT_EQ (hostMessages(), juce::StringArray ("No stems found"));
    EXPECT_FALSE (scoreFolder().getChildFile ("Vln-II.wav").exists());
}

TEST_F (OtrEndToEnd, APressDuringAnExportStartsAfreshAndDropsTheEarlierReplies)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1 }));
    ASSERT_TRUE (addStem ({ 2 }));
    pressExport();
    pressExport();
    ASSERT_TRUE (exportAndWait ({ 1, 2 }, false));
    // The host answers in turn: once a later request has its answer, no reply of either export is on its way.
    ASSERT_TRUE (addStem ({}));
    // Each stem of the second export opens the folder once; replies to the first would add more.
    EXPECT_EQ (opened.size(), 2);
    EXPECT_EQ (statusOf (1), "Exported");
    EXPECT_EQ (statusOf (2), "Exported");
}

TEST_F (OtrEndToEnd, StoppingTheKitWithThePanelOpenKeepsTheListAndTheOptions)
{
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1, 2 }));
    setAudioFormat ("Aiff");
    kit.reset();
    const auto outbox = home.path().findChildFiles (juce::File::findFiles, true, "guestOutbox.txt");
    ASSERT_EQ (outbox.size(), 1);
    EXPECT_TRUE (outbox[0].loadFileAsString().contains ("KLE.StoreScoreState|Ostrel|")) << outbox[0].loadFileAsString();
    EXPECT_TRUE (outbox[0].loadFileAsString().contains ("name=\"Vln-I_Vln-II\""));
    const auto saved = home.path().findChildFiles (juce::File::findFiles, true, "Ostrel.xml");
    ASSERT_EQ (saved.size(), 1);
    EXPECT_TRUE (saved[0].loadFileAsString().contains ("audioFormat=\"Aiff\""));
}

TEST_F (OtrEndToEnd, TwoStemsOfOneNameExportToFilesOfTheirOwn)
{
    openScoreJson (scoreJson ("Horns.sib", { { "Horn 1", "Hn." }, { "Horn 2", "Hn." } }));
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1 }));
    ASSERT_TRUE (addStem ({ 2 }));
    ASSERT_EQ (OtrScoreState::findStem (ostrel().getScoreState(), 2).getName(), "Hn");
    ASSERT_TRUE (exportAndWait ({ 1, 2 }));
    EXPECT_EQ (statusOf (1), "Exported");
    EXPECT_EQ (statusOf (2), "Exported");
    EXPECT_EQ (ov::test::OtrScoreHost::stavesHeardIn (scoreFolder().getChildFile ("Hn.wav")), (std::set<int> { 1 }));
    EXPECT_EQ (ov::test::OtrScoreHost::stavesHeardIn (scoreFolder().getChildFile ("Hn (2).wav")), (std::set<int> { 2 }));
}

TEST_F (OtrEndToEnd, TheListIsStoredIntoItsOwnScoreWhileAnotherIsInFront)
{
    const auto strings = scoreFolder().getChildFile ("Strings.sib"), brass = scoreFolder().getChildFile ("Brass.sib");
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1, 2 }));
    ASSERT_TRUE (ov::test::runUntil ([&] { return openScore (strings).otherInformation.contains ("Vln-I_Vln-II"); }));
    ASSERT_TRUE (brass.replaceWithText (scoreJson ("Brass.sib", { { "Horn", "Hn." }, { "Trumpet", "Tpt." } })));
    ASSERT_EQ (host.openAnotherScoreFile (brass.getFullPathName()), juce::String());

    // The user renames the stem in the panel of the score behind.
    auto& row = *panel().getStemList().getRow (0);
    ov::test::clickThroughPeer (row, juce::Point<int> { 20, 12 });
    ASSERT_TRUE (ov::test::waitForFocus (row.getRenameField()));
    row.getRenameField().selectAll();
    ov::test::typeThroughPeer (panel(), "Tutti");
    ov::test::pressKeyThroughPeer (panel(), juce::KeyPress::returnKey);
    ASSERT_TRUE (ov::test::runUntil ([&] { return openScore (strings).otherInformation.contains ("name=\"Tutti\""); }))
        << openScore (strings).otherInformation;

    // Closing the panel stores it there too.
    click (panel().getStemList().getRow (0)->getTickBox());
    const auto closeAt = panel().getCloseButtonBounds().getCentre();
    ov::test::sendMouseAt (panel(), closeAt, {});
    ov::test::clickThroughPeer (panel(), closeAt);
    ASSERT_TRUE (ov::test::runUntil ([&] { return openScore (strings).otherInformation.contains ("selected=\"0\""); }));
    EXPECT_FALSE (openScore (brass).otherInformation.contains ("Ostrel")) << openScore (brass).otherInformation;
    EXPECT_EQ (score().fileName, brass.getFullPathName()) << "still in front";
}

TEST_F (OtrEndToEnd, APressThatCanExportNothingSaysWhyInThePanel)
{
    ASSERT_TRUE (openFromMenu());
    pressExport();
    EXPECT_EQ (panel().getStatusText(), "Nothing to export: select staves in the score and press Add to make a stem.");
    ASSERT_TRUE (addStem ({ 1 }));
    click (panel().getStemList().getRow (0)->getTickBox());
    pressExport();
    EXPECT_EQ (panel().getStatusText(), "Nothing to export: tick the stems to export.");
    click (panel().getStemList().getRow (0)->getTickBox());

    const auto gone = scoreFolder().getChildFile ("mixes");
    ostrel().getScoreState().setProperty (OtrScoreState::exportFolder, gone.getFullPathName(), nullptr);
    pressExport();
    EXPECT_EQ (panel().getStatusText(), "The export folder " + gone.getFullPathName() + " does not exist: choose one with Select Folder.");
    EXPECT_EQ (statusOf (1), "Idle") << "nothing was sent";
}

TEST_F (OtrEndToEnd, AnExportWhoseFolderWentSaysWhyBesideTheRedLight)
{
    const auto mixes = scoreFolder().getChildFile ("mixes");
    ASSERT_TRUE (mixes.createDirectory());
    ASSERT_TRUE (openFromMenu());
    ostrel().getScoreState().setProperty (OtrScoreState::exportFolder, mixes.getFullPathName(), nullptr);
    ASSERT_TRUE (addStem ({ 3 }));
    ASSERT_TRUE (addStem ({ 1 }));
    // The folder goes (in one step, whatever the host is writing into it) once the first stem is asked for.
    pressExport();
    ASSERT_TRUE (mixes.moveFileTo (scoreFolder().getChildFile ("moved away")));
    ASSERT_TRUE (exportAndWait ({ 1, 2 }, false));
    EXPECT_EQ (statusOf (1), "Failed");
    EXPECT_EQ (statusOf (2), "Failed");
    EXPECT_EQ (panel().getStemList().getRow (1)->getLed().getState(), 3) << "red";
    EXPECT_EQ (panel().getStatusText(), "\"Vln-I\" was not exported: the export folder " + mixes.getFullPathName() + " is gone.");
}

TEST_F (OtrEndToEnd, WithAnotherScoreInFrontThePanelActsOnItsOwnScoreOrNamesTheScoreToBringForward)
{
    const auto strings = scoreFolder().getChildFile ("Strings.sib"), brass = scoreFolder().getChildFile ("Brass.sib");
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (addStem ({ 1, 2 }));
    ASSERT_TRUE (addStem ({ 3 }));
    // The score brought to the front has stems of its own: ids restart in every score, so its horn carries stem 1's tag.
    const auto brassJson = scoreJson ("Brass.sib", { { "Horn", "Hn." }, { "Trumpet", "Tpt." } })
                               .replace (R"("objects": [])", R"("objects": [{"bar": 1, "type": "Text", "position": 0, )"
                                                             R"("text": "\\fArial\\\\s32\\~[stem_id:1]", "styleId": "text.staff.plain"}])");
    ASSERT_TRUE (brass.replaceWithText (brassJson));
    ASSERT_EQ (host.openAnotherScoreFile (brass.getFullPathName()), juce::String());
    selectStaves ({ 1, 2 });
    const auto brassBefore = savedForm (brass);

    // Remove: the tags go from the list's own score; the score in front keeps its own.
    click (panel().getStemList().getRow (0)->getRemoveButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return stemCount() == 1; }));
    EXPECT_TRUE (firstBarTexts (strings, 1).isEmpty());
    EXPECT_TRUE (firstBarTexts (strings, 2).isEmpty());
    EXPECT_EQ (firstBarTexts (strings, 3), juce::StringArray ("\\fArial\\\\s32\\~[stem_id:2]"));


    // Add: the selection the user made is the front score's, which is not the list's.
    click (panel().getAddButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); }));
    EXPECT_TRUE (shownMessages[0].endsWith ("Ostrel: Bring \"Strings.sib\" to the front in Sibelius to add a stem from its selection: "
                                            "this panel works on that score.")) << shownMessages[0];
    EXPECT_EQ (stemCount(), 1);

    // Export: the host renders the score in front only, so nothing is rendered and the stem stays as it was.
    pressExport();
    ASSERT_TRUE (ov::test::runUntil ([this] { return panel().getStatusText().isNotEmpty(); }));
    EXPECT_EQ (panel().getStatusText(), "Bring \"Strings.sib\" to the front in Sibelius to export its stems: this panel works on that score.");
    EXPECT_EQ (statusOf (2), "Idle");
    EXPECT_EQ (scoreFolder().findChildFiles (juce::File::findFiles, false, "*.wav").size(), 0);
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_EQ (savedForm (brass), brassBefore) << "the score in front is untouched";
    EXPECT_EQ (score().fileName, brass.getFullPathName()) << "still in front";

    // Brought to the front, the list's score takes a stem from its selection, and the refusal goes
    // with the reason for it; then it exports its stems.
    ASSERT_EQ (host.openAnotherScoreFile (strings.getFullPathName()), juce::String());
    ASSERT_TRUE (addStem ({ 1 }));
    EXPECT_EQ (stemCount(), 2);
    EXPECT_EQ (panel().getStatusText(), "");
    ASSERT_TRUE (exportAndWait ({ 2, 4 })) << "the refused Add used id 3 up";
    EXPECT_EQ (statusOf (2), "Exported");
    EXPECT_EQ (ov::test::OtrScoreHost::stavesHeardIn (scoreFolder().getChildFile ("Vla.wav")), (std::set<int> { 3 }));
    EXPECT_EQ (savedForm (brass), brassBefore);
}

TEST_F (OtrEndToEnd, ASaidReasonForExportingNothingGoesOnceItIsNoLongerSo)
{
    ASSERT_TRUE (openFromMenu());
    pressExport();
    ASSERT_EQ (panel().getStatusText(), "Nothing to export: select staves in the score and press Add to make a stem.");
    ASSERT_TRUE (addStem ({ 1 }));
    EXPECT_EQ (panel().getStatusText(), "");

    click (panel().getStemList().getRow (0)->getTickBox());
    pressExport();
    ASSERT_EQ (panel().getStatusText(), "Nothing to export: tick the stems to export.");
    click (panel().getStemList().getRow (0)->getTickBox());
    EXPECT_EQ (panel().getStatusText(), "");

    // A change that leaves the reason true leaves it shown.
    const auto gone = scoreFolder().getChildFile ("mixes");
    ostrel().getScoreState().setProperty (OtrScoreState::exportFolder, gone.getFullPathName(), nullptr);
    pressExport();
    const auto noFolder = panel().getStatusText();
    ASSERT_TRUE (noFolder.startsWith ("The export folder ")) << noFolder;
    OtrScoreState::findStem (ostrel().getScoreState(), 1).tree.setProperty (OtrScoreState::name, "Tutti", nullptr);
    EXPECT_EQ (panel().getStatusText(), noFolder);
    ostrel().getScoreState().setProperty (OtrScoreState::exportFolder, scoreFolder().getFullPathName(), nullptr);
    EXPECT_EQ (panel().getStatusText(), "");
}
