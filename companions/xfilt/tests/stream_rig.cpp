/*
 * Builds the requests a class driver would send down the stream path and hands each one to
 * XstDeviceUrbDown with the rig's memory callbacks. Each request sits in a heap Block sized for
 * its variable part. Its data lives in vectors local to the call, reached either directly or
 * through a FakeMdl that Map resolves. Every request is sent, and completed through XstDeviceUrbUp
 * where the path answers XST_WATCH, before the call returns. SetSound and OfflineRender both use
 * DefaultStage, so the device and the offline render run with the same speaker block.
 */
#include "companions/xfilt/tests/stream_rig.h"

#include <cmath>
#include <cstddef>
#include <numeric>

namespace stream_rig {

std::array<sound_lab::Speaker, 8> DefaultStage() {
    // L 135 deg, R 45, C 90, SUB 90, LS 180, RS 0, LB 225, RB 315.
    const double degrees[8] = {135, 45, 90, 90, 180, 0, 225, 315};
    // Every level is 1 and each angle is converted from degrees to radians; for example, 135
    // degrees becomes about 2.356.
    std::array<sound_lab::Speaker, 8> speakers{};
    for (std::size_t i = 0; i < 8; ++i)
        speakers[i] = {1.0F, static_cast<float>(degrees[i] * sound_lab::kPi / 180)};
    return speakers;
}

// Fills the bytes from a linear congruential generator that wraps modulo 2^32 through unsigned
// overflow, so the same seed always gives the same bytes.
Bytes RandomBytes(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& b : bytes) {
        seed = seed * 1664525U + 1013904223U;
        // Each byte takes the state's top eight bits, which vary more than the low bits of such a
        // generator.
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

Bytes OfflineRender(const Bytes& samples, const XsFormat& format, Sound sound) {
    // A new Lab is made on every call, so the render always starts from a fresh stream state.
    sound_lab::Lab lab(format.sampleRate, format.channels, format.bytesPerSample);
    lab.SetVirtual(sound.virtualOn, DefaultStage());
    lab.SetRoom(sound.room);
    // A block of 2^30 frames covers the whole input in a single pass.
    return lab.RunBytes(samples, 1U << 30);
}

Rig::Rig() : device_(std::make_unique<XstDevice>()) {
    // The control is initialized before its address is handed to the device.
    XsControlInit(&control_);
    XstDeviceInit(device_.get(), &control_);
    // The path resolves each MDL through this callback; the context is left null because Map
    // ignores it.
    memory_.map = &Rig::Map;
    memory_.context = nullptr;
}

std::uint8_t* Rig::Map(void*, void* mdl, std::uint32_t* bytes) {
    // Only FakeMdl values ever reach the path as MDLs from this rig, so the cast holds.
    auto* fake = static_cast<FakeMdl*>(mdl);
    *bytes = fake->bytes;
    return fake->data;
}

void Rig::SetSound(Sound sound) {
    // Uses the same stage block as OfflineRender, so the device and the offline render agree.
    XsControlSetVirtual(&control_, sound.virtualOn, sound_lab::Block(DefaultStage()).data());
    XsControlSetRoom(&control_, sound.room);
}

XstAfter Rig::ReadDescriptor(const Bytes& bytes, Form form) {
    // The path works on a copy, so the caller's bytes stay unchanged; the copy and the MDL stay
    // alive until both Down and Up have run.
    Bytes copy = bytes;
    FakeMdl mdl{copy.data(), static_cast<std::uint32_t>(copy.size())};
    Block block(sizeof(XstUrbDescriptorRequest));
    auto* urb = block.As<XstUrbDescriptorRequest>();
    urb->Hdr.Length = sizeof(XstUrbDescriptorRequest);
    urb->Hdr.Function = XST_URB_GET_DESCRIPTOR_FROM_DEVICE;
    // Descriptor type 2 is the configuration descriptor.
    urb->DescriptorType = 0x02;
    urb->TransferBufferLength = static_cast<std::uint32_t>(copy.size());
    if (form == Form::kBuffer)
        urb->TransferBuffer = copy.data();
    else
        urb->TransferBufferMDL = &mdl;
    XstAfter after = XstDeviceUrbDown(device_.get(), urb, &memory_);
    // The rig plays the completion here, handing the same request back up.
    if (after == XST_WATCH) XstDeviceUrbUp(device_.get(), urb, &memory_);
    return after;
}

XstAfter Rig::Select(int number, int alternate,
                     const std::vector<std::pair<int, std::uintptr_t>>& pipes, int status) {
    // With no pipes there is still room for one pipe entry, so the interface information never
    // ends before its Pipes member. With two pipes, the size is offsetof(Pipes) + 2 *
    // sizeof(XstPipeInformation).
    const std::size_t infoSize = offsetof(XstInterfaceInformation, Pipes) +
                                 (pipes.empty() ? 1 : pipes.size()) * sizeof(XstPipeInformation);
    const std::size_t size = offsetof(XstUrbSelectInterface, Interface) + infoSize;
    Block block(size);
    auto* urb = block.As<XstUrbSelectInterface>();
    urb->Hdr.Length = static_cast<std::uint16_t>(size);
    urb->Hdr.Function = XST_URB_SELECT_INTERFACE;
    urb->Interface.Length = static_cast<std::uint16_t>(infoSize);
    urb->Interface.InterfaceNumber = static_cast<std::uint8_t>(number);
    urb->Interface.AlternateSetting = static_cast<std::uint8_t>(alternate);
    urb->Interface.NumberOfPipes = static_cast<std::uint32_t>(pipes.size());
    XstAfter after = XstDeviceUrbDown(device_.get(), urb, &memory_);
    // The bus driver fills in the pipes and the status.
    urb->Hdr.Status = status;
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        urb->Interface.Pipes[i].EndpointAddress = static_cast<std::uint8_t>(pipes[i].first);
        urb->Interface.Pipes[i].PipeHandle = reinterpret_cast<void*>(pipes[i].second);
        urb->Interface.Pipes[i].PipeType = 1;  // isochronous
    }
    if (after == XST_WATCH) XstDeviceUrbUp(device_.get(), urb, &memory_);
    return after;
}

void Rig::SetEndpointRate(int endpoint, std::uint32_t rate, Form form) {
    // The rate goes out as three little-endian bytes; for example, 48000 (0x00BB80) becomes {0x80,
    // 0xBB, 0x00}.
    Bytes data = {static_cast<std::uint8_t>(rate), static_cast<std::uint8_t>(rate >> 8),
                  static_cast<std::uint8_t>(rate >> 16)};
    FakeMdl mdl{data.data(), 3};
    Block block(sizeof(XstUrbClassRequest));
    auto* urb = block.As<XstUrbClassRequest>();
    urb->Hdr.Length = sizeof(XstUrbClassRequest);
    urb->Hdr.Function = XST_URB_CLASS_ENDPOINT;
    urb->TransferBufferLength = 3;
    if (form == Form::kBuffer)
        urb->TransferBuffer = data.data();
    else
        urb->TransferBufferMDL = &mdl;
    urb->Request = 0x01;  // SET_CUR
    urb->Value = 0x0100;  // SAMPLING_FREQ_CONTROL
    urb->Index = static_cast<std::uint16_t>(endpoint);
    // The answer is ignored and the request is never completed back up.
    XstDeviceUrbDown(device_.get(), urb, &memory_);
}

void Rig::SetClockRate(int clock, int interface, std::uint32_t rate) {
    Bytes data(4);
    for (int i = 0; i < 4; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rate >> (8 * i));
    Block block(sizeof(XstUrbClassRequest));
    auto* urb = block.As<XstUrbClassRequest>();
    urb->Hdr.Length = sizeof(XstUrbClassRequest);
    urb->Hdr.Function = XST_URB_CLASS_INTERFACE;
    urb->TransferBufferLength = 4;
    urb->TransferBuffer = data.data();
    urb->Request = 0x01;  // CUR
    urb->Value = 0x0100;  // CS_SAM_FREQ_CONTROL, channel 0
    // The clock ID goes in the high byte and the interface in the low byte; for example, clock
    // 0x10 with interface 0 gives 0x1000.
    urb->Index = static_cast<std::uint16_t>((clock << 8) | interface);
    XstDeviceUrbDown(device_.get(), urb, &memory_);
}

void Rig::SetRateByControlTransfer(int requestType, int index, const Bytes& data) {
    Bytes copy = data;
    Block block(sizeof(XstUrbControlTransfer));
    auto* urb = block.As<XstUrbControlTransfer>();
    urb->Hdr.Length = sizeof(XstUrbControlTransfer);
    urb->Hdr.Function = XST_URB_CONTROL_TRANSFER;
    urb->TransferBufferLength = static_cast<std::uint32_t>(copy.size());
    urb->TransferBuffer = copy.data();
    const int length = static_cast<int>(copy.size());
    // Setup packet fields, in order: bmRequestType, bRequest 1, wValue 0x0100 as low and high
    // bytes, then wIndex and wLength little-endian. For example, index 0x1000 gives the bytes
    // 0x00, 0x10.
    const int setup[8] = {requestType,  0x01,       0x00,          0x01,
                          index & 0xFF, index >> 8, length & 0xFF, length >> 8};
    for (int i = 0; i < 8; ++i)
        urb->SetupPacket[i] = static_cast<std::uint8_t>(setup[i]);
    XstDeviceUrbDown(device_.get(), urb, &memory_);
}

Bytes Rig::Send(const Transfer& transfer, const Bytes& data) {
    const std::uint32_t total =
        std::accumulate(transfer.packets.begin(), transfer.packets.end(), 0U);
    // The lead of firstOffset pseudo-random bytes comes first, and then the first `total` bytes of
    // data; data must hold at least that many bytes.
    Bytes buffer = RandomBytes(transfer.firstOffset, 99);
    buffer.insert(buffer.end(), data.begin(), data.begin() + total);
    FakeMdl mdl{buffer.data(), static_cast<std::uint32_t>(buffer.size())};
    const std::size_t packets = transfer.packets.size();
    const std::size_t size = offsetof(XstUrbIsoch, IsoPacket) + packets * sizeof(XstIsoPacket);
    Block block(size);
    auto* urb = block.As<XstUrbIsoch>();
    urb->Hdr.Length = static_cast<std::uint16_t>(size);
    urb->Hdr.Function =
        transfer.chainedMdl ? XST_URB_ISOCH_TRANSFER_CHAINED_MDL : XST_URB_ISOCH_TRANSFER;
    urb->PipeHandle = reinterpret_cast<void*>(transfer.pipe);
    // Bit 0 marks an IN transfer.
    urb->TransferFlags = transfer.in ? 0x1U : 0x0U;
    urb->TransferBufferLength = static_cast<std::uint32_t>(buffer.size());
    if (transfer.form == Form::kBuffer)
        urb->TransferBuffer = buffer.data();
    else
        urb->TransferBufferMDL = &mdl;
    urb->NumberOfPackets = static_cast<std::uint32_t>(packets);
    // Packets follow one another after the lead; for example, a lead of 8 with packets {192, 196}
    // gives offsets 8 and 200.
    std::uint32_t offset = transfer.firstOffset;
    for (std::size_t i = 0; i < packets; ++i) {
        urb->IsoPacket[i].Offset = offset;
        urb->IsoPacket[i].Length = 0xFFFFFFFFU;  // not used for OUT packets
        offset += transfer.packets[i];
    }
    XstDeviceUrbDown(device_.get(), urb, &memory_);
    return buffer;
}

}  // namespace stream_rig
