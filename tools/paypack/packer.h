// Packs a payload in the installer's packed format (setup/steps/packed_payload.h): an LZ77
// match finder over hash chains with one step of lazy matching.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace paypack {

std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> data);

}  // namespace paypack
