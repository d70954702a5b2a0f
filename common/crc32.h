#pragma once
// CRC-32 (IEEE 802.3, the checksum of zip and PNG) of a byte sequence. The uncertainty sidecar
// carries the checksum of the result file it belongs to, so a reader can tell a stale sidecar
// from the run's own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvell {

// Continues `crc` (0 for a new sequence) over `bytes`.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

// The checksum of a whole file; returns false when it cannot be read.
bool fileCrc32(const std::string& path, std::uint32_t& crc);

// Eight lower-case hexadecimal digits.
std::string crc32Text(std::uint32_t crc);

} // namespace orvell
