#include "core/StateFiles.h"

#include "core/ShownText.h"
#include "core/UserNotices.h"
#include "core/XmlBounds.h"
#include "platform/FileReading.h"
#include "platform/FileWriting.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace utils
{
namespace
{
/** Each file kept aside is told of; a file that could not be moved is met again at every read. */
void tellUnreadable (const juce::File& file, const juce::File& copy, const juce::String& reason)
{
    const auto head = "A settings file could not be read as this tool's own:\n" + shownPath (file.getFullPathName()) + "\n\n"
                      + (reason.isEmpty() ? juce::String() : reason + "\n\n");
    if (copy == juce::File() && ! platform::isPlainFile (platform::followLinks (file).value_or (file)))
        tellUserOnce (head + "It is left as it stands. The tool starts from its default settings and saves nothing over it.");
    else if (copy == juce::File())
        tellUserOnce (head + "It could not be kept under another name either. The tool starts from its default "
                         "settings, and its next save replaces the file.");
    else
        tellUser (head + "It was kept as:\n" + shownPath (copy.getFullPathName()) + "\n\nThe tool starts from its default settings.");
}

/** The first property name an element of the tree holds twice (an attribute named twice, or once
    plainly and once in base64); saved, the tree keeps only one, so it would not read the same. */
std::optional<juce::Identifier> repeatedPropertyName (const juce::ValueTree& tree)
{
    std::set<juce::String> names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (! names.insert (tree.getPropertyName (i).toString()).second)
            return tree.getPropertyName (i);
    for (const auto& child : tree)
        if (auto repeated = repeatedPropertyName (child))
            return repeated;
    return std::nullopt;
}

/** The tree the file holds, or nothing; reason says why when the file lies beyond anything a
    tool saves (bounded before the parser sees it: it recurses once per level and slows with the
    square of an element's attributes) or is no plain file (a pipe or device would never end). */
std::optional<juce::ValueTree> readTree (const juce::File& file, juce::String& reason)
{
    const XmlBounds bounds;
    juce::MemoryBlock bytes;
    const auto read = platform::readRegularFile (file, bounds.maxBytes, bytes);
    if (read == platform::FileRead::notRegular)
        reason = "It is not a plain file.";
    else if (read == platform::FileRead::tooLarge)
        reason = bounds.tooLargeText();
    else if (read == platform::FileRead::read)
        reason = xmlBeyondBounds (std::string_view (static_cast<const char*> (bytes.getData()), bytes.getSize()), bounds);
    if (read != platform::FileRead::read || reason.isNotEmpty())
        return std::nullopt;
    juce::MemoryInputStream in (bytes, false);
    const auto text = in.readEntireStreamAsString();
    juce::XmlDocument document (text);
    const auto xml = document.getDocumentElement();
    // The parser quietly accepts a file cut off inside the root tag; damaged state must not
    // replace good state.
    if (xml == nullptr || document.getLastParseError().isNotEmpty() || ! text.trimEnd().endsWithChar ('>'))
        return std::nullopt;
    auto loaded = juce::ValueTree::fromXml (*xml);
    if (! loaded.isValid())
        return std::nullopt;
    // Bounded: the depth was checked before parsing.
    if (const auto repeated = repeatedPropertyName (loaded))
    {
        reason = "One of its elements names \"" + repeated->toString() + "\" more than once, which these files never do.";
        return std::nullopt;
    }
    return loaded;
}

platform::WriteOutcome writeXml (const juce::XmlElement& xml, const juce::File& file, bool ownerOnly)
{
    const auto text = xml.toString(); // the default format ends lines with CR LF
    const auto* utf8 = text.toRawUTF8();
    return platform::replaceFileContent (file, utf8, std::strlen (utf8), ownerOnly);
}


bool isOwnTree (const juce::ValueTree& loaded, const juce::ValueTree& tree, const juce::String& owner, const TreeNames& unmarked)
{
    if (tree.isValid() && ! loaded.hasType (tree.getType()))
        return false;
    if (loaded.hasProperty (ownerMark))
        return owner.isEmpty() || loaded[ownerMark].toString() == owner;
    return unmarked.admit (loaded);
}

void makeOwnerOnly (const juce::File& file)
{
    struct stat info {};
    const auto& path = file.getFullPathName();
    if (::stat (path.toRawUTF8(), &info) != 0 || ::chmod (path.toRawUTF8(), info.st_mode & 0700) != 0)
        juce::Logger::writeToLog ("Could not make " + file.getFullPathName() + " readable by its owner alone");
}
} // namespace

bool TreeNames::admit (const juce::ValueTree& root) const
{
    if (properties.empty() && childTypes.empty())
        return true;
    const auto listed = [] (const std::vector<juce::Identifier>& names, const juce::Identifier& name)
    {
        return std::find (names.begin(), names.end(), name) != names.end();
    };
    for (int i = 0; i < root.getNumProperties(); ++i)
        if (! listed (properties, root.getPropertyName (i)))
            return false;
    return std::all_of (root.begin(), root.end(), [&] (const juce::ValueTree& child) { return listed (childTypes, child.getType()); });
}

bool loadTreeFromFile (juce::ValueTree& tree, const juce::File& file)
{
    juce::String reason;
    const auto loaded = readTree (file, reason);
    if (! loaded)
        return false;
    tree = *loaded;
    return true;
}

bool saveTreeToFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly)
{
    return tree.isValid() && writeXml (*tree.createXml(), file, ownerOnly);
}

juce::File setUnreadableFileAside (const juce::File& file, bool ownerOnly)
{
    const auto held = platform::followLinks (file).value_or (file);
    // A pipe or a device is no copy of anything: it stays where it is, and so does the link.
    if (! platform::isPlainFile (held))
        return {};
    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    const auto target = held.getParentDirectory().getNonexistentChildFile (
        held.getFileNameWithoutExtension() + unreadableMark + stamp, held.getFileExtension(), false);
    // Behind a link the file is copied, so it stays for the next save through the link to write
    // over: a link to no file is written through only inside its own folder.
    if (held != file ? ! platform::copyFileContent (held, target, ownerOnly) : ! held.moveFileTo (target))
        return {};
    if (ownerOnly)
        makeOwnerOnly (target);
    return target;
}

bool loadStateFile (juce::ValueTree& tree, const juce::File& file, const juce::String& owner, const TreeNames& unmarked)
{
    // An empty file holds nothing to lose (older kits wrote one for a tree never filled).
    if (! file.existsAsFile() || file.getSize() == 0)
        return false;
    juce::String reason;
    if (auto loaded = readTree (file, reason); loaded && isOwnTree (*loaded, tree, owner, unmarked))
    {
        loaded->removeProperty (ownerMark, nullptr);
        tree = *loaded;
        return true;
    }
    // Kept aside, so the product's next save of its defaults loses nothing the file held. The
    // copy may hold a conversation or a token: only its owner may read it.
    tellUnreadable (file, setUnreadableFileAside (file, true), reason);
    return false;
}

bool saveStateFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly, const juce::String& owner)
{
    if (! tree.isValid())
        return false;
    const auto xml = tree.createXml();
    if (owner.isNotEmpty())
        xml->setAttribute (ownerMark, owner);
    const auto written = writeXml (*xml, file, ownerOnly);
    // A refusal for what stands at the path is told by the writer's own listener.
    if (written.status == platform::FileWrite::failed)
        tellUserOnce ("Your last changes could not be saved to:\n" + shownPath (file.getFullPathName()) + "\n\n" + written.reason()
                      + "\n\nCheck that its folder exists and can be written to.");
    return written;
}
} // namespace utils
