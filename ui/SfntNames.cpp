/*
 * Renames a font held in memory by rebuilding its name table. withFamilyName copies the data,
 * finds the table's directory record, builds a table with the replaced strings, appends it and
 * points the record at it. Appending leaves the other tables at their old offsets. The copy is not
 * modified until the new table is complete, so each early return hands back unchanged data.
 */
#include "ui/SfntNames.h"

#include <cstring>
#include <optional>
#include <vector>

namespace gfx
{
namespace
{
constexpr size_t tableDirectoryOffset = 12, tableRecordSize = 16, nameRecordSize = 12;
constexpr int familyId = 1, fullNameId = 4, postScriptId = 6, typographicFamilyId = 16;

// Reads big-endian, the byte order of sfnt data. There is no bounds check here: callers first make
// sure that both bytes lie inside the block.
uint16_t read16 (const juce::MemoryBlock& d, size_t at)
{
    auto* p = static_cast<const uint8_t*> (d.getData()) + at;
    return (uint16_t) ((p[0] << 8) | p[1]);
}

uint32_t read32 (const juce::MemoryBlock& d, size_t at)
{
    return ((uint32_t) read16 (d, at) << 16) | read16 (d, at + 2);
}

void put16 (std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back ((uint8_t) (v >> 8));
    out.push_back ((uint8_t) v);
}

void write32 (juce::MemoryBlock& d, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + (size_t) i] = (char) (v >> (24 - 8 * i));
}

// Platform 1 gets one byte per character, the others two with the high byte first: "Ab" becomes 41
// 62 or 00 41 00 62.
std::vector<uint8_t> encodeName (const juce::String& text, uint16_t platform)
{
    std::vector<uint8_t> bytes;
    for (auto c : text)
    {
        if (platform == 1) // Macintosh: single-byte Roman
            bytes.push_back ((uint8_t) c);
        else
            put16 (bytes, (uint32_t) c);
    }
    return bytes;
}

// recordAt is where the directory record itself starts, kept so that withFamilyName can patch it;
// offset and length describe the table's data.
struct TableRecord
{
    size_t recordAt, offset, length;
};

std::optional<TableRecord> findTable (const juce::MemoryBlock& d, const char* tag)
{
    if (d.getSize() < tableDirectoryOffset)
        return std::nullopt;
    const size_t numTables = read16 (d, 4);
    for (size_t i = 0; i < numTables; ++i)
    {
        const auto at = tableDirectoryOffset + i * tableRecordSize;
        if (at + tableRecordSize > d.getSize())
            return std::nullopt;
        if (std::memcmp (static_cast<const char*> (d.getData()) + at, tag, 4) == 0)
        {
            // After the 4-byte tag a record holds the checksum at +4, the table's offset at +8 and
            // its length at +12.
            TableRecord r { at, read32 (d, at + 8), read32 (d, at + 12) };
            if (r.offset + r.length > d.getSize())
                return std::nullopt;
            return r;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> buildNameTable (const juce::MemoryBlock& d, const TableRecord& t, const juce::String& family)
{
    if (t.length < 6)
        return std::nullopt;
    // The string storage offset is relative to the start of the table, while each record's string
    // offset is relative to that storage.
    const size_t count = read16 (d, t.offset + 2), storage = t.offset + read16 (d, t.offset + 4);
    if (6 + count * nameRecordSize > t.length)
        return std::nullopt;

    std::vector<uint8_t> records, strings;
    for (size_t i = 0; i < count; ++i)
    {
        const auto at = t.offset + 6 + i * nameRecordSize;
        const auto platform = read16 (d, at), nameId = read16 (d, at + 6);
        const size_t length = read16 (d, at + 8), offset = read16 (d, at + 10);
        if (storage + offset + length > t.offset + t.length)
            return std::nullopt;

        std::vector<uint8_t> text;
        // PostScript names may not contain spaces, so "My Font" is stored as "MyFont" there; names
        // with other ids are copied byte for byte.
        if (nameId == familyId || nameId == fullNameId || nameId == typographicFamilyId)
            text = encodeName (family, platform);
        else if (nameId == postScriptId)
            text = encodeName (family.removeCharacters (" "), platform);
        else
        {
            auto* p = static_cast<const uint8_t*> (d.getData()) + storage + offset;
            text.assign (p, p + length);
        }

        for (size_t field = 0; field < 4; ++field) // platform, encoding, language, name id
            put16 (records, read16 (d, at + 2 * field));
        put16 (records, (uint32_t) text.size());
        // The offset is the storage size before this text is appended, so the insert must come
        // after it. Texts of 10 and 6 bytes get offsets 0 and 10.
        put16 (records, (uint32_t) strings.size());
        strings.insert (strings.end(), text.begin(), text.end());
    }

    std::vector<uint8_t> table;
    put16 (table, 0);
    put16 (table, (uint32_t) count);
    // Storage starts right after the 6-byte header and the records: three records give 6 + 36 =
    // 42.
    put16 (table, (uint32_t) (6 + records.size()));
    table.insert (table.end(), records.begin(), records.end());
    table.insert (table.end(), strings.begin(), strings.end());
    return table;
}

// Adds up big-endian 32-bit words, wrapping on overflow. A trailing partial word would be left
// out, so the caller pads the table first.
uint32_t checksumOf (const std::vector<uint8_t>& padded)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 3 < padded.size(); i += 4)
        sum += ((uint32_t) padded[i] << 24) | ((uint32_t) padded[i + 1] << 16) | ((uint32_t) padded[i + 2] << 8) | padded[i + 3];
    return sum;
}
} // namespace

juce::MemoryBlock withFamilyName (const void* fontData, size_t size, const juce::String& family)
{
    juce::MemoryBlock font (fontData, size);
    const auto nameTable = findTable (font, "name");
    if (! nameTable)
        return font;
    auto table = buildNameTable (font, *nameTable, family);
    if (! table)
        return font;

    // The new table goes at the end (4-byte aligned); the directory entry is pointed at it.
    const auto length = table->size();
    // The directory needs the unpadded length, which is why it was saved before this resize. A
    // 37-byte table grows to 40 bytes; one of 40 stays as it is.
    table->resize ((length + 3) & ~size_t (3), 0);
    // Zero-fills up to a 4-byte boundary; the new table's offset is read after this, so it is
    // aligned.
    font.setSize ((font.getSize() + 3) & ~size_t (3), true);
    const auto offset = font.getSize();
    font.append (table->data(), table->size());
    write32 (font, nameTable->recordAt + 4, checksumOf (*table));
    write32 (font, nameTable->recordAt + 8, (uint32_t) offset);
    write32 (font, nameTable->recordAt + 12, (uint32_t) length);
    return font;
}
} // namespace gfx
