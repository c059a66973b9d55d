// The extension driver's playback path: a configuration descriptor (walked on its own and as a
// completed descriptor read), then a script of the class driver's request blocks: interface
// selections, sampling-frequency requests in each form, isochronous transfers with any packet
// table, to the playback pipe or another, OUT or IN, in a buffer or behind an MDL, and sound
// settings switched on and off. Every block and buffer is allocated to exactly the size it
// declares, so a read past its end is a sanitizer finding. A capture transfer, a transfer to
// another pipe, or any transfer while the sound is off that comes back changed is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "companions/xfilt/sound/xs_settings.h"
#include "companions/xfilt/stream/xst_device.h"
#include "companions/xfilt/stream/xst_urb.h"

namespace {

// A cursor over the fuzz input; past the end every read yields zero, so a script that runs short
// keeps going with zero fields.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Little-endian: Word(2) over bytes 0x34, 0x12 gives 0x1234, and bytes past the end count as
    // zero.
    std::uint32_t Word(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return value;
    }
    std::vector<std::uint8_t> Take(std::size_t count) {
        // Clamped to what is left, so Take(5) with two bytes left returns two and leaves the
        // cursor at the end.
        std::size_t n = count < size_ - at_ ? count : size_ - at_;
        std::vector<std::uint8_t> bytes(data_ + at_, data_ + at_ + n);
        at_ += n;
        return bytes;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The MDL handed to the driver: a data pointer and the byte count Map reports for it, which may be
// less than the buffer holds.
struct Mdl {
    std::uint8_t* data;
    std::uint32_t bytes;
};

// Resolves an MDL through kMemory and reports its byte count in `bytes`; the first argument is not
// used.
std::uint8_t* Map(void*, void* mdl, std::uint32_t* bytes) {
    auto* m = static_cast<Mdl*>(mdl);
    *bytes = m->bytes;
    return m->data;
}

const XstMemory kMemory = {Map, nullptr};

// Memory of exactly `size` bytes (at least `least`, which the harness itself fills in).
struct Exact {
    // calloc zero-fills, so fields the harness leaves unset read as zero, and a smaller declared
    // size never shrinks the block below `least`.
    Exact(std::size_t size, std::size_t least)
        : bytes(static_cast<std::uint8_t*>(std::calloc(size > least ? size : least, 1))) {}
    ~Exact() { std::free(bytes); }
    std::uint8_t* bytes;
};

// There are only four distinct handles: index 6 gives 0x1000 + 0x10 * 2 = 0x1020, and so does
// index 2.
std::uintptr_t PipeHandle(std::uint8_t index) {
    return 0x1000 + 0x10 * (index % 4);
}

void Select(XstDevice* device, Input& in) {
    // Zero to four pipes; the information part keeps room for one pipe entry even when there are
    // none.
    std::uint32_t pipes = in.Byte() % 5;
    std::size_t infoSize = offsetof(XstInterfaceInformation, Pipes) +
                           (pipes == 0 ? 1 : pipes) * sizeof(XstPipeInformation);
    std::size_t size = offsetof(XstUrbSelectInterface, Interface) + infoSize;
    // With an odd byte the header declares 0 to size: size 40 and word 100 give 100 % 41 = 18,
    // while the block still holds 40 bytes.
    std::size_t declared = (in.Byte() & 1) ? in.Word(2) % (size + 1) : size;
    Exact memory(declared, size);
    auto* urb = reinterpret_cast<XstUrbSelectInterface*>(memory.bytes);
    urb->Hdr.Length = static_cast<std::uint16_t>(declared);
    urb->Hdr.Function = XST_URB_SELECT_INTERFACE;
    urb->Hdr.Status = (in.Byte() & 7) == 0 ? -1 : 0;
    urb->Interface.InterfaceNumber = in.Byte();
    urb->Interface.AlternateSetting = in.Byte();
    // The interface length and the pipe count may be replaced by input values, so the driver sees
    // counts that disagree with the block.
    urb->Interface.Length = (in.Byte() & 1) ? static_cast<std::uint16_t>(in.Word(2))
                                            : static_cast<std::uint16_t>(infoSize);
    urb->Interface.NumberOfPipes = (in.Byte() & 1) ? in.Word(4) : pipes;
    for (std::uint32_t i = 0; i < pipes; ++i) {
        urb->Interface.Pipes[i].EndpointAddress = in.Byte();
        urb->Interface.Pipes[i].PipeHandle = reinterpret_cast<void*>(PipeHandle(in.Byte()));
    }
    // The completion runs only when the driver watches the block and its status is not negative.
    if (XstDeviceUrbDown(device, urb, &kMemory) == XST_WATCH && urb->Hdr.Status >= 0)
        XstDeviceUrbUp(device, urb, &kMemory);
}

void ClassRequest(XstDevice* device, Input& in, std::uint16_t function) {
    // A payload of zero to five input bytes, copied into a buffer of exactly that size.
    std::vector<std::uint8_t> data = in.Take(in.Byte() % 6);
    Exact buffer(data.size(), 0);
    if (!data.empty()) std::memcpy(buffer.bytes, data.data(), data.size());
    Mdl mdl{buffer.bytes, static_cast<std::uint32_t>(data.size())};
    XstUrbClassRequest urb{};
    // One block in eight declares a header length of 8, shorter than the fields it carries.
    urb.Hdr.Length = (in.Byte() & 7) == 0 ? 8 : sizeof urb;
    urb.Hdr.Function = function;
    urb.TransferFlags = in.Byte() & 1;
    urb.TransferBufferLength = static_cast<std::uint32_t>(data.size());
    // The payload goes either behind an MDL or as a plain pointer, which is null when the payload
    // is empty.
    if (in.Byte() & 1)
        urb.TransferBufferMDL = &mdl;
    else
        urb.TransferBuffer = data.empty() ? nullptr : buffer.bytes;
    urb.Request = in.Byte();
    urb.Value = static_cast<std::uint16_t>(in.Word(2));
    urb.Index = static_cast<std::uint16_t>(in.Word(2));
    XstDeviceUrbDown(device, &urb, &kMemory);
}

void ControlTransfer(XstDevice* device, Input& in) {
    XstUrbControlTransfer urb{};
    urb.Hdr.Length = sizeof urb;
    urb.Hdr.Function = XST_URB_CONTROL_TRANSFER;
    // Every setup packet byte comes from the input; the payload travels only as a plain buffer.
    for (auto& b : urb.SetupPacket)
        b = in.Byte();
    std::vector<std::uint8_t> data = in.Take(in.Byte() % 6);
    Exact buffer(data.size(), 0);
    if (!data.empty()) std::memcpy(buffer.bytes, data.data(), data.size());
    urb.TransferBufferLength = static_cast<std::uint32_t>(data.size());
    urb.TransferBuffer = data.empty() ? nullptr : buffer.bytes;
    XstDeviceUrbDown(device, &urb, &kMemory);
}

void Transfer(XstDevice* device, Input& in, bool soundOn) {
    // Bits of shape: 0x80 up to 1099 packets, 0x40 short header, 0x20 chained-MDL function, 0x10
    // MDL claims half, 0x08 free offsets, 0x04 input start offset, 0x02 MDL buffer, 0x01 capture.
    std::uint8_t shape = in.Byte();
    std::uint32_t packets = (shape & 0x80) ? in.Word(2) % 1100 : 1 + in.Byte() % 32;
    std::uint32_t length = in.Word(2) % 4096;
    std::size_t size = offsetof(XstUrbIsoch, IsoPacket) + packets * sizeof(XstIsoPacket);
    std::size_t declared = (shape & 0x40) ? in.Word(2) % (size + 1) : size;
    Exact memory(declared, size);
    auto* urb = reinterpret_cast<XstUrbIsoch*>(memory.bytes);
    urb->Hdr.Length = static_cast<std::uint16_t>(declared);
    urb->Hdr.Function =
        (shape & 0x20) ? XST_URB_ISOCH_TRANSFER_CHAINED_MDL : XST_URB_ISOCH_TRANSFER;
    std::uint8_t pipe = in.Byte();
    urb->PipeHandle = reinterpret_cast<void*>(PipeHandle(pipe));
    bool capture = (shape & 0x01) != 0;
    urb->TransferFlags = capture ? XST_TRANSFER_DIRECTION_IN : 0;
    urb->TransferBufferLength = length;
    urb->NumberOfPackets = packets;
    std::uint32_t offset = (shape & 0x04) ? in.Byte() : 0;
    // Entries are filled only as far as the block holds them, at 12 bytes each; without free
    // offsets they rise by byte % 64, so start 0 with bytes 10 and 70 gives offsets 0, 10, 16.
    for (std::uint32_t i = 0; i < packets && i < (size - offsetof(XstUrbIsoch, IsoPacket)) / 12;
         ++i) {
        urb->IsoPacket[i].Offset = (shape & 0x08) ? in.Word(2) : offset;
        offset += in.Byte() % 64;
    }
    Exact buffer(length, 0);
    // A known pattern, so any write by the driver shows: shape 2 fills 2, 133, 8 and so on.
    for (std::uint32_t i = 0; i < length; ++i)
        buffer.bytes[i] = static_cast<std::uint8_t>(i * 131 + shape);
    std::vector<std::uint8_t> before(buffer.bytes, buffer.bytes + length);
    Mdl mdl{buffer.bytes, length};
    if (shape & 0x02) {
        urb->TransferBufferMDL = &mdl;
        // The MDL can report half the buffer, so the driver sees fewer bytes than
        // TransferBufferLength.
        if (shape & 0x10) mdl.bytes = length / 2;
    } else {
        urb->TransferBuffer = length == 0 ? nullptr : buffer.bytes;
    }
    // Taken before the call, so the check judges the transfer by the state the device was in when
    // it arrived.
    const bool processing = XstDeviceProcessing(device);
    const void* playbackPipe = device->pipe;
    XstDeviceUrbDown(device, urb, &kMemory);
    bool changed = length != 0 && std::memcmp(before.data(), buffer.bytes, length) != 0;
    // A change is allowed only for an OUT transfer to the playback pipe while the device is
    // processing and some sound setting has been on.
    bool mayChange = !capture && processing && urb->PipeHandle == playbackPipe && soundOn;
    if (changed && !mayChange) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // Up to 1023 descriptor bytes, fewer when the input runs short.
    std::vector<std::uint8_t> descriptor = in.Take(in.Word(2) % 1024);

    // The walk on its own, over exactly the descriptor's bytes.
    {
        Exact bytes(descriptor.size(), 0);
        if (!descriptor.empty()) std::memcpy(bytes.bytes, descriptor.data(), descriptor.size());
        XstLayout layout;
        XstParseResult result =
            XstParseConfiguration(descriptor.empty() ? nullptr : bytes.bytes,
                                  static_cast<std::uint32_t>(descriptor.size()), &layout);
        // A failed walk must report no alternate settings, and no walk may report more than
        // XST_MAX_ALTS.
        if (result != XST_PARSED && layout.altCount != 0) __builtin_trap();
        if (layout.altCount > XST_MAX_ALTS) __builtin_trap();
    }

    static XsControl control;
    static std::unique_ptr<XstDevice> device = std::make_unique<XstDevice>();
    XsControlInit(&control);
    XstDeviceInit(device.get(), &control);
    bool soundOn = false;

    // The descriptor as a completed read, in a buffer or an MDL.
    {
        Exact bytes(descriptor.size(), 0);
        if (!descriptor.empty()) std::memcpy(bytes.bytes, descriptor.data(), descriptor.size());
        Mdl mdl{bytes.bytes, static_cast<std::uint32_t>(descriptor.size())};
        XstUrbDescriptorRequest urb{};
        urb.Hdr.Length = sizeof urb;
        urb.Hdr.Function = XST_URB_GET_DESCRIPTOR_FROM_DEVICE;
        // Type 2 is the USB configuration descriptor; the completion is delivered only when the
        // driver watches the request.
        urb.DescriptorType = 2;
        urb.TransferBufferLength = static_cast<std::uint32_t>(descriptor.size());
        if (in.Byte() & 1)
            urb.TransferBufferMDL = &mdl;
        else
            urb.TransferBuffer = descriptor.empty() ? nullptr : bytes.bytes;
        if (XstDeviceUrbDown(device.get(), &urb, &kMemory) == XST_WATCH)
            XstDeviceUrbUp(device.get(), &urb, &kMemory);
    }

    // At most 64 steps, ending early when the input runs out; the first byte of each step picks
    // one of six actions.
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        switch (in.Byte() % 6) {
            case 0:
                Select(device.get(), in);
                break;
            case 1:
                ClassRequest(device.get(), in, XST_URB_CLASS_ENDPOINT);
                break;
            case 2:
                ClassRequest(device.get(), in, XST_URB_CLASS_INTERFACE);
                break;
            case 3:
                ControlTransfer(device.get(), in);
                break;
            case 4:
                Transfer(device.get(), in, soundOn);
                break;
            default: {
                std::uint8_t choice = in.Byte();
                std::uint8_t block[64] = {};
                // Eight levels of 1.0f, stored little-endian as the bytes 00 00 80 3F in each
                // four-byte slot.
                for (int i = 0; i < 8; ++i) {
                    block[4 * i + 2] = 0x80;  // level 1.0f
                    block[4 * i + 3] = 0x3F;
                }
                // Bit 0 switches the virtual setting and the remaining bits modulo 5 pick the
                // room: choice 0x06 gives virtual off and room 3, which still turns soundOn true.
                XsControlSetVirtual(&control, choice & 1, block);
                XsControlSetRoom(&control, (choice >> 1) % 5);
                // Once on, the stream may still be fading out after it is switched off.
                soundOn = soundOn || (choice & 1) != 0 || (choice >> 1) % 5 != 0;
                break;
            }
        }
    }
    return 0;
}
