/*
 * Builds timestamps from a time's local calendar fields; the file-name form is derived from the
 * ISO text, so the two stay in step.
 */
#include "products/kyr/TimeText.h"

namespace kyr
{
juce::String isoTimeText (juce::Time time)
{
    auto text = juce::String::formatted ("%04d-%02d-%02dT%02d:%02d:%02d.%03d", time.getYear(), time.getMonth() + 1,
                                         time.getDayOfMonth(), time.getHours(), time.getMinutes(), time.getSeconds(),
                                         time.getMilliseconds());
    const auto offset = time.getUTCOffsetSeconds();
    if (offset == 0)
        return text + "Z";
    const auto minutes = std::abs (offset) / 60;
    // The sign is printed apart because minutes is absolute: -12600 s gives 210 minutes, hence
    // "-03:30".
    return text + juce::String::formatted ("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

juce::String fileTimeStamp (juce::Time time)
{
    return isoTimeText (time).replaceCharacters (":.", "--");
}
} // namespace kyr
