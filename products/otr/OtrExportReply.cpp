#include "products/otr/OtrExportReply.h"

#include "products/otr/OtrAudioConverter.h"

namespace otr
{
StemStatus finishStemExport (const juce::var& reply, int stemId, const juce::File& exportFolder, const juce::String& audioFormat)
{
    if (! reply.isObject() || (int) reply["stemId"] != stemId || reply["status"].toString() != "Exported")
        return StemStatus::Failed;
    // The host names the file; only one in the export folder is taken (and maybe converted and deleted).
    const auto path = reply["file"].toString();
    if (! juce::File::isAbsolutePath (path) || exportFolder == juce::File())
        return StemStatus::Failed;
    const juce::File file (path);
    if (file.getParentDirectory() != exportFolder || ! file.existsAsFile())
        return StemStatus::Failed;
    return OtrAudioConverter::convertExportedFile (file, audioFormat) == OtrAudioConverter::Outcome::failed ? StemStatus::Failed
                                                                                                          : StemStatus::Exported;
}
} // namespace otr
