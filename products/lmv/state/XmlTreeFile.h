#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** A state tree kept as an XML file: written whole (temporary file, then rename) with CRLF line
    ends, read only when the file parses and holds the expected root element. */
class XmlTreeFile
{
public:
    XmlTreeFile (juce::File file, juce::Identifier rootType);

    const juce::File& getFile() const { return file; }
    bool exists() const { return file.existsAsFile(); }

    /** Re-points the tree to the file's content. A missing, unreadable or damaged file, or one
        with another root element, leaves the tree as it was and returns false; a file that is
        there but cannot be read is set aside and the user told (utils::loadStateFile). */
    bool load (juce::ValueTree& tree) const;

    /** Replaces the file with the tree's XML; false (file untouched) for an invalid tree or a failed write. */
    bool save (const juce::ValueTree& tree) const;

private:
    juce::File file;
    juce::Identifier rootType;
};
} // namespace lmv
