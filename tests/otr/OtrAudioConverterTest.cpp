// The conversion between the WAV and AIFF containers of a stem the host wrote, and what the
// host's reply to an export means for the stem.
#include "OneLine.h"
#include "TestSupport.h"

#include "products/otr/OtrAudioConverter.h"
#include "products/otr/OtrExportReply.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using otr::OtrAudioConverter;

namespace
{
// Every test works in a temporary folder of its own, made when the fixture is built and deleted
// with everything in it when the fixture goes.
class OtrAudioConversion : public ::testing::Test
{
protected:
    ~OtrAudioConversion() override { folder.deleteRecursively(); }

    /** The host's reply to an export, as its plug-in sends it. */
    static juce::var exportReply (const juce::var& id, const juce::String& status, const juce::String& file, const juce::String& error = {})
    {
        // The object is reference counted and the var returned below takes it over, so nothing
        // here deletes it.
        auto* o = new juce::DynamicObject();
        o->setProperty ("stemId", id);
        o->setProperty ("status", status);
        o->setProperty ("file", file);
        // Without a text the property is left out altogether, which is the case where the stem's
        // reason has to fall back on a general sentence.
        if (error.isNotEmpty())
            o->setProperty ("error", error);
        return juce::var (o);
    }

    /** A ramp in every channel, so a copy can be checked sample by sample. */
    juce::File writeAudio (const juce::String& name, double rate, int channels, int bits, int frames)
    {
        const auto file = folder.getChildFile (name);
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        // The extension in the name decides the container, so "a.wav" and "b.aiff" need no further
        // argument.
        auto* format = formats.findFormatForFileExtension (file.getFileExtension());
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), rate, (unsigned) channels, bits, {}, 0));
        EXPECT_NE (writer, nullptr);
        // The writer owns the stream once it has been created and will delete it; without the
        // release it would be deleted twice.
        stream.release();
        juce::AudioBuffer<float> buffer (channels, frames);
        // The values run from -100/256 to 99/256 and repeat every 200 frames, with the sign turned
        // in the second channel. Multiples of 1/256 fit even 8 bits exactly, so a change of depth
        // does not alter them, and the turned sign tells the channels apart.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                buffer.setSample (c, i, (float) ((i % 200) - 100) / 256.0f * (c == 0 ? 1.0f : -1.0f));
        EXPECT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, frames));
        // The writer is destroyed on return, which completes and closes the file before the caller
        // opens it.
        return file;
    }

    // What a test compares about a file. The zeros stay when the file cannot be read as audio, so
    // such a file fails the comparisons instead of crashing the test.
    struct Read
    {
        double rate = 0;
        int channels = 0, bits = 0;
        juce::int64 frames = 0;
        float sample = 0.0f;
    };

    // Takes one frame from the last channel. Frame 150 of the ramp is (150 - 100) / 256 =
    // 0.1953125, and its negative in a stereo file, so a right channel lost or swapped would show.
    // The sample means something only in a file longer than the frame asked for.
    static Read read (const juce::File& file, int at = 150)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            return {};
        juce::AudioBuffer<float> one ((int) reader->numChannels, 1);
        reader->read (&one, 0, 1, at, true, true);
        return { reader->sampleRate, (int) reader->numChannels, (int) reader->bitsPerSample, reader->lengthInSamples, one.getSample (one.getNumChannels() - 1, 0) };
    }

    juce::File folder = ov::test::makeUniqueTempFolder ("otr-convert");
};
} // namespace

TEST_F (OtrAudioConversion, TheOtherContainerKeepsRateChannelsAndDepth)
{
    struct Case
    {
        const char* from;
        const char* format;
        const char* to;
        double rate;
        int channels, bits;
        int written; // the depth of the new file: AIFF is written at 24 bits at most
    };
    // The rows go both ways between the containers, in mono and stereo, and from 8 to 32 bits. The
    // 32-bit WAV is the one whose depth changes: it is read at 32 bits and written at 24.
    for (const auto& c : { Case { "a.wav", "Aiff", "a.aiff", 48000.0, 2, 24, 24 }, Case { "b.aiff", "Wav", "b.wav", 44100.0, 1, 16, 16 },
                           Case { "c.wav", "Aiff", "c.aiff", 44100.0, 2, 16, 16 }, Case { "d.wav", "Aiff", "d.aiff", 48000.0, 2, 32, 24 },
                           Case { "e.aiff", "Wav", "e.wav", 48000.0, 2, 8, 8 } })
    {
        const auto source = writeAudio (c.from, c.rate, c.channels, c.bits, 3000);
        // Read before the conversion, which deletes the source once the new file stands in its
        // place.
        const auto before = read (source);
        const auto result = OtrAudioConverter::convertExportedFile (source, c.format);
        EXPECT_EQ (result.outcome, OtrAudioConverter::Outcome::converted) << c.from;
        EXPECT_EQ (result.bitsRead, c.bits) << c.from;
        EXPECT_EQ (result.bitsWritten, c.written) << c.from;
        EXPECT_FALSE (source.exists()) << c.from;
        const auto after = read (folder.getChildFile (c.to));
        EXPECT_EQ (after.rate, c.rate) << c.to;
        EXPECT_EQ (after.channels, c.channels) << c.to;
        EXPECT_EQ (after.bits, c.written) << c.to;
        EXPECT_EQ (after.frames, 3000) << c.to;
        EXPECT_FLOAT_EQ (after.sample, before.sample) << c.to;
    }
    // Five sources were each replaced by one target, so five files remain. The first count leaves
    // hidden files out and the second includes them, so a temporary file would show up whether
    // hidden or not.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 5);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 5) << "no temporary file stays";
}

TEST_F (OtrAudioConversion, ALongerFileAtTheTargetLeavesNoStaleBytes)
{
    const auto target = folder.getChildFile ("s.aiff");
    // Far larger than the result: 1000 frames of 2 channels at 2 bytes are 4000 bytes plus
    // headers, below the 10000 checked. A target written over in place without being cut would
    // keep its 4,000,000 bytes.
    juce::MemoryBlock junk (4'000'000);
    junk.fillWith (0x5a);
    ASSERT_TRUE (target.replaceWithData (junk.getData(), junk.getSize()));
    const auto source = writeAudio ("s.wav", 44100.0, 2, 16, 1000);
    ASSERT_EQ (OtrAudioConverter::convertExportedFile (source, "Aiff").outcome, OtrAudioConverter::Outcome::converted);
    EXPECT_LT (target.getSize(), 10000);
    EXPECT_EQ (read (target).frames, 1000);
}

TEST_F (OtrAudioConversion, NothingIsConvertedUnlessTheOtherContainerIsWanted)
{
    const auto wav = writeAudio ("n.wav", 44100.0, 2, 16, 100);
    // Covers the container the file already has, the host's default, a format that is no container
    // change, and no format at all. None of them counts as a failure, and the source stays.
    for (auto format : { "Wav", "Default", "Mp3", "" })
        EXPECT_EQ (OtrAudioConverter::convertExportedFile (wav, format).outcome, OtrAudioConverter::Outcome::unchanged) << format;
    EXPECT_TRUE (wav.existsAsFile());
}

// A failed conversion must be without effect: the source keeps its content, and no half-written
// target is left beside it.
TEST_F (OtrAudioConversion, AFileThatIsNoAudioStaysAsItWas)
{
    const auto bad = folder.getChildFile ("bad.wav");
    ASSERT_TRUE (bad.replaceWithText ("not audio"));
    EXPECT_EQ (OtrAudioConverter::convertExportedFile (bad, "Aiff").outcome, OtrAudioConverter::Outcome::failed);
    EXPECT_EQ (bad.loadFileAsString(), "not audio");
    EXPECT_FALSE (folder.getChildFile ("bad.aiff").exists());
}

TEST_F (OtrAudioConversion, AStemIsExportedOnlyWhenItsFileIsThereAndConverted)
{
    // The folder gets a real WAV, a text file posing as a WAV, and a text file posing as an MP3.
    // The last one is good enough because an MP3 is accepted as written and not opened as audio.
    writeAudio ("Strings.wav", 44100.0, 2, 16, 100);
    ASSERT_TRUE (folder.getChildFile ("Noise.wav").replaceWithText ("not audio"));
    ASSERT_TRUE (folder.getChildFile ("Lead.mp3").replaceWithText ("compressed"));
    const auto outside = ov::test::makeUniqueTempFolder ("otr-outside");
    const auto outsideWav = outside.getChildFile ("Strings.wav");
    // A copy of a valid WAV, so that its place outside the folder is the one thing wrong with it.
    ASSERT_TRUE (folder.getChildFile ("Strings.wav").copyFileTo (outsideWav));
    const auto in = [this] (const char* name) { return folder.getChildFile (name).getFullPathName(); };
    // One reply of the host and what becomes of stem 7, the stem every row is checked against.
    struct Case
    {
        const char* what;
        juce::var answer;
        const char* format;
        juce::String reason; // empty: exported
    };
    // The order matters at the end: the last row converts Strings.wav and so removes it, and the
    // rows that need the WAV have to come before. The relative path is refused although a file of
    // that name is in the folder, and the id is accepted as the text "7" as well as the number.
    const Case cases[] {
        { "not an object", false, "Default", "Sibelius gave no answer for it" },
        { "another stem", exportReply (8, "Exported", in ("Strings.wav")), "Default", "Sibelius gave no answer for it" },
        { "the host failed", exportReply (7, "Failed", ""), "Default", "Sibelius did not export it" },
        { "the host said why", exportReply (7, "Failed", "", "no staff of the score belongs to it any more"), "Default",
          "no staff of the score belongs to it any more" },
        { "no such file", exportReply (7, "Exported", in ("Missing.wav")), "Default", "Sibelius wrote no file Missing.wav" },
        { "outside the folder", exportReply (7, "Exported", outsideWav.getFullPathName()), "Aiff", "Sibelius named a file outside the export folder" },
        { "a relative path", exportReply (7, "Exported", "Strings.wav"), "Default", "Sibelius named a file outside the export folder" },
        { "no audio to convert", exportReply (7, "Exported", in ("Noise.wav")), "Aiff", "Noise.wav could not be converted to AIFF" },
        { "an MP3 as written", exportReply (7, "Exported", in ("Lead.mp3")), "Mp3", {} },
        { "a WAV kept", exportReply ("7", "Exported", in ("Strings.wav")), "Wav", {} },
        { "a WAV converted", exportReply (7, "Exported", in ("Strings.wav")), "Aiff", {} },
    };
    for (const auto& c : cases)
    {
        const auto outcome = otr::finishStemExport (c.answer, 7, folder, c.format);
        // An empty reason in the row stands for success, so the expected status follows from it
        // and needs no column of its own.
        EXPECT_EQ (outcome.status, c.reason.isEmpty() ? otr::StemStatus::Exported : otr::StemStatus::Failed) << c.what;
        EXPECT_EQ (outcome.reason, c.reason) << c.what;
    }
    // The new file proves that the last row really converted the stem and did not just report it
    // as exported.
    EXPECT_TRUE (folder.getChildFile ("Strings.aiff").existsAsFile());
    EXPECT_TRUE (outsideWav.existsAsFile()) << "a file outside the folder is never touched";
    EXPECT_TRUE (folder.getChildFile ("Noise.wav").existsAsFile());

    // Whatever the host says, a folder gone (or none) is the reason given.
    const auto gone = folder.getChildFile ("gone");
    // The reply carries an error text of its own, yet the folder's reason must win over it. The
    // second text is spelled as a juce::String so that both pairs have the same type, which the
    // list needs.
    for (const auto& [where, reason] : { std::pair { gone, "the export folder " + gone.getFullPathName() + " is gone" },
                                         std::pair { juce::File(), juce::String ("no export folder is chosen") } })
    {
        const auto outcome = otr::finishStemExport (exportReply (7, "Failed", "", "Sibelius could not write it"), 7, where, "Default");
        EXPECT_EQ (outcome.status, otr::StemStatus::Failed) << reason;
        EXPECT_EQ (outcome.reason, reason);
    }
    // This folder is not inside the fixture's own, so the destructor would not remove it.
    outside.deleteRecursively();
}

// Names from the score and the host reach the stem's reason, which the panel's status shows: each
// text a line may not hold raw, in every name a reason can give.
TEST_F (OtrAudioConversion, EveryReasonShowsTheHostsAndTheFilesNamesOnOneLine)
{
    // Control characters, Unicode line breaks and a text of 300 letters: the first kinds would
    // break or spoil a line, the last would make it too long.
    const juce::String hostileTexts[] { "\n", "\a", juce::String::charToString (0x7f), juce::String::charToString (0x85),
                                        juce::String::charToString (0x2028), juce::String::repeatedString ("x", 300) };
    for (const auto& hostile : hostileTexts)
    {
        const auto name = "a" + hostile + "b";
        // A file's own name holds at most 255 bytes, with room for the writer's temporary one.
        const auto notAudio = folder.getChildFile (name.substring (0, 200) + ".wav");
        ASSERT_TRUE (notAudio.replaceWithText ("not audio"));
        // One outcome for each way a foreign name gets into a reason. The host's words and the
        // missing folder use the uncut name, as neither has to exist on disk.
        const std::pair<const char*, otr::StemExportOutcome> outcomes[] {
            { "the host's words", otr::finishStemExport (exportReply (7, "Failed", "", "could not write " + name), 7, folder, "Default") },
            { "a file not written", otr::finishStemExport (exportReply (7, "Exported", folder.getChildFile (name.substring (0, 200) + "1.wav").getFullPathName()),
                                                           7, folder, "Default") },
            { "a file not converted", otr::finishStemExport (exportReply (7, "Exported", notAudio.getFullPathName()), 7, folder, "Aiff") },
            { "a folder gone", otr::finishStemExport (exportReply (7, "Failed", ""), 7, folder.getChildFile (name), "Default") },
        };
        for (const auto& [what, outcome] : outcomes)
        {
            EXPECT_EQ (outcome.status, otr::StemStatus::Failed) << what;
            // An empty result means that no line break was found; on failure the reason is printed
            // as JSON, which makes the characters visible.
            EXPECT_EQ (ov::test::firstLineBreak (outcome.reason), juce::String()) << what << ": " << juce::JSON::toString (outcome.reason);
            EXPECT_LT (outcome.reason.length(), 1200) << what << ": a path is shown whole up to a bound, a name cut";
        }
        ASSERT_TRUE (notAudio.deleteFile());
    }
}

// A reason names the file the host wrote as it is in the export folder, so the user can find it.
TEST_F (OtrAudioConversion, AReasonNamesTheFileAsItIsInTheFolder)
{
    // Quotes, a backslash, accented letters, a space before the extension and about 120 characters
    // in all. The name has to come back unescaped and uncut, unlike the longer names of the test
    // above.
    const auto name = juce::String (juce::CharPointer_UTF8 ("Viola \"solo\" \\ d\xc3\xa9tach\xc3\xa9 ")) + juce::String::repeatedString ("long ", 20);
    const auto notAudio = folder.getChildFile (name + ".wav");
    ASSERT_TRUE (notAudio.replaceWithText ("not audio"));
    EXPECT_EQ (otr::finishStemExport (exportReply (7, "Exported", notAudio.getFullPathName()), 7, folder, "Aiff").reason,
               name + ".wav could not be converted to AIFF");
    // The same name with a 1 added was never written, so the reason for a missing file is held to
    // the same rule.
    EXPECT_EQ (otr::finishStemExport (exportReply (7, "Exported", folder.getChildFile (name + "1.wav").getFullPathName()), 7, folder, "Default").reason,
               "Sibelius wrote no file " + name + "1.wav");
}
