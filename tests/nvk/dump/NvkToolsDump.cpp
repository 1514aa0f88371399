// Writes the assistant's tools array, system prompt and prompt version into a folder for review.
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/SystemPrompt.h"
#include "products/nvk/commands/ToolSchemas.h"

#include <iostream>

// Takes a folder as its one argument, creates it if needed, writes four files into it and prints
// its full path on stdout. Exit code 2 means wrong usage, 1 a folder or file that could not be
// written, and 0 success.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: nvk_tools_dump <output folder>\n";
        return 2;
    }
    juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }
    auto tools = nvk::getToolDefinitions();
    // The && chain stops at the first write that fails: later files are not attempted, while those
    // already written stay in the folder.
    auto ok = folder.getChildFile ("tools.json").replaceWithText (nvk::toJsonLine (tools) + "\n")
              && folder.getChildFile ("tools-readable.json").replaceWithText (juce::JSON::toString (tools) + "\n")
              && folder.getChildFile ("system-prompt.txt").replaceWithText (nvk::getSystemPrompt())
              && folder.getChildFile ("prompt-version.txt").replaceWithText (nvk::getPromptVersion() + "\n");
    if (! ok)
    {
        std::cerr << "cannot write into " << folder.getFullPathName() << "\n";
        return 1;
    }
    std::cout << folder.getFullPathName() << "\n";
    return 0;
}
