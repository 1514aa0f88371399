/*
 * Draws the welcome page and turns its two buttons into events for the window. The constructor
 * renders the artwork once into images and computes the layout areas; resized() places the buttons
 * from them and paint() draws the rest at fixed positions. Sending an event ends in the deletion
 * of this page, so whatever must be recorded is written before it is sent.
 */
#include "products/lmv/editor/shell/WzPageWelcome.h"

#include "core/AppInfo.h"
#include "products/lmv/model/Lumivar.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"

#include <OvResources.h>

namespace lmv
{
namespace
{
constexpr int titleFont = 19, messageFont = 21, versionFont = 0;
const juce::Point<float> bannerAt (28.0f, 28.0f), pictureAt (394.0f, 96.0f);
const juce::Rectangle<float> titleArea (28.0f, 115.0f, 180.0f, 30.0f), messageArea (30.0f, 152.0f, 398.0f, 112.0f);

/** The artwork is kept as vector files; the page shows it at exactly its pixel size. */
juce::Image renderArtwork (const char* data, int size, int width, int height)
{
    // Starts out transparent, so data that cannot be parsed as a drawable gives a clear image of
    // the requested size instead of an invalid one.
    juce::Image image (juce::Image::ARGB, width, height, true);
    if (auto drawable = juce::Drawable::createFromImageData (data, (size_t) size))
    {
        juce::Graphics g (image);
        drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }
    return image;
}

juce::String messageText()
{
    return "Congratulations on acquiring " + juce::String (Lumivar::identity.displayName) + "!\n"
           "In order for this plugin to work, Sibelius Connect\nmust be enabled.\nTo do this, please go to\n\n"
           "File > Preferences > Input Devices.\n\nand tick the Sibelius Connect checkbox.\n(keep the default port: 1898)";
}
} // namespace

WzPageWelcome::WzPageWelcome (juce::ValueTree productState, WizardPage::Listener& listener, ILumivar&)
    : WizardPage (&listener), state (std::move (productState))
{
    banner = renderArtwork (OvResources::lmv_welcome_banner_svg, OvResources::lmv_welcome_banner_svgSize, 394, 77);
    picture = renderArtwork (OvResources::lmv_welcome_picture_svg, OvResources::lmv_welcome_picture_svgSize, 196, 209);
    closeButton.onClick = [this] { pageListener->onPageEvent (closeEvent); };
    continueButton.onClick = [this] {
        // Written before the event, since the page no longer exists once the event has been
        // handled. The null undo manager keeps this out of any undo history.
        state.setProperty (sid::welcomeWizardFinished, true, nullptr);
        pageListener->onPageEvent (continueEvent);
    };
    addAndMakeVisible (closeButton);
    addAndMakeVisible (continueButton);
    const juce::Rectangle<float> content (28.0f, 28.0f, 550.0f, 340.0f);
    layout["content"] = content;
    // The bottom 40 pixels of the content: 28 + 340 - 40 puts the buttons' top at y = 328.
    layout["buttons"] = { content.getX(), content.getBottom() - 40.0f, content.getWidth(), 40.0f };
    setWantsKeyboardFocus (true);
    setBroughtToFrontOnMouseClick (true);
}

void WzPageWelcome::resized()
{
    const auto buttons = layout["buttons"].toNearestInt();
    // Right-aligned by hand: Continue ends at 462 + 116 = 578, the content's right edge (28 +
    // 550), and Close ends at 438, leaving a gap of 24.
    closeButton.setBounds (322, buttons.getY(), 116, buttons.getHeight());
    continueButton.setBounds (462, buttons.getY(), 116, buttons.getHeight());
}

void WzPageWelcome::paint (juce::Graphics& g)
{
    if (! paintedOnce)
    {
        // Focus can be taken only while the component is showing, which the constructor is too
        // early for. The flag keeps later repaints from taking the focus back from a button.
        paintedOnce = true;
        grabKeyboardFocus();
    }
    g.drawImageAt (banner, (int) bannerAt.x, (int) bannerAt.y);
    g.drawImageAt (picture, (int) pictureAt.x, (int) pictureAt.y);

    g.setColour (juce::Colours::black);
    gfx::setFont (g, titleFont);
    g.drawFittedText ("Welcome!", titleArea.toNearestInt(), juce::Justification::topLeft, 1);

    juce::AttributedString message;
    message.setJustification (juce::Justification::topLeft);
    message.setWordWrap (juce::AttributedString::byWord);
    message.append (messageText(), gfx::getFont (messageFont), juce::Colours::black);
    message.draw (g, messageArea);

    g.setColour (juce::Colour (0xff666666));
    gfx::setFont (g, versionFont);
    g.drawFittedText ("version " + appinfo::getAppVersion(), { getWidth() - 110, 30, 90, 20 }, juce::Justification::topRight, 1);
}
} // namespace lmv
