#include "products/lmv/state/XmlTreeFile.h"

#include "products/lmv/state/FileText.h"

namespace lmv
{
XmlTreeFile::XmlTreeFile (juce::File f, juce::Identifier type) : file (std::move (f)), rootType (std::move (type)) {}

bool XmlTreeFile::load (juce::ValueTree& tree) const
{
    if (! file.existsAsFile())
        return false;
    const auto xml = juce::parseXML (file);
    if (xml == nullptr || ! xml->hasTagName (rootType.toString()))
        return false;
    auto loaded = juce::ValueTree::fromXml (*xml);
    if (! loaded.isValid())
        return false;
    tree = loaded;
    return true;
}

bool XmlTreeFile::save (const juce::ValueTree& tree) const
{
    const auto xml = tree.createXml();
    if (xml == nullptr)
        return false;

    juce::XmlElement::TextFormat format;
    format.newLineChars = "\r\n";
    return filetext::replaceWhole (file, xml->toString (format));
}
} // namespace lmv
