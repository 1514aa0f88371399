/*
 * Registers two score export methods that turn the selection's time span and its sounding staves
 * into a file. Both resolve the target path, the format ids and the length first, and return false
 * before any write call if one is unusable. Only then is the output handed to FileReplacer, whose
 * result becomes the script's return value. SaveAsAudio streams generated samples, while
 * SaveAsCompressedAudio writes a short text describing the request.
 */
#include "hostsim/members/AudioExportMembers.h"

#include "hostsim/files/AudioExport.h"
#include "hostsim/files/FileReplacer.h"
#include "hostsim/files/HostPath.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/SelectionQuery.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
using namespace calls;

namespace
{
// Staff numbers in the order given, separated by single spaces: 1, 2 and 5 give "1 2 5", and an
// empty list gives an empty string.
juce::String audioExportStaffList (const std::vector<int>& numbers)
{
    juce::StringArray texts;
    for (auto n : numbers)
        texts.add (juce::String (n));
    return texts.joinIntoString (" ");
}

Value audioExportSave (HostCall& c)
{
    auto& s = scoreOf (c);
    // The container follows the configured host's OS text, not the machine running the code and
    // not the extension of the file name.
    const auto container = c.host.config().osVersionText.startsWith ("Mac") ? AudioExport::Container::aiff
                                                                             : AudioExport::Container::wav;
    auto target = HostPath::writableTarget (c.arg (0).toText());
    auto format = AudioExport::formatFor (c.arg (3).toText(), c.arg (4).toText(), container);
    const auto seconds = AudioExport::spanSeconds (s);
    // A span of exactly maxSeconds still passes; only a longer one is refused.
    if (! target || ! format || seconds > AudioExport::maxSeconds)
        return Value (false);
    const auto staves = SelectionQuery::soundingStaffNumbers (s);
    // The callback captures locals by reference, so it has to run before this function returns.
    return Value (FileReplacer::write (*target, [&] (juce::OutputStream& out) { return AudioExport::write (out, staves, seconds, *format); }));
}

// Matching is exact and case-sensitive: "128kbps" loses its last four characters and "128" is
// found, while "128", "100kbps" and "default" are refused.
bool audioExportIsBitRate (const juce::String& id)
{
    static const juce::StringArray rates { "320", "256", "224", "192", "160", "128", "112", "96", "80" };
    return id == "Default" || (id.endsWith ("kbps") && rates.contains (id.dropLastCharacters (4)));
}

Value audioExportSaveCompressed (HostCall& c)
{
    auto& s = scoreOf (c);
    auto target = HostPath::writableTarget (c.arg (0).toText());
    const auto bitRate = c.arg (3).toText();
    // The bit depth is fixed at "Default" because the script passes a bit rate in that place; of
    // the resulting format only the sample rate reaches the text.
    auto format = AudioExport::formatFor ("Default", c.arg (4).toText(), AudioExport::Container::wav);
    const auto seconds = AudioExport::spanSeconds (s);
    if (! target || ! format || ! audioExportIsBitRate (bitRate) || seconds > AudioExport::maxSeconds)
        return Value (false);
    const auto text = juce::String ("hostsim compressed-audio placeholder (not audio)\n") + "bitRate: " + bitRate
                    + "\nsampleRate: " + juce::String (format->sampleRate) + "\nstaves: "
                    + audioExportStaffList (SelectionQuery::soundingStaffNumbers (s)) + "\nseconds: " + juce::String (seconds, 3) + "\n";
    return Value (FileReplacer::writeText (*target, text));
}
} // namespace

void AudioExportMembers::registerIn (HostMemberTable& t)
{
    t.addMethod ("Score", "SaveAsAudio", U, audioExportSave,
                 "(file, flag, flag, bitDepthId, sampleRateId): a stereo PCM WAV (AIFF on a Mac host) as long as the "
                 "selection's span through the tempo map, one quiet tone per sounding staff (staff n at 100 x (n + 1) Hz); "
                 "ids \"16bit\" \"24bit\" \"32bit\", \"44.1khz\" \"48khz\", \"Default\" = 16 bit, 44.1 kHz; false for an "
                 "unknown id, a path it cannot write or more than ten minutes").takes (5);
    t.addMethod ("Score", "SaveAsCompressedAudio", U, audioExportSaveCompressed,
                 "(file, flag, flag, bitRateId, sampleRateId): a text placeholder naming the options, staves and length, "
                 "not decodable audio; bit rates \"Default\" or 80-320 followed by \"kbps\"").takes (5);
}
} // namespace hostsim
