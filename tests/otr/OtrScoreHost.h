#pragma once

#include "JsonShape.h"
#include "ProductHost.h"

#include "hostsim/members/ScoreObject.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/StaffStructure.h"
#include "products/otr/Ostrel.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <stdexcept>

namespace ov::test
{
/** The stem-export product and its host plug-in in the strict stand-in, over a two-bar score of
    three string staves saved in a real folder of the temporary home (the export folder). */
class OtrScoreHost : public ProductHost
{
protected:
    explicit OtrScoreHost (hostsim::HostConfig config = productHostConfig ("OTR")) : ProductHost ("OTR", std::move (config))
    {
        EXPECT_TRUE (scoreFolder().createDirectory());
        openScoreJson (scoreJson ("Strings.sib", { { "Violin I", "Vln. I" }, { "Violin II", "Vln. II" }, { "Viola", "Vla." } }));
    }

    juce::File scoreFolder() const { return home.path().getChildFile ("scores"); }

    /** A two-bar score of the staves (full and short name) as the stand-in reads it, named as a file
        of the score folder, with staves 1 and 2 selected. */
    juce::String scoreJson (const juce::String& fileName, std::initializer_list<std::pair<const char*, const char*>> staves) const
    {
        juce::StringArray entries;
        for (const auto& [fullName, shortName] : staves)
            entries.add (R"({"fullName": ")" + juce::String (fullName) + R"(", "shortName": ")" + shortName + R"(", "instrument": )"
                         + juce::String (entries.size() + 1) + R"(, "clef": "clef.treble", "objects": []})");
        return R"({"format": "hostsim-score", "version": 1, "fileName": ")" + scoreFolder().getChildFile (fileName).getFullPathName()
               + R"(", "bars": [1024, 1024], "staves": [)" + entries.joinIntoString (", ")
               + R"(], "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1}})";
    }

    otr::Ostrel& ostrel() { return productAs<otr::Ostrel>(); }

    hostsim::SimScore& score()
    {
        return dynamic_cast<hostsim::ScoreObject&> (*host.activeScoreObject()).score();
    }

    /** An open score, in front or not, by its file. */
    hostsim::SimScore& openScore (const juce::File& file)
    {
        for (const auto& object : host.openScoreObjects())
            if (auto& s = dynamic_cast<hostsim::ScoreObject&> (*object).score(); s.fileName == file.getFullPathName())
                return s;
        throw std::runtime_error ("no open score " + file.getFullPathName().toStdString());
    }

    /** A passage over both bars of the staves (an empty list selects nothing). */
    void selectStaves (std::set<int> staves)
    {
        hostsim::SimSelection selection;
        selection.passage = ! staves.empty();
        selection.staves = std::move (staves);
        selection.lastBar = 2;
        score().selection = selection;
    }

    void deleteStaff (int number)
    {
        ASSERT_TRUE (hostsim::StaffStructure::removeStaves (score(), { score().staffByNumber (number)->id }));
    }

    /** Runs a routine of the host plug-in and expects it to return. */
    juce::var call (const juce::String& method, const juce::String& argumentJson)
    {
        const auto r = host.callMethod ("OV_Ostrel", method, juce::Array<juce::var> { juce::JSON::parse (argumentJson) });
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value;
    }

    /** The texts in bar 1 of a staff as the score keeps them, codes and all. */
    juce::StringArray firstBarTexts (int staff) const
    {
        juce::StringArray texts;
        for (const auto& o : objectsOf (staff, 1, "Text"))
            texts.add (o["text"].toString());
        return texts;
    }

    /** The same of an open score, in front or not. */
    juce::StringArray firstBarTexts (const juce::File& file, int staff)
    {
        juce::StringArray texts;
        const auto dump = hostsim::ScoreFile::write (openScore (file));
        for (const auto& o : ov::test::elementsOf (ov::test::elementAt (dump["staves"], staff - 1)["objects"]))
            if ((int) o["bar"] == 1 && o["type"].toString() == "Text")
                texts.add (o["text"].toString());
        return texts;
    }

    /** An open score as the stand-in saves it, selection included: to see that nothing changed it. */
    juce::String savedForm (const juce::File& file)
    {
        auto& s = openScore (file);
        return juce::JSON::toString (hostsim::ScoreFile::write (s)) + juce::JSON::toString (hostsim::ScoreFile::writeSelection (s));
    }

    /** The strength of a tone in the first channel of an audio file (Goertzel, over its first second). */
    static double toneLevel (const juce::File& file, double hz)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            return -1.0;
        const int frames = (int) std::min<juce::int64> (reader->lengthInSamples, (juce::int64) reader->sampleRate);
        juce::AudioBuffer<float> buffer ((int) reader->numChannels, frames);
        reader->read (&buffer, 0, frames, 0, true, true);
        const double coefficient = 2.0 * std::cos (juce::MathConstants<double>::twoPi * hz / reader->sampleRate);
        double s1 = 0.0, s2 = 0.0;
        for (int i = 0; i < frames; ++i)
        {
            const double s0 = buffer.getSample (0, i) + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return std::sqrt (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / frames;
    }

    /** Which of the three staves' tones (staff n at 100 x (n + 1) Hz) sound in the file. */
    static std::set<int> stavesHeardIn (const juce::File& file)
    {
        std::set<int> heard;
        for (int staff = 1; staff <= 3; ++staff)
            if (toneLevel (file, 100.0 * (staff + 1)) > 0.01)
                heard.insert (staff);
        return heard;
    }
};
} // namespace ov::test
