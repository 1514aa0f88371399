#include "app/KitApp.h"

START_JUCE_APPLICATION (KitApp)
