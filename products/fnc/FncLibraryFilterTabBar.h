#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fnc
{
/** The column of letter tabs left of the library list: "All", C, D, E, F, G, A, B. A click sets
    the library's "filterLetter"; a tab is dark when no entry starts with its letter. */
class FncLibraryFilterTabBar final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit FncLibraryFilterTabBar (juce::ValueTree libraryTree);
    ~FncLibraryFilterTabBar() override;

    class Tab final : public juce::Component
    {
    public:
        explicit Tab (juce::String letterToShow) : letter (std::move (letterToShow)) {}

        const juce::String letter;
        bool selected = false, hasEntries = false;
        std::function<void()> onClick;

        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override { repaint(); }
        void mouseExit (const juce::MouseEvent&) override { repaint(); }
    };

    void buildTabs();
    void refreshTabs();
    Tab& getTab (int index) { return *tabs[(size_t) index]; }

    void resized() override;

    static const juce::StringArray& letters();

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;

    juce::ValueTree library;
    std::vector<std::unique_ptr<Tab>> tabs;
};
} // namespace fnc
