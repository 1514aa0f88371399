#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace lmv
{
class ILumivar;

/** What the tempo messages do once they are sent and when their replies come. Every call reaches
    the product only while it lives: a reply or a timer may come after the editor and the product
    are gone. */
namespace tempo
{
/** Asks for the play line after delayMs, so it is placed again under the changed tempo. */
void requestPlayLineLater (ILumivar& product, int delayMs = 500);
/** A reply callback reading {"hitPointList": [...]} into the product's score. */
std::function<void (juce::var)> hitPointListReplyTo (ILumivar& product);
/** A reply callback applying {"markCurve": [...], "hitPointList": [...]} to the product's score. */
std::function<void (juce::var)> tempoCurveEditReplyTo (ILumivar& product);
} // namespace tempo
} // namespace lmv
