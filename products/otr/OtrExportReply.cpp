/*
 * Judges the host's reply for one stem and turns it into a status with a reason or a note. The
 * checks go from the folder to the reply to the file on disk, and the first to fail gives the
 * reason. Only a file that passes them all reaches the converter, which may delete it.
 */
#include "products/otr/OtrExportReply.h"

#include "core/ShownText.h"
#include "products/otr/OtrAudioConverter.h"

namespace otr
{
namespace
{
StemExportOutcome failed (const juce::String& reason)
{
    return { StemStatus::Failed, reason };
}

juce::String hostFailure (const juce::var& reply)
{
    // A reply without "error" gives an empty string here, and the fixed sentence takes its place.
    const auto error = reply["error"].toString();
    return error.isNotEmpty() ? utils::shownLine (error) : "Sibelius did not export it";
}
} // namespace

StemExportOutcome finishStemExport (const juce::var& reply, int stemId, const juce::File& exportFolder, const juce::String& audioFormat)
{
    if (exportFolder == juce::File())
        return failed ("no export folder is chosen");
    // Whatever the host answered, a folder that has gone is what the user must know of.
    if (! exportFolder.isDirectory())
        return failed ("the export folder " + utils::shownPath (exportFolder.getFullPathName()) + " is gone");
    // The id ties the answer to the stem that was sent, so an answer naming another stem counts as
    // none.
    if (! reply.isObject() || (int) reply["stemId"] != stemId)
        return failed ("Sibelius gave no answer for it");
    if (reply["status"].toString() != "Exported")
        return failed (hostFailure (reply));
    // The host names the file; only one in the export folder is taken (and maybe converted and deleted).
    const auto path = reply["file"].toString();
    // The path is tested first because juce::File expects an absolute one. The parent must be the
    // folder itself: "/Out/sub/Hn.wav" is turned down when the folder is "/Out".
    if (! juce::File::isAbsolutePath (path) || juce::File (path).getParentDirectory() != exportFolder)
        return failed ("Sibelius named a file outside the export folder");
    const juce::File file (path);
    if (! file.existsAsFile())
        return failed ("Sibelius wrote no file " + utils::shownPath (file.getFileName()));
    const auto conversion = OtrAudioConverter::convertExportedFile (file, audioFormat);
    if (conversion.outcome == OtrAudioConverter::Outcome::failed)
        return failed (utils::shownPath (file.getFileName()) + " could not be converted to " + audioFormat.toUpperCase());
    // A 32-bit WAV written as 24-bit AIFF still counts as exported and only gains the note; equal
    // depths fall through to the plain result.
    if (conversion.outcome == OtrAudioConverter::Outcome::converted && conversion.bitsWritten != conversion.bitsRead)
        return { StemStatus::Exported, {},
                 utils::shownPath (file.getFileNameWithoutExtension()) + " was written as " + juce::String (conversion.bitsWritten) + "-bit "
                     + audioFormat.toUpperCase() + ", not " + juce::String (conversion.bitsRead) + "-bit: " + audioFormat.toUpperCase()
                     + " files are written at " + conversion.depthsWritable + " bits." };
    return { StemStatus::Exported, {} };
}

bool isRefusal (const juce::var& reply)
{
    // Callers have to ask this separately, because finishStemExport reports such a reply as an
    // ordinary failure.
    return reply.isObject() && reply["status"].toString() == "Refused";
}
} // namespace otr
