#pragma once

#include <juce_core/juce_core.h>

/** Messages for the user that outlive a kit which ends before it could show them: the saves of
    products destroyed while the kit stops run after its message loop has ended. Each message is
    kept in a file of the kit's log folder until its box is shown (on a full disk, in room set
    aside at the start), and the next start shows what an earlier run kept. */
namespace utils
{
/** Logs the text, keeps it, and shows it in the kit's message box once the current call has
    returned (it may be a product's construction). */
void tellUser (const juce::String& text);

/** As tellUser, once a session for the same text: for trouble that each later read or save of
    the same file meets again. */
void tellUserOnce (const juce::String& text);

/** Tells the user, once a session for each file, of every write refused for what stands at its
    path (a pipe, a device, a link out of its folder): whichever part of the kit wrote. */
void tellOfRefusedWrites();
/** Ends tellOfRefusedWrites: the kit that showed them has ended. */
void stopTellingOfRefusedWrites();

/** Shows, one box after another, the messages that earlier runs kept but never showed, and
    forgets them (an empty one is forgotten unshown); this run's own are left to their boxes. Then
    sets room aside in the folder, so that a run ending on a full disk still keeps its messages. */
void showNoticesOfEarlierRuns();

/** <kit log folder>/notices; not created. */
juce::File getNoticesFolder();
} // namespace utils
