/*
 * Computes CRC-32 a byte at a time through a 256-entry table built on the first call. fileCrc32
 * feeds a file through crc32 in 64 KiB chunks, and crc32Text turns the value into the text form.
 */
#include "crc32.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

namespace orvell {

namespace {

std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Each entry is the byte's remainder after eight shifts, XORing in the reflected
        // polynomial whenever the low bit is set.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

} // namespace

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc)
{
    static const std::array<std::uint32_t, 256> table = makeTable();
    // Inverting on entry and on exit lets a returned value be passed back as `crc`, so crc32(b,
    // crc32(a)) equals the CRC of a followed by b.
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

bool fileCrc32(const std::string& path, std::uint32_t& crc)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);
    crc = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read comes up short and fails, but gcount still counts its bytes, so they are
        // included before the loop ends.
        crc = crc32(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())), crc);
    }
    // Reaching end-of-file without a hard read error means the whole file was read.
    return in.eof() && !in.bad();
}

std::string crc32Text(std::uint32_t crc)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
    return text;
}

} // namespace orvell
