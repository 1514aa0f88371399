#pragma once

#include "products/lmv/model/HitPoint.h"
#include "ui/ClickOutsideWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace lmv
{
class ILumivar;

/** The small window in which a hit point is renamed or deleted. Its buttons may close it, so it
    is never deleted directly: dismiss hides it at once and deletes it after the current event. */
class HitPointForm : public juce::Component
{
public:
    static constexpr int formWidth = 200, formHeight = 100;

    HitPointForm (std::optional<HitPoint> hitPoint, ILumivar& lumivar);
    ~HitPointForm() override;

    /** Hides the form, forgets its callbacks and deletes it once the message loop runs again. */
    static void dismiss (std::unique_ptr<HitPointForm> form);

    /** Renames the hit point at once to the editor's text and sends the new label. */
    void save();
    /** Sends the delete; the label goes when the reply arrives. */
    void del();

    /** Starts reporting presses outside the form through onOutsideClick. */
    void watchOutsideClicks();

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void()> onOutsideClick, onClose;

    juce::TextEditor& getEditor() { return editor; }
    juce::Button& getSaveButton() { return saveButton; }
    juce::Button& getCancelButton() { return cancelButton; }
    juce::Button& getDeleteButton() { return deleteButton; }

private:
    std::optional<HitPoint> hitPoint;
    ILumivar& lumivar;
    juce::TextEditor editor;
    juce::TextButton saveButton { "Save" }, cancelButton { "Cancel" }, deleteButton { "Delete" };
    ClickOutsideWatcher outside;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HitPointForm)
};
} // namespace lmv
