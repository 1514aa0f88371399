/*
 * Supplies the drawing and font hooks that JUCE calls for its standard widgets, using flat fills,
 * thin outlines and the kit's fonts. The constructor registers colours that widgets look up by id,
 * while the draw methods mix such lookups with the class's constant colours and fixed values. Font
 * getters take their fonts from gfx::getFont; getTypefaceForFont asks the kit for a face first and
 * falls back on LookAndFeel_V1.
 */
#include "ui/ZelLookAndFeel.h"

#include "ui/Fonts.h"

namespace
{
// Shared by the constructor and getTypefaceForFont, so that the default sans-serif font means the
// same family in the kit lookup and in the base class.
constexpr const char* defaultSansFamily = "Tahoma";

// Turns a negative width or height into 0 and leaves the position alone. A box 1 px wide less a 2
// px border would otherwise have width -1.
juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, std::max (w, 0), std::max (h, 0) };
}

// The framework's box layout keeps 80 px left of the text for the icon (7.0.5).
constexpr int alertIconRoom = 80;
// The icon ends at 16 + 44 = 60 px, which leaves a 20 px gap before the text.
constexpr float alertIconSize = 44.0f, alertIconInset = 16.0f;

// Warnings get a triangle and the other types a disc. Whatever is neither warning nor info gets
// the question mark, so the caller has to filter out NoIcon beforehand.
void drawAlertIcon (juce::Graphics& g, juce::MessageBoxIconType type, juce::Rectangle<float> area)
{
    juce::Path shape;
    juce::Colour colour;
    char sign = 'i';
    if (type == juce::MessageBoxIconType::WarningIcon)
    {
        shape.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
        shape = shape.createPathWithRoundedCorners (4.0f);
        colour = juce::Colour (0xffd04a3c);
        sign = '!';
    }
    else
    {
        shape.addEllipse (area);
        const bool info = type == juce::MessageBoxIconType::InfoIcon;
        colour = juce::Colour (info ? 0xff3c6fd0 : 0xffb08a00);
        sign = info ? 'i' : '?';
    }
    g.setColour (colour);
    g.fillPath (shape);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (area.getHeight() * 0.62f, juce::Font::bold));
    // A triangle is too narrow at the top for the sign, so it is centred in the lower three
    // quarters: 11 px are trimmed from a 44 px icon, which moves the sign down by 5.5 px.
    const auto signArea = type == juce::MessageBoxIconType::WarningIcon ? area.withTrimmedTop (area.getHeight() * 0.25f) : area;
    g.drawText (juce::String::charToString ((juce::juce_wchar) sign), signArea, juce::Justification::centred, false);
}
} // namespace

ZelLookAndFeel::ZelLookAndFeel()
{
    setDefaultSansSerifTypefaceName (defaultSansFamily);

    setColour (juce::Label::textColourId, juce::Colour (0xff333333));
    setColour (juce::TextEditor::textColourId, juce::Colour (0xff333333));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffffffff));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff666666));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff0078de));
    setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (0xffff0000));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xffcccccc));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    // The constant colour members are initialised before this body runs, so they can be used here.
    setColour (juce::ComboBox::backgroundColourId, fieldFill);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::arrowColourId, text);
    setColour (juce::ComboBox::buttonColourId, text);
    setColour (juce::ComboBox::outlineColourId, text);
    setColour (juce::PopupMenu::backgroundColourId, fieldFill);
    setColour (juce::PopupMenu::textColourId, text);

    // Makes JUCE's message box helpers use the platform's own boxes; an AlertWindow shown directly
    // is still drawn by drawAlertBox.
    setUsingNativeAlertWindows (true);
}

void ZelLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                    bool vertical, int thumbStart, int thumbSize, bool mouseOver, bool)
{
    g.fillAll (juce::Colour (0xff333333));

    // For a vertical bar this leaves a track about 4 px wide in the middle: a width of 16 gives an
    // inset of 6 and a track of 4, while 17 gives 6 and 5 through integer division.
    const auto inset = (width - 4) / 2;
    const auto track = nonNegative (x + inset, y + inset, width - 2 * inset, height - 2 * inset);
    g.setColour (juce::Colour (0xff111111));
    g.fillRoundedRectangle (track.toFloat(), 1.0f);

    const auto thumb = (vertical ? juce::Rectangle<int> (2, thumbStart, width - 4, thumbSize)
                                 : juce::Rectangle<int> (thumbStart, 2, thumbSize, height - 4)).toFloat();
    // The shadow goes first, 2 px right and down, so the thumb painted next covers all but its
    // lower right edge.
    g.setColour (juce::Colour (0x66000000));
    g.fillRoundedRectangle (thumb.translated (2.0f, 2.0f), 6.0f);
    g.setColour (juce::Colour (mouseOver ? 0xff919191 : 0xff666666));
    g.fillRoundedRectangle (thumb, 6.0f);
    // Both strokes follow the same outline. The narrower dark one comes second, so the light one
    // still shows on either side of it.
    g.setColour (juce::Colour (0x22ffffff));
    g.drawRoundedRectangle (thumb, 6.0f, 2.0f);
    g.setColour (juce::Colour (0xaa000000));
    g.drawRoundedRectangle (thumb, 6.0f, 1.0f);

    const auto thickness = (float) (vertical ? width : height);
    // The grip lines take 40% of the bar's thickness: on a 20 px bar they are 8 px long and start
    // at 6.
    const auto length = 0.4f * thickness;
    const auto across = (thickness - length) / 2.0f;
    // The 8 is the distance from the first to the third line. A thumb at 10 with size 40 gets its
    // lines at 26, 30 and 34.
    const auto first = juce::roundToInt (thumbStart + (thumbSize - 8) / 2.0);
    g.setColour (juce::Colour (0x33ffffff));
    for (int i = 0; i < 3; ++i)
    {
        const auto along = (float) (first + 4 * i);
        if (vertical)
            g.fillRect (across, along, length, 1.0f);
        else
            g.fillRect (along, across, 1.0f, length);
    }
}

// The colour passed in and the pressed flag are ignored: only the hover state changes the look,
// and a button's own buttonColourId has no effect here.
void ZelLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                           bool highlighted, bool)
{
    const auto bounds = button.getLocalBounds();
    g.setColour (highlighted ? hoverFill : buttonFill);
    g.fillRect (bounds);
    g.setColour (highlighted ? hoverOutline : buttonOutline);
    g.drawRect (bounds, 1);
}

juce::Font ZelLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return gfx::getFont (0);
}

void ZelLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto width = button.getWidth(), height = button.getHeight();
    // Low buttons get a smaller vertical margin: a height of 10 gives 3, while 20 would give 6 and
    // is capped at 4.
    const auto yIndent = std::min (4, juce::roundToInt (0.3 * height));
    const auto cornerSize = std::min (height, width) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // A side joined to a neighbouring button needs less room. On an 80 x 24 button cornerSize is
    // 12, so a free side is indented by 2 + 6 = 8 and a joined one by 2 + 3 = 5, both capped at
    // 60% of the font height.
    const auto leftIndent = std::min (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = std::min (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = width - leftIndent - rightIndent;

    // On a button narrower than its two indents there is no room left, and the text is skipped.
    if (textWidth > 0)
        g.drawText (button.getButtonText(), leftIndent, yIndent, textWidth, height - 2 * yIndent,
                    juce::Justification::centred, false);
}

// The tick box fills the whole component and the button's text is not drawn. Hover, pressed and
// disabled states look the same.
void ZelLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto width = button.getWidth(), height = button.getHeight();
    g.setColour (fieldFill);
    g.fillAll();
    g.setColour (frame);
    g.drawRect (nonNegative (1, 1, width - 2, height - 2), 1);
    if (button.getToggleState())
    {
        g.setColour (text);
        g.drawText ("x", 0, 0, width, height, juce::Justification::centred, false);
    }
}

void ZelLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                   juce::TextLayout& textLayout)
{
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));
    auto textRoom = textArea;
    if (const auto type = alert.getAlertType(); type != juce::MessageBoxIconType::NoIcon)
    {
        drawAlertIcon (g, type, { alertIconInset, alertIconInset, alertIconSize, alertIconSize });
        // removeFromLeft changes textRoom itself, hence the copy of the const textArea: a 300 px
        // wide area leaves 220 px for text. Without an icon the text keeps the full width.
        textRoom.removeFromLeft (alertIconRoom);
    }
    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textRoom.toFloat());
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // Drawn last so that neither icon nor text can cover the border.
    g.drawRect (alert.getLocalBounds());
}

juce::Font ZelLookAndFeel::getAlertWindowTitleFont()
{
    return gfx::getFont (20);
}

juce::Font ZelLookAndFeel::getAlertWindowFont()
{
    return gfx::getFont (0);
}

juce::Font ZelLookAndFeel::getPopupMenuFont()
{
    return gfx::getFont (0);
}

void ZelLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                   int buttonW, int buttonH, juce::ComboBox&)
{
    g.setColour (frame);
    g.drawRect (0, 0, width, height, 1);
    g.setColour (fieldFill);
    g.fillRect (nonNegative (1, 1, width - 2, height - 2));
    // The button area gets the same fill as the field, and no arrow is drawn. The 1 px inset keeps
    // this fill off the frame when the button touches the edge of the box.
    g.fillRect (nonNegative (buttonX + 1, buttonY + 1, buttonW - 2, buttonH - 2));
}

void ZelLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox&, juce::Label&)
{
    g.fillAll (juce::Colour (0xff008000));
}

juce::Font ZelLookAndFeel::getLabelFont (juce::Label&)
{
    return gfx::getFont (0);
}

void ZelLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& tip, int width, int height)
{
    g.fillAll (juce::Colours::white);
    gfx::setFont (g, 1);
    g.setColour (juce::Colours::black);
    // The text keeps a 4 px margin on each side, so a 100 x 24 tip leaves 92 x 16; for tips under
    // 8 px the area shrinks to nothing instead of going negative.
    g.drawText (tip, nonNegative (4, 4, width - 8, height - 8), juce::Justification::centredLeft, false);
}

juce::Typeface::Ptr ZelLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    auto named = font;
    // JUCE's default sans-serif name is a placeholder, not a real family, so the kit lookup gets
    // the actual name. The change is made on a copy.
    if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
        named.setTypefaceName (defaultSansFamily);
    if (auto face = gfx::findKitTypeface (named))
        return face;
    // The base class gets the font as it came in and resolves the placeholder through the default
    // name set in the constructor.
    return juce::LookAndFeel_V1::getTypefaceForFont (font);
}
