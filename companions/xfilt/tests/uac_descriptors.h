// Configuration descriptors of USB audio devices, written out byte by byte as the audio class
// definitions (versions 1.0 and 2.0) lay them out, for the stream path's tests. Independent of
// the parser's own constants on purpose.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace uac {

using Bytes = std::vector<std::uint8_t>;

inline Bytes B(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

inline int Lo(int v) {
    return v & 0xFF;
}
inline int Hi(int v) {
    return (v >> 8) & 0xFF;
}

// A configuration descriptor: the 9-byte header (wTotalLength computed) and the others in order.
inline Bytes Configuration(std::initializer_list<Bytes> parts) {
    Bytes body;
    for (const Bytes& part : parts)
        body.insert(body.end(), part.begin(), part.end());
    int total = 9 + static_cast<int>(body.size());
    // bLength, CONFIGURATION, wTotalLength, bNumInterfaces, bConfigurationValue, iConfiguration,
    // bmAttributes (bus powered), bMaxPower (100 mA)
    Bytes bytes = B({9, 0x02, Lo(total), Hi(total), 3, 1, 0, 0x80, 50});
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Standard interface: bLength, INTERFACE, number, alternate, endpoints, class AUDIO, subclass
// (1 control, 2 streaming), protocol (0 version 1.0, 0x20 version 2.0), iInterface.
inline Bytes Interface(int number, int alternate, int endpoints, int subclass, int protocol = 0,
                       int cls = 0x01) {
    return B({9, 0x04, number, alternate, endpoints, cls, subclass, protocol, 0});
}

// Interface association: first interface, count, function class AUDIO, subclass, protocol 2.0.
inline Bytes Association(int first, int count) {
    return B({8, 0x0B, first, count, 0x01, 0x00, 0x20, 0});
}

namespace v1 {

// Class-specific AC header: bcdADC 1.00, wTotalLength of the class-specific AC descriptors,
// one streaming interface.
inline Bytes ControlHeader(int streamingInterface) {
    return B({9, 0x24, 0x01, 0x00, 0x01, 30, 0, 1, streamingInterface});
}
// Input terminal, type USB streaming (0x0101).
inline Bytes InputTerminal(int id, int channels) {
    return B({12, 0x24, 0x02, id, 0x01, 0x01, 0, channels, 0x03, 0x00, 0, 0});
}
// Output terminal, type speaker (0x0301), fed by `source`.
inline Bytes OutputTerminal(int id, int source) {
    return B({9, 0x24, 0x03, id, 0x01, 0x03, 0, source, 0});
}
// AS general: terminal link, delay 1, wFormatTag (1 PCM, 3 IEEE float).
inline Bytes StreamingGeneral(int terminal, int formatTag = 0x0001) {
    return B({7, 0x24, 0x01, terminal, 1, Lo(formatTag), Hi(formatTag)});
}
// Format Type I with discrete sampling frequencies (3 bytes each).
inline Bytes FormatTypeOne(int channels, int subframe, int bits, std::initializer_list<int> rates) {
    Bytes bytes = B({8 + 3 * static_cast<int>(rates.size()), 0x24, 0x02, 0x01, channels, subframe,
                     bits, static_cast<int>(rates.size())});
    for (int rate : rates) {
        bytes.push_back(static_cast<std::uint8_t>(rate));
        bytes.push_back(static_cast<std::uint8_t>(rate >> 8));
        bytes.push_back(static_cast<std::uint8_t>(rate >> 16));
    }
    return bytes;
}
// Format Type I with a continuous range (bSamFreqType 0, lower and upper).
inline Bytes FormatTypeOneRange(int channels, int subframe, int bits, int lower, int upper) {
    return B({14, 0x24, 0x02, 0x01, channels, subframe, bits, 0, lower & 0xFF, (lower >> 8) & 0xFF,
              lower >> 16, upper & 0xFF, (upper >> 8) & 0xFF, upper >> 16});
}
// Standard audio endpoint (9 bytes): address, attributes (0x09 isochronous adaptive, 0x05
// asynchronous, 0x0D synchronous), wMaxPacketSize, bInterval 1, bRefresh, bSynchAddress.
inline Bytes Endpoint(int address, int attributes, int maxPacket) {
    return B({9, 0x05, address, attributes, Lo(maxPacket), Hi(maxPacket), 1, 0, 0});
}
// Class-specific endpoint: EP_GENERAL, sampling frequency control present.
inline Bytes ClassEndpoint() {
    return B({7, 0x25, 0x01, 0x01, 0, 0, 0});
}

}  // namespace v1

namespace v2 {

// Class-specific AC header: bcdADC 2.00, category headset (0x04), wTotalLength, bmControls.
inline Bytes ControlHeader() {
    return B({9, 0x24, 0x01, 0x00, 0x02, 0x04, 34, 0, 0});
}
// Clock source: ID, attributes (internal programmable), controls (frequency read/write).
inline Bytes ClockSource(int id) {
    return B({8, 0x24, 0x0A, id, 0x03, 0x03, 0, 0});
}
// Clock selector with one input pin.
inline Bytes ClockSelector(int id, int input) {
    return B({8, 0x24, 0x0B, id, 1, input, 0x03, 0});
}
// Input terminal, type USB streaming, clocked by `clock`.
inline Bytes InputTerminal(int id, int clock, int channels) {
    return B({17, 0x24, 0x02, id, 0x01, 0x01, 0, clock, channels, 0x03, 0, 0, 0, 0, 0, 0, 0});
}
// AS general: terminal link, controls, format type I, bmFormats (bit 0 PCM, bit 2 IEEE float),
// channels, channel configuration, iChannelNames.
inline Bytes StreamingGeneral(int terminal, std::uint32_t formats, int channels) {
    return B({16, 0x24, 0x01, terminal, 0, 0x01, static_cast<int>(formats & 0xFF),
              static_cast<int>((formats >> 8) & 0xFF), static_cast<int>((formats >> 16) & 0xFF),
              static_cast<int>(formats >> 24), channels, 0x03, 0, 0, 0, 0});
}
// Format Type I: subslot size, bit resolution.
inline Bytes FormatTypeOne(int subslot, int bits) {
    return B({6, 0x24, 0x02, 0x01, subslot, bits});
}
// Standard endpoint (7 bytes): address, attributes, wMaxPacketSize, bInterval.
inline Bytes Endpoint(int address, int attributes, int maxPacket) {
    return B({7, 0x05, address, attributes, Lo(maxPacket), Hi(maxPacket), 1});
}
// Class-specific endpoint.
inline Bytes ClassEndpoint() {
    return B({8, 0x25, 0x01, 0, 0, 0, 0, 0});
}

}  // namespace v2

// A version 1.0 device: control interface 0, playback interface 1 with a zero-bandwidth
// setting 0 and one setting 1 of `channels` x `subframe` bytes, endpoint 0x01.
inline Bytes Version1Device(int channels, int subframe, int bits,
                            std::initializer_list<int> rates) {
    return Configuration({Interface(0, 0, 0, 1), v1::ControlHeader(1),
                          v1::InputTerminal(1, channels), v1::OutputTerminal(3, 1),
                          Interface(1, 0, 0, 2), Interface(1, 1, 1, 2), v1::StreamingGeneral(1),
                          v1::FormatTypeOne(channels, subframe, bits, rates),
                          v1::Endpoint(0x01, 0x09, channels * subframe * 49), v1::ClassEndpoint()});
}

// A version 2.0 device: clock source 0x10 clocks input terminal 1; playback interface 1,
// setting 1 of `channels` x `subslot` bytes on endpoint 0x01 (asynchronous) with its feedback
// endpoint 0x81.
inline Bytes Version2Device(int channels, int subslot, int bits, std::uint32_t formats = 1) {
    return Configuration(
        {Association(0, 2), Interface(0, 0, 0, 1, 0x20), v2::ControlHeader(), v2::ClockSource(0x10),
         v2::InputTerminal(1, 0x10, channels), Interface(1, 0, 0, 2, 0x20),
         Interface(1, 1, 2, 2, 0x20), v2::StreamingGeneral(1, formats, channels),
         v2::FormatTypeOne(subslot, bits), v2::Endpoint(0x01, 0x05, channels * subslot * 13),
         v2::ClassEndpoint(), v2::Endpoint(0x81, 0x11, 4)});
}

}  // namespace uac
