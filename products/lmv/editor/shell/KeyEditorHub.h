#pragma once

#include "products/lmv/audio/lanes/AddAudioTrackDialog.h"
#include "products/lmv/editor/shell/CloseButton.h"
#include "products/lmv/editor/shell/KeyEditor.h"
#include "products/lmv/editor/shell/MaximizeButton.h"
#include "products/lmv/editor/shell/UndoRedoButton.h"

namespace lmv
{
/** The key-editor window's own frame around the key editor: a title strip that drags the
    window, a resize border, undo and redo, maximise and close, and the preferences button. */
class KeyEditorHub final : public juce::Component
{
public:
    static constexpr int miniBarHeight = 20, topBarHeight = 30, bottomBarHeight = 30, bottomTabWidth = 40;
    static constexpr int editorMargin = 30, windowButtonSize = 30, minimumSize = 200;

    /** The title strip: drags the window while it exists. */
    class MiniBar final : public juce::Component
    {
    public:
        explicit MiniBar (juce::Component& window);
        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;

    private:
        juce::Component::SafePointer<juce::Component> window;
        juce::ComponentDragger dragger;
    };

    /** Resizes the window from its edges; paints nothing. */
    class ResizableBorder final : public juce::ResizableBorderComponent
    {
    public:
        using juce::ResizableBorderComponent::ResizableBorderComponent;
        void paint (juce::Graphics&) override {}
    };

    KeyEditorHub (ILumivar& product, juce::DocumentWindow& window, KeyEditorContext context);
    ~KeyEditorHub() override;

    void openPreferences();
    /** Brings the open dialog to the front, or opens one centred on the hub; a name chosen there
        becomes a new audio track of the product. */
    void showAddAudioTrackDialog();
    AddAudioTrackDialog* getAddAudioTrackDialog() const { return addAudioTrackDialog.get(); }
    void resized() override;

    KeyEditor* getKeyEditor() { return keyEditor.get(); }
    CloseButton& getCloseButton() { return closeButton; }
    MaximizeButton& getMaximizeButton() { return maximizeButton; }
    juce::TextButton& getPreferencesButton() { return preferencesButton; }
    UndoRedoButton& getUndoButton() { return undoButton; }
    UndoRedoButton& getRedoButton() { return redoButton; }
    MiniBar& getMiniBar() { return miniBar; }
    ResizableBorder& getResizableBorder() { return resizableBorder; }

private:
    CloseButton closeButton;
    MaximizeButton maximizeButton;
    juce::TextButton preferencesButton;
    ILumivar& lumivar;
    juce::ComponentBoundsConstrainer constrainer;
    ResizableBorder resizableBorder;
    MiniBar miniBar;
    UndoButton undoButton;
    RedoButton redoButton;
    std::unique_ptr<KeyEditor> keyEditor;
    std::unique_ptr<AddAudioTrackDialog> addAudioTrackDialog;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyEditorHub)
};
} // namespace lmv
