/*
 * Moves new text over a file only after every step of writing it has succeeded.
 */
#include "products/lmv/state/FileText.h"

namespace lmv::filetext
{
bool replaceWhole (const juce::File& file, const juce::String& text)
{
    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temp (file);
    {
        // The inner scope closes the stream before the rename, which an open handle can block on
        // Windows.
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen() || ! out.writeText (text, false, false, nullptr))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace lmv::filetext
