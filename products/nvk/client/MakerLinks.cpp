/*
 * Decides whether a link may be opened, refusing it at the first check that fails: scheme,
 * characters, user part, port, then host.
 */
#include "products/nvk/client/MakerLinks.h"

#include "core/AppInfo.h"

namespace nvk
{
static bool hasUnsafeLinkCharacter (const juce::String& url)
{
    static const juce::String shellCharacters ("`$;|&<>\\\"'(){}!*");
    for (auto p = url.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p <= 0x20 || *p == 0x7f || (*p >= 0x80 && juce::CharacterFunctions::isWhitespace (*p))
            || shellCharacters.containsChar (*p))
            return true;
    return false;
}

static bool isMakerHost (const juce::String& host)
{
    const auto domain = appinfo::getMakerDomain().toLowerCase();
    const auto lower = host.toLowerCase();
    return lower == domain || (lower.endsWith ("." + domain) && ! lower.startsWithChar ('.'));
}

bool isMakerSiteLink (const juce::String& url)
{
    const juce::String scheme ("https://");
    if (! url.startsWithIgnoreCase (scheme) || hasUnsafeLinkCharacter (url))
        return false;
    const auto rest = url.substring (scheme.length());
    // Cuts at the first slash, question mark or hash, so an @ or a colon later in the link does
    // not count.
    const auto authority = rest.substring (0, rest.indexOfAnyOf ("/?#") < 0 ? rest.length() : rest.indexOfAnyOf ("/?#"));
    if (authority.containsChar ('@'))
        return false;
    const auto host = authority.upToFirstOccurrenceOf (":", false, false);
    const auto port = authority.fromFirstOccurrenceOf (":", false, false);
    // "host:" and "host:80a" are refused, "host:443" is accepted.
    if (authority.containsChar (':') && (port.isEmpty() || ! port.containsOnly ("0123456789")))
        return false;
    return isMakerHost (host);
}
} // namespace nvk
