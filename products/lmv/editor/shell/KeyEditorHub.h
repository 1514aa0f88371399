#pragma once

#include "products/lmv/audio/lanes/AddAudioTrackDialog.h"
#include "products/lmv/curves/automation/AuToolbar.h"
#include "products/lmv/curves/velocity/VelTab.h"
#include "products/lmv/editor/shell/CloseButton.h"
#include "products/lmv/editor/shell/KeyEditor.h"
#include "products/lmv/editor/shell/MaximizeButton.h"
#include "products/lmv/editor/shell/UndoRedoButton.h"

namespace lmv
{
/** The key-editor window's own frame around the key editor: a title strip that drags the
    window, a resize border, undo and redo, maximise and close, the automation tab bar, the
    velocity tab, and the buttons that add an audio track, show the arrangement and open the
    preferences. It turns the tab bars' messages into lane commands. */
class KeyEditorHub final : public juce::Component,
                           public gfx::MessageListener<au::AuToolbarMsg>,
                           public gfx::MessageListener<KeyEditorHubMsg>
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
    /** Asks the product for its arrangement window. */
    void showArrangement();
    /** Reloads the product's tab list, rebuilds the tab bar from it and has the lanes follow. */
    void reloadAutomationTabs();
    /** Opens the dialog that names a new audio track, or brings the open one to the front. */
    void showAddAudioTrackDialog();
    /** A chosen tab becomes the active one and toggles its lanes. */
    void handleMessage (const au::AuToolbarMsg& message) override;
    /** The velocity tab: 0 shows the velocity lanes, 1 hides them, 2 and 3 report its state. */
    void handleMessage (const KeyEditorHubMsg& message) override;
    void resized() override;

    KeyEditor* getKeyEditor() { return keyEditor.get(); }
    CloseButton& getCloseButton() { return closeButton; }
    MaximizeButton& getMaximizeButton() { return maximizeButton; }
    juce::TextButton& getPreferencesButton() { return preferencesButton; }
    juce::TextButton& getAudioTrackButton() { return audioTrackButton; }
    juce::TextButton& getArrangementButton() { return arrangementButton; }
    UndoRedoButton& getUndoButton() { return undoButton; }
    UndoRedoButton& getRedoButton() { return redoButton; }
    MiniBar& getMiniBar() { return miniBar; }
    ResizableBorder& getResizableBorder() { return resizableBorder; }
    au::AuToolbar& getAuToolbar() { return auToolbar; }
    ve::VelTab& getVelTab() { return velTab; }
    AddAudioTrackDialog* getAddAudioTrackDialog() { return addAudioTrackDialog.get(); }

private:
    void sendEditorCommand (int command);

    CloseButton closeButton;
    MaximizeButton maximizeButton;
    juce::TextButton preferencesButton, audioTrackButton, arrangementButton;
    juce::TooltipWindow tooltips { this };
    ILumivar& lumivar;
    juce::ComponentBoundsConstrainer constrainer;
    ResizableBorder resizableBorder;
    MiniBar miniBar;
    ve::VelTab velTab;
    au::AuToolbar auToolbar;
    UndoButton undoButton;
    RedoButton redoButton;
    std::unique_ptr<AddAudioTrackDialog> addAudioTrackDialog;
    std::unique_ptr<KeyEditor> keyEditor;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyEditorHub)
};
} // namespace lmv
