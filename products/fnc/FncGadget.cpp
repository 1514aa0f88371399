/*
 * Builds the panel around one stored fingering and connects its controls to the state and library
 * trees. The fingering text in the state tree is what the parts share: toggling the bass note
 * parses it, changes the object and writes the text back, and the resulting property change brings
 * the bass button up to date. Adding to the library copies the fingering into a new item under a
 * free name, and selecting an item copies it back. Inserting is left to the owner through
 * onInsert.
 */
#include "products/fnc/FncGadget.h"

#include "products/fnc/FncBassNoteFinder.h"
#include "products/fnc/FncIds.h"
#include "ui/Fonts.h"

namespace fnc
{
namespace
{
constexpr juce::uint32 fncFrameColour = 0xfff7bd77;

/** The number in "base (N)", or nothing when the text is not of that form. */
std::optional<int> numberedCopyOf (const juce::String& name, const juce::String& base)
{
    const auto head = base + " (";
    if (! name.startsWith (head) || ! name.endsWith (")"))
        return std::nullopt;
    // For "Am (12)" and base "Am" the head is 4 characters long and the name 7, so this takes
    // characters 4 and 5, "12".
    const auto digits = name.substring (head.length(), name.length() - 1);
    if (! digits.containsOnly ("0123456789"))
        return std::nullopt;
    return digits.getIntValue();
}
} // namespace

FncGadget::FncGadget (juce::ValueTree stateTree, juce::ValueTree libraryTree)
    : Gadget2 (GadgetState (stateTree)), state (std::move (stateTree)), library (std::move (libraryTree))
{
    setBodyWidth (410);
    setBodyHeight (editor.getPreferredHeight() + 80);
    setHeadVisible (false);
    setColours (juce::Colour (0xffa04f18), juce::Colour (0xff723b16));
    setFrameColour (juce::Colour (fncFrameColour));

    // onInsert is looked up at the press, so the owner can set it after construction, as
    // FncProduct does.
    insertButton.onPress = [this]
    {
        if (onInsert)
            onInsert();
    };
    addAndMakeVisible (insertButton);
    addAndMakeVisible (editor);
    addAndMakeVisible (sizeWidget);

    bassButton.text = "Add Bass Note";
    bassButton.latching = 1;
    bassButton.onClick = [this] { toggleBassNote(); };
    addAndMakeVisible (bassButton);

    libraryButton.text = "Add to Library";
    libraryButton.onClick = [this] { addToLibrary(); };
    addAndMakeVisible (libraryButton);

    libraryWidget.onItemSelected = [this] (juce::ValueTree item) { loadLibraryItem (item); };
    addAndMakeVisible (libraryWidget);

    refreshBassButton();
    state.addListener (this);
    layoutContent();
}

FncGadget::~FncGadget()
{
    state.removeListener (this);
}

void FncGadget::layoutContent()
{
    const auto inner = getBodyInnerArea();
    editor.setBounds (juce::roundToInt (inner.getX() + 20.0f), juce::roundToInt (inner.getY() + 50.0f), editor.getPreferredWidth(),
                      editor.getPreferredHeight());
    // The editor's bounds must be set by now: the right column hangs from them, each button from
    // the control above it, and only the library list from the bottom. The 40 pixels above the
    // library button leave room for the 30-pixel heading that paintOverlay draws.
    const int x = editor.getRight() + 20;
    insertButton.setBounds (x, editor.getY() + 20, 140, 100);
    sizeWidget.setBounds (x, insertButton.getBottom() + 20, 140, 30);
    bassButton.setBounds (x, sizeWidget.getBottom() + 20, 140, 30);
    libraryButton.setBounds (x, bassButton.getBottom() + 40, 140, 30);
    libraryWidget.setBounds (x, juce::roundToInt (inner.getBottom() - 200.0f - 10.0f), 140, 200);
}

void FncGadget::paintBody (juce::Graphics& g)
{
    // The title stands centred 20 pixels below the top of the body.
    g.setColour (juce::Colour (fncFrameColour));
    gfx::setFont (g, 6);
    g.drawText ("Fennic", juce::Rectangle<int> ((body.getWidth() - 335) / 2, 20, 335, 48), juce::Justification::centred, false);
}

void FncGadget::paintOverlay (juce::Graphics& g)
{
    g.setColour (juce::Colour (fncFrameColour));
    gfx::setFont (g, 25);
    g.drawText ("LIBRARY", juce::Rectangle<int> (editor.getRight() + 20, libraryButton.getY() - 30, 140, 30), juce::Justification::centredLeft, true);
    // The main button is a picture; its action is named on its disc.
    g.setColour (juce::Colour (0xff333333));
    gfx::setFont (g, 22);
    g.drawFittedText ("Insert\nDiagram", insertButton.getBounds().withWidth (120).reduced (20), juce::Justification::centred, 2);
}

void FncGadget::refreshBassButton()
{
    bassButton.setOn (FncFingering::fromJson (state[ids::fingering].toString()).getBassNote().has_value());
}

void FncGadget::toggleBassNote()
{
    auto fingering = FncFingering::fromJson (state[ids::fingering].toString());
    if (fingering.getBassNote())
        fingering.clearBassNote();
    else
        fingering.setBassNote (FncBassNoteFinder (state).findBassNote());
    // The listener refreshes the button from this change, so nothing here sets it.
    state.setProperty (ids::fingering, fingering.toJsonString(), nullptr);
}

juce::String FncGadget::uniqueStoreName (const juce::String& chordName)
{
    auto base = chordName;
    // A number already on the name is dropped first: "Am (2)" gives base "Am", while "C (add9)"
    // stays whole because "add9" is not all digits.
    if (const int a = chordName.indexOf (" ("); a >= 0 && numberedCopyOf (chordName, chordName.substring (0, a)))
        base = chordName.substring (0, a);
    const auto list = library.getOrCreateChildWithName (ids::itemList, nullptr);
    if (list.getNumChildren() == 0)
        return base;
    bool taken = false;
    int highest = 0;
    for (const auto& item : list)
    {
        const auto stored = item[ids::storeName].toString();
        taken = taken || stored == base;
        highest = std::max (highest, numberedCopyOf (stored, base).value_or (0));
    }
    // With "Am" and "Am (3)" stored, the result is "Am (4)"; with "Am" alone it is "Am (1)". Gaps
    // are not filled.
    return taken || highest > 0 ? base + " (" + juce::String (highest + 1) + ")" : base;
}

void FncGadget::addToLibrary()
{
    const auto fingering = FncFingering::fromJson (state[ids::fingering].toString());
    auto list = library.getOrCreateChildWithName (ids::itemList, nullptr);
    juce::ValueTree item (ids::item);
    item.setProperty (ids::storeName, uniqueStoreName (fingering.getChordName()), nullptr);
    item.setProperty (ids::fingering, fingering.toJsonString(), nullptr);
    // Appended last, because FncLibraryWidget reads the name as soon as the child is added.
    list.appendChild (item, nullptr);
}

void FncGadget::loadLibraryItem (const juce::ValueTree& item)
{
    // Parsing and rewriting stores the text in this class's own layout, and an entry that cannot
    // be parsed loads as the empty fingering.
    state.setProperty (ids::fingering, FncFingering::fromJson (item[ids::fingering].toString()).toJsonString(), nullptr);
}

void FncGadget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == ids::fingering)
        refreshBassButton();
}
} // namespace fnc
