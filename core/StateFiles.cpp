#include "core/StateFiles.h"

#include "platform/FileWriting.h"

#include <cstring>

namespace utils
{
bool loadTreeFromFile (juce::ValueTree& tree, const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
    const auto xml = juce::parseXML (file);
    if (xml == nullptr)
        return false;
    auto loaded = juce::ValueTree::fromXml (*xml);
    if (! loaded.isValid())
        return false;
    tree = loaded;
    return true;
}

bool saveTreeToFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly)
{
    if (! tree.isValid())
        return false;
    const auto text = tree.toXmlString(); // the default format ends lines with CR LF
    const auto* utf8 = text.toRawUTF8();
    return platform::replaceFileContent (file, utf8, std::strlen (utf8), ownerOnly);
}
} // namespace utils
