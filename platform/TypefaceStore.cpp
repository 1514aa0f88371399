/*
 * Shares typefaces through one store, created on first use and forgotten when destroyed.
 */
#include "platform/TypefaceStore.h"

namespace platform
{
namespace
{
std::mutex storeLock;
TypefaceStore* store = nullptr;
} // namespace

TypefaceStore::~TypefaceStore()
{
    const std::scoped_lock guard (storeLock);
    store = nullptr;
}

juce::Typeface::Ptr TypefaceStore::get (const juce::String& key, const std::function<juce::Typeface::Ptr()>& make)
{
    // Held while make runs, so make must not call get: the mutex is not recursive.
    const std::scoped_lock guard (storeLock);
    if (store == nullptr)
        store = new TypefaceStore();
    auto& face = store->faces[key];
    if (face == nullptr)
        face = make();
    return face;
}
} // namespace platform
