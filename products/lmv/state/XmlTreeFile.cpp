/*
 * Loads and saves a ValueTree through the shared state file helpers.
 */
#include "products/lmv/state/XmlTreeFile.h"

#include "core/StateFiles.h"

namespace lmv
{
XmlTreeFile::XmlTreeFile (juce::File f, juce::Identifier type) : file (std::move (f)), rootType (std::move (type)) {}

bool XmlTreeFile::load (juce::ValueTree& tree) const
{
    // Loading goes into a separate tree, and only success re-points the caller's handle, so a
    // failure cannot leave it half filled.
    juce::ValueTree loaded (rootType);
    if (! utils::loadStateFile (loaded, file))
        return false;
    tree = loaded;
    return true;
}

bool XmlTreeFile::save (const juce::ValueTree& tree) const
{
    return utils::saveTreeToFile (tree, file);
}
} // namespace lmv
