/*
 * Carries one restore from begin, which drops the previous mark, through setMark, which unmutes a
 * point and keeps it, to commit, which does nothing unless begin came first.
 */
#include "products/lmv/curves/tempo/RestoreMark.h"

#include "products/lmv/curves/tempo/TempoPointJson.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/TempoPointCodes.h"
#include "products/lmv/transport/Transport.h"

namespace lmv::actions
{
RestoreMark::RestoreMark (ILumivar& productToUse) : product (productToUse) {}

void RestoreMark::begin()
{
    mark.reset();
    active = 1;
}

void RestoreMark::setMark (juce::ValueTree point)
{
    setMuted (point, 0);
    // A ValueTree is a handle to a shared node, so buildPayload reads the point as it stands at
    // commit, not as it was here.
    mark = point;
}

void RestoreMark::commit (IProductActionSender& sender)
{
    if (! isActive())
        return;
    if (mark)
    {
        setArgs (buildPayload());
        sender.sendAction (*this, false);
    }
    // The round ends even when no mark was set; the mark itself stays until the next begin.
    active = 0;
}

juce::var RestoreMark::buildPayload()
{
    juce::DynamicObject::Ptr payload (new juce::DynamicObject());
    payload->setProperty ("playLinePoser", juce::var (tempo::poserJson (product.getTransport().getPlayLinePoser()).get()));
    if (mark)
        payload->setProperty ("mark", juce::var (tempo::poserJson (Poser::fromTree (*mark)).get()));
    return juce::var (payload.get());
}
} // namespace lmv::actions
