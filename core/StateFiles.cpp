#include "core/StateFiles.h"

#include "platform/FileWriting.h"
#include "ui/Dialogs.h"

#include <juce_events/juce_events.h>

#include <cstring>
#include <mutex>
#include <set>

namespace utils
{
namespace
{
/** Logs the text and shows it in the kit's message box. The box comes after the call that found
    the trouble returns: that call may be a product's construction. */
void tell (const juce::String& text)
{
    juce::Logger::writeToLog (text);
    juce::MessageManager::callAsync ([text] { gfx::showMessage (text); });
}

/** As tell, once a session for the same text: for trouble that each later read or save of the
    same file meets again. */
void tellOnce (const juce::String& text)
{
    static std::mutex lock;
    static std::set<juce::String> told;
    {
        const std::scoped_lock held (lock);
        if (! told.insert (text).second)
            return;
    }
    tell (text);
}

/** Each file kept aside is told of; a file that could not be moved is met again at every read. */
void tellUnreadable (const juce::File& file, const juce::File& copy)
{
    const auto head = "A settings file could not be read:\n" + file.getFullPathName() + "\n\n";
    if (copy == juce::File())
        tellOnce (head + "It could not be kept under another name either. The tool starts from its default "
                         "settings, and its next save replaces the file.");
    else
        tell (head + "It was kept as:\n" + copy.getFullPathName() + "\n\nThe tool starts from its default settings.");
}
} // namespace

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

juce::File setUnreadableFileAside (const juce::File& file)
{
    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    const auto target = file.getParentDirectory().getNonexistentChildFile (
        file.getFileNameWithoutExtension() + unreadableMark + stamp, file.getFileExtension(), false);
    return file.moveFileTo (target) ? target : juce::File();
}

bool loadStateFile (juce::ValueTree& tree, const juce::File& file)
{
    // An empty file holds nothing to lose (older kits wrote one for a tree never filled).
    if (! file.existsAsFile() || file.getSize() == 0)
        return false;
    juce::ValueTree loaded;
    if (loadTreeFromFile (loaded, file) && (! tree.isValid() || loaded.hasType (tree.getType())))
    {
        tree = loaded;
        return true;
    }
    // Kept aside, so the product's next save of its defaults loses nothing the file held.
    tellUnreadable (file, setUnreadableFileAside (file));
    return false;
}

bool saveStateFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly)
{
    if (! tree.isValid())
        return false;
    if (saveTreeToFile (tree, file, ownerOnly))
        return true;
    tellOnce ("The tool's settings could not be saved to:\n" + file.getFullPathName()
              + "\n\nCheck that its folder exists and can be written to.");
    return false;
}
} // namespace utils
