#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The application-state holder: the "APP_STATE" tree and the file it is saved in.
    Copies share the same tree, so the kit core and the host link see one state. */
struct AppState
{
    juce::ValueTree tree { "APP_STATE" };
    juce::String fileName { "AppState.xml" };
};
