// A request as bytes, for a running panel (the data of WM_COPYDATA). Any program of the
// session can send one, so the reader takes nothing on trust: the record must be exactly as
// written below or it is refused whole.
//
//   0  "VYRQ"                      4 bytes, the record's mark
//   4  version                     16 bits, little-endian: 1
//   6  fields                      16 bits: 1 profile, 2 preset, 4 effect (no other bit)
//   8  preset                      1 byte: 1..4 when given, else 0
//   9  effect                      1 byte: 1..5 when given, else 0
//  10  profile length              16 bits: UTF-16 units, 1..259 when given, else 0
//  12  profile path                that many UTF-16LE units, no control characters; the end
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "panel/commands/panel_request.h"

namespace panel::commands {

// The WM_COPYDATA's dwData that marks our record.
inline constexpr std::uintptr_t kRequestCopyDataId = 0x56595251;  // "VYRQ"
inline constexpr std::uint16_t kRequestVersion = 1;
inline constexpr std::size_t kRequestHeaderSize = 12;
inline constexpr std::size_t kMaxRequestSize = kRequestHeaderSize + 2 * kMaxProfilePath;

// The record of a request that is not empty and holds only acceptable values.
std::vector<std::uint8_t> EncodeRequest(const PanelRequest& request);
// The request of a record, or none when the bytes are not exactly such a record.
std::optional<PanelRequest> DecodeRequest(const std::uint8_t* data, std::size_t size);

}  // namespace panel::commands
