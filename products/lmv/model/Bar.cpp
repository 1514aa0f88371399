/*
 * Reads and writes a bar's properties directly on its value tree, with the meter kept as text and
 * defaults standing in for absent numbers.
 */
#include "products/lmv/model/Bar.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
void Bar::setMeter (int numerator, int denominator)
{
    tree.setProperty (sid::meter, Meter { numerator, denominator }.toString(), nullptr);
}

std::optional<Meter> Bar::getMeter() const
{
    return Meter::fromString (tree[sid::meter].toString());
}

void Bar::setExtNumber (int number) { tree.setProperty (sid::extNumber, number, nullptr); }
int Bar::getId() const { return tree.getProperty (sid::id, 0); }
// The -1 tells an absent length from a stored 0.
int Bar::getLength() const { return tree.getProperty (sid::length, -1); }
int Bar::getGlobalPos() const { return tree.getProperty (sid::globalPos, 0); }
} // namespace lmv
