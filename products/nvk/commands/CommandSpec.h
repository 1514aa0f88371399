#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace nvk
{
class AcceptedCommands;
struct ParamSpec;

/** What the elements of an array parameter hold. */
struct ItemSpec
{
    juce::String itemType;
    juce::StringArray itemEnum;
    std::vector<ParamSpec> itemProperties;
};

/** One parameter of a command or read tool. */
struct ParamSpec
{
    juce::String name;
    juce::String type;
    juce::String description;
    bool nullable = false;
    juce::StringArray enumValues;
    ItemSpec items;
};

/** Checks and normalises one command as the model sent it, seeing the commands of its batch
    accepted before it; a non-empty error rejects it. */
using CommandValidator = std::function<void (const juce::var& args, const juce::var& context,
                                             const AcceptedCommands& accepted,
                                             juce::DynamicObject& out, juce::String& error)>;
/** One line for the user about a normalised command. */
using CommandDescriber = std::function<juce::String (const juce::var& command, const juce::var& context)>;

/** One score command the model may use. */
struct CommandSpec
{
    juce::String name;
    juce::String description;
    juce::String guide;
    std::vector<ParamSpec> params;
    bool usesBars = true;
    bool alwaysConfirm = false;
    bool changesScore = true;
    bool local = false;
    CommandValidator validate;
    CommandDescriber describe;
};

/** One read tool. */
struct ReadToolSpec
{
    juce::String name;
    juce::String description;
    std::vector<ParamSpec> params;
    bool usesBars = false;
    bool local = false;
};

ParamSpec intParam (const juce::String& name, const juce::String& description, bool nullable);
/** An integer list such as a list of staff numbers; never nullable. */
ParamSpec intListParam (const juce::String& name, const juce::String& description);
ParamSpec numberParam (const juce::String& name, const juce::String& description);
/** A position in quarter notes from the start of a bar; null stands for the start. */
ParamSpec positionParam (const juce::String& name, const juce::String& description);
ParamSpec stringParam (const juce::String& name, const juce::String& description);
/** A list of objects, each with the given properties; never nullable. */
ParamSpec objectListParam (const juce::String& name, const juce::String& description, std::vector<ParamSpec> properties);
/** A list of texts, limited to the given values when there are any; never nullable. */
ParamSpec textListParam (const juce::String& name, const juce::String& description, const juce::StringArray& values);
ParamSpec boolParam (const juce::String& name, const juce::String& description);
/** A guide for the system prompt: the first line as it stands, every later one indented by two blanks. */
juce::String guideText (const juce::StringArray& lines);
/** A command's record with its name, description, guide lines and parameters; checks and texts are added after. */
CommandSpec makeCommandSpec (const juce::String& name, const juce::String& description, const juce::StringArray& guide,
                             std::vector<ParamSpec> params);
/** A command's check for commands that do not look at the batch accepted before them. */
CommandValidator withoutBatch (void (*check) (const juce::var& args, const juce::var& context, juce::DynamicObject& out,
                                              juce::String& error));
/** A text parameter limited to the listed values. */
ParamSpec enumParam (const juce::String& name, const juce::StringArray& values, const juce::String& description);
} // namespace nvk
