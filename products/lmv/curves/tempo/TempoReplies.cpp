/*
 * Makes the callbacks that carry host replies into the score, and a delayed request for the play
 * line. Both reply callbacks come from replyTo and differ only in the applier they pass. Each
 * callback holds a weak reference and looks the product up when it runs.
 */
#include "products/lmv/curves/tempo/TempoReplies.h"

#include "core/CallNoSoonerThan.h"
#include "products/lmv/model/HostReplyAppliers.h"
#include "products/lmv/model/ILumivar.h"

namespace lmv::tempo
{
namespace
{
using ProductRef = juce::WeakReference<gfx::MessageListener<legacy::AppMsg>>;

// The cast gives null both for a deleted product and for a listener of another type, so callers
// need one check.
ILumivar* alive (const ProductRef& ref)
{
    return dynamic_cast<ILumivar*> (ref.get());
}

using Applier = bool (*) (const juce::var&, Score&, const std::function<void()>&);

std::function<void (juce::var)> replyTo (ILumivar& product, Applier apply)
{
    return [ref = ProductRef (&product), apply] (juce::var reply) {
        auto* p = alive (ref);
        if (p == nullptr || p->getScore() == nullptr)
            return;
        // The inner callback looks the product up again instead of capturing p, so it may run
        // later than this reply.
        apply (reply, *p->getScore(), [ref] {
            if (auto* q = alive (ref))
                q->requestPlayLinePosition();
        });
    };
}
} // namespace

void requestPlayLineLater (ILumivar& product, int delayMs)
{
    utils::callNoSoonerThan (delayMs, [ref = ProductRef (&product)] {
        if (auto* p = alive (ref))
            p->requestPlayLinePosition();
    });
}

std::function<void (juce::var)> hitPointListReplyTo (ILumivar& product)
{
    return replyTo (product, &applyHitPointListReply);
}

std::function<void (juce::var)> tempoCurveEditReplyTo (ILumivar& product)
{
    return replyTo (product, &applyTempoCurveEditReply);
}
} // namespace lmv::tempo
