#include "core/StateFiles.h"

#include "platform/FileWriting.h"

#include <cstring>

namespace utils
{
bool loadTreeFromFile (juce::ValueTree& tree, const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
    const auto text = file.loadFileAsString();
    juce::XmlDocument document (text);
    const auto xml = document.getDocumentElement();
    // The parser quietly accepts a file cut off inside the root tag; damaged state must not
    // replace good state.
    if (xml == nullptr || document.getLastParseError().isNotEmpty() || ! text.trimEnd().endsWithChar ('>'))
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
