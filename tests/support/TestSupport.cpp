#include "TestSupport.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <stdexcept>

namespace ov::test
{
juce::String readFirstLine (juce::ChildProcess& child)
{
    juce::String line;
    char c = 0;
    while (child.readProcessOutput (&c, 1) == 1 && c != '\n')
        line += juce::String::charToString (static_cast<juce::juce_wchar> (static_cast<unsigned char> (c)));
    return line;
}

bool runUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

void pumpFor (int ms)
{
    runUntil ([] { return false; }, ms);
}

static juce::String getEnv (const char* name)
{
    const char* v = std::getenv (name);
    return v != nullptr ? juce::String (v) : juce::String();
}

static void setEnv (const char* name, const juce::String& value)
{
    if (value.isEmpty())
        ::unsetenv (name);
    else
        ::setenv (name, value.toRawUTF8(), 1);
}

juce::File makeUniqueTempFolder (const juce::String& prefix)
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");
    return juce::File (juce::String (pattern));
}

ScopedTempHome::ScopedTempHome()
    : home (makeUniqueTempFolder ("ov-home")),
      oldHome (getEnv ("HOME")),
      oldDataHome (getEnv ("XDG_DATA_HOME")),
      oldConfigHome (getEnv ("XDG_CONFIG_HOME"))
{
    setEnv ("HOME", home.getFullPathName());
    ::unsetenv ("XDG_DATA_HOME");
    ::unsetenv ("XDG_CONFIG_HOME");
}

ScopedTempHome::~ScopedTempHome()
{
    setEnv ("HOME", oldHome);
    setEnv ("XDG_DATA_HOME", oldDataHome);
    setEnv ("XDG_CONFIG_HOME", oldConfigHome);
    home.deleteRecursively();
}

juce::File snapshotFolder()
{
    auto dir = juce::File (OV_TEST_BINARY_DIR).getChildFile ("snapshots");
    dir.createDirectory();
    return dir;
}

juce::File writeSnapshot (const juce::Image& image, const juce::String& name)
{
    auto file = snapshotFolder().getChildFile (name.endsWithIgnoreCase (".png") ? name : name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

bool hasDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}
} // namespace ov::test
