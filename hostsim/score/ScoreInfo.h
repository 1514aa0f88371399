#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace hostsim
{
/** The score's information fields besides title and other information, and the name of the part
    when the score is a part. */
struct ScoreInfo
{
    juce::String subtitle, composer, arranger, dedication, lyricist, partName, copyright, artist, publisher, opusNumber,
        yearOfComposition, composerDates;

    bool operator== (const ScoreInfo&) const = default;

    /** One field: its key in the score file's "info" and its Score member. */
    struct Field
    {
        const char* key;
        const char* member;
        juce::String ScoreInfo::*text;
    };
    /** Every field, so the file and the members cannot miss one. */
    static const std::array<Field, 12>& fields()
    {
        static const std::array<Field, 12> all { { { "subtitle", "Subtitle", &ScoreInfo::subtitle },
                                                   { "composer", "Composer", &ScoreInfo::composer },
                                                   { "arranger", "Arranger", &ScoreInfo::arranger },
                                                   { "dedication", "Dedication", &ScoreInfo::dedication },
                                                   { "lyricist", "Lyricist", &ScoreInfo::lyricist },
                                                   { "partName", "PartName", &ScoreInfo::partName },
                                                   { "copyright", "Copyright", &ScoreInfo::copyright },
                                                   { "artist", "Artist", &ScoreInfo::artist },
                                                   { "publisher", "Publisher", &ScoreInfo::publisher },
                                                   { "opusNumber", "OpusNumber", &ScoreInfo::opusNumber },
                                                   { "yearOfComposition", "YearOfComposition", &ScoreInfo::yearOfComposition },
                                                   { "composerDates", "ComposerDates", &ScoreInfo::composerDates } } };
        return all;
    }
};
} // namespace hostsim
