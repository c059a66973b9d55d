/*
 * Follows one USB audio device's playback path through the request blocks a filter sees.
 * Configuration descriptor reads and interface selections are acted on after they complete, and
 * they fill `layout` and the selected setting. Sampling-frequency SET_CUR requests and isochronous
 * OUT transfers are handled on their way down. Frequencies are remembered per endpoint or clock in
 * `rates`, so a setting selected after its request still runs at it. `active`, `pipe` and `rate`
 * describe the selection, and `playback` is reset through Stop or Restart whenever these change or
 * the layout is replaced.
 */
#include "companions/xfilt/stream/xst_device.h"

#include <stddef.h>

#include "companions/xfilt/stream/xst_urb.h"

enum {
    kDescriptorConfiguration = 0x02,
    kRequestSetCur = 0x01,
    /* This is the setup packet's wValue: the control selector is in the high byte and the channel
       in the low byte. */
    kSamplingFrequencyControl = 0x0100, /* control selector 1, channel 0 */
    kSetupDirectionIn = 0x80,
    kSetupTypeMask = 0x60,
    kSetupTypeClass = 0x20,
    kSetupRecipientMask = 0x1F,
    kRecipientInterface = 0x01,
    kRecipientEndpoint = 0x02,
    kUrbSelectConfiguration = 0x0000
};

static void CopyBytes(void* to, const void* from, uint32_t size) {
    uint8_t* out = (uint8_t*)to;
    const uint8_t* in = (const uint8_t*)from;
    for (uint32_t i = 0; i < size; ++i)
        out[i] = in[i];
}

/* Whole structures are compared byte for byte, so padding and unused entries take part in the
   comparison. */
static int SameBytes(const void* a, const void* b, uint32_t size) {
    const uint8_t* x = (const uint8_t*)a;
    const uint8_t* y = (const uint8_t*)b;
    for (uint32_t i = 0; i < size; ++i)
        if (x[i] != y[i]) return 0;
    return 1;
}

/* The data of a transfer: its buffer, else its MDL's memory when that holds all `length`
 * bytes; NULL when there is none. */
static uint8_t* TransferBytes(void* buffer, void* mdl, uint32_t length, const XstMemory* memory) {
    /* A zero length gives NULL even when a buffer is present. A mapping shorter than `length` is
       refused rather than read past its end. */
    if (length == 0) return NULL;
    if (buffer != NULL) return (uint8_t*)buffer;
    if (mdl == NULL || memory == NULL || memory->map == NULL) return NULL;
    uint32_t available = 0;
    uint8_t* mapped = memory->map(memory->context, mdl, &available);
    return mapped != NULL && available >= length ? mapped : NULL;
}

static void Stop(XstDevice* device) {
    /* Unlike Restart, this clears `active` and `pipe`, so a later frequency request cannot restart
       anything. */
    device->active = -1;
    device->pipe = NULL;
    device->rate = 0;
    XstPlaybackStop(&device->playback);
}

/* Starts the selected setting afresh at the current frequency, or stops when the core cannot
 * take it. */
static void Restart(XstDevice* device) {
    /* The stream is stopped in every case. A setting that is not understood, or a frequency it
       does not allow, leaves `active` and `pipe` set but playback stopped, and a later allowed
       SET_CUR restarts it through ClassRequest. */
    XstPlaybackStop(&device->playback);
    if (device->active < 0) return;
    const XstAltSetting* alt = &device->layout.alts[device->active];
    if (!alt->understood || !XstAltAllowsRate(alt, device->rate)) return;
    XsFormat format = {device->rate, alt->channels, alt->subframeBytes};
    (void)XstPlaybackStart(&device->playback, &format);
}

/* Matching on version and target together keeps endpoint 1 of a version 1 setting apart from clock
   1 of a version 2 setting. */
static XstRateSlot* FindRate(XstDevice* device, uint32_t version, uint32_t target) {
    for (uint32_t i = 0; i < XST_RATE_SLOTS; ++i) {
        XstRateSlot* slot = &device->rates[i];
        if (slot->used && slot->version == version && slot->target == target) return slot;
    }
    return NULL;
}

static void RememberRate(XstDevice* device, uint32_t version, uint32_t target, uint32_t rate) {
    /* The slot already holding this target is used first, then the first unused slot. When all
       XST_RATE_SLOTS hold other targets, the last slot is overwritten. */
    XstRateSlot* slot = FindRate(device, version, target);
    for (uint32_t i = 0; slot == NULL && i < XST_RATE_SLOTS; ++i)
        if (!device->rates[i].used) slot = &device->rates[i];
    if (slot == NULL) slot = &device->rates[XST_RATE_SLOTS - 1];
    slot->used = 1;
    slot->version = (uint8_t)version;
    slot->target = (uint8_t)target;
    slot->rate = rate;
}

/* 1 when a setting of the layout has its frequency set through `target`. */
static int IsRateTarget(const XstLayout* layout, uint32_t version, uint32_t target) {
    /* A clock ID of 0 never matches, so a version 2 setting without a clock is never a target. */
    for (uint32_t i = 0; i < layout->altCount && i < XST_MAX_ALTS; ++i) {
        const XstAltSetting* alt = &layout->alts[i];
        if (alt->version != version) continue;
        if (version == 1 && alt->endpoint == target) return 1;
        if (version == 2 && alt->clockId != 0 && alt->clockId == target) return 1;
    }
    return 0;
}

/* A class request on its way down. SET_CUR of the sampling frequency goes to the endpoint
 * (version 1, three bytes) or to the clock source named in the index's high byte (version 2,
 * four bytes); a request of the same shape to any other entity is some other control. */
static void ClassRequest(XstDevice* device, uint32_t recipient, uint32_t request, uint32_t value,
                         uint32_t index, const uint8_t* data, uint32_t length) {
    if (request != kRequestSetCur || value != kSamplingFrequencyControl || data == NULL) return;
    /* An endpoint recipient means version 1. An interface recipient is taken as version 2, with
       the entity ID in the index's high byte. */
    uint32_t version = recipient == kRecipientEndpoint ? 1 : 2;
    uint32_t target = version == 1 ? (index & 0xFF) : (index >> 8);
    if (!IsRateTarget(&device->layout, version, target)) return;
    if (length < (version == 1 ? 3u : 4u)) return;
    /* The frequency is little-endian: the bytes 0x44, 0xAC, 0x00 give 0xAC44, which is 44100 Hz. */
    uint32_t rate = (uint32_t)data[0] | ((uint32_t)data[1] << 8) | ((uint32_t)data[2] << 16);
    if (version == 2) rate |= (uint32_t)data[3] << 24;
    /* The frequency is remembered even when no setting, or another one, is selected. */
    RememberRate(device, version, target, rate);
    if (device->active < 0) return;
    const XstAltSetting* alt = &device->layout.alts[device->active];
    /* Only the selected setting's own endpoint or clock changes the running frequency. */
    if (alt->version != version || (version == 1 ? alt->endpoint : alt->clockId) != target) return;
    device->rate = rate;
    Restart(device);
}

static void ClassUrb(XstDevice* device, XstUrbClassRequest* urb, uint32_t recipient,
                     const XstMemory* memory) {
    if (urb->Hdr.Length < sizeof *urb || (urb->TransferFlags & XST_TRANSFER_DIRECTION_IN)) return;
    uint8_t* data = TransferBytes(urb->TransferBuffer, urb->TransferBufferMDL,
                                  urb->TransferBufferLength, memory);
    ClassRequest(device, recipient, urb->Request, urb->Value, urb->Index, data,
                 urb->TransferBufferLength);
}

static void ControlUrb(XstDevice* device, XstUrbControlTransfer* urb, const XstMemory* memory) {
    if (urb->Hdr.Length < sizeof *urb) return;
    const uint8_t* setup = urb->SetupPacket;
    uint32_t recipient = setup[0] & kSetupRecipientMask;
    /* Only host-to-device class requests to an interface or endpoint are considered. Their
       recipient then chooses the version, the same way the function code does for ClassUrb. */
    if ((setup[0] & kSetupDirectionIn) || (setup[0] & kSetupTypeMask) != kSetupTypeClass ||
        (recipient != kRecipientInterface && recipient != kRecipientEndpoint))
        return;
    uint32_t declared = (uint32_t)setup[6] | ((uint32_t)setup[7] << 8);
    /* wLength from bytes 6 and 7 caps the data length. For example, a wLength of 4 with an 8-byte
       buffer passes 4. */
    uint32_t length = urb->TransferBufferLength < declared ? urb->TransferBufferLength : declared;
    uint8_t* data = TransferBytes(urb->TransferBuffer, urb->TransferBufferMDL,
                                  urb->TransferBufferLength, memory);
    ClassRequest(device, recipient, setup[1], (uint32_t)setup[2] | ((uint32_t)setup[3] << 8),
                 (uint32_t)setup[4] | ((uint32_t)setup[5] << 8), data, length);
}

/* An isochronous transfer on its way down: OUT to the selected endpoint, with a packet table
 * that fits the request block and offsets that rise within the buffer, is processed in place.
 * An OUT packet runs from its offset to the next packet's (the last to the buffer's end), so
 * the packets' data is one run from the first offset on. */
static void Isochronous(XstDevice* device, XstUrbIsoch* urb, const XstMemory* memory) {
    if (device->pipe == NULL || device->playback.frameBytes == 0) return;
    /* The fixed part is checked first so NumberOfPackets can be read. The whole packet table is
       checked next. The XST_MAX_PACKETS bound keeps packets * sizeof(XstIsoPacket) well inside 32
       bits. */
    if (urb->Hdr.Length < offsetof(XstUrbIsoch, IsoPacket)) return;
    if (urb->PipeHandle != device->pipe || (urb->TransferFlags & XST_TRANSFER_DIRECTION_IN)) return;
    uint32_t packets = urb->NumberOfPackets;
    if (packets == 0 || packets > XST_MAX_PACKETS ||
        urb->Hdr.Length < offsetof(XstUrbIsoch, IsoPacket) + packets * sizeof(XstIsoPacket))
        return;
    uint32_t length = urb->TransferBufferLength;
    uint32_t first = urb->IsoPacket[0].Offset;
    uint32_t previous = first;
    if (first > length) return;
    /* Offsets must not fall, and none may pass the buffer's end. For example, offsets 0, 192, 384
       in a 576-byte buffer pass, while 0, 384, 192 leave the transfer untouched. */
    for (uint32_t i = 1; i < packets; ++i) {
        uint32_t offset = urb->IsoPacket[i].Offset;
        if (offset < previous || offset > length) return;
        previous = offset;
    }
    uint8_t* bytes = TransferBytes(urb->TransferBuffer, urb->TransferBufferMDL, length, memory);
    if (bytes == NULL) return;
    /* Each transfer continues the byte stream of the previous one, so a frame split across
       transfers is completed by XstPlaybackProcess. */
    XstPlaybackProcess(&device->playback, device->control, bytes + first, length - first);
    ++device->transfersProcessed;
}

static void DescriptorRead(XstDevice* device, XstUrbDescriptorRequest* urb,
                           const XstMemory* memory) {
    /* A partial read leaves everything as it was. Any other result, including MALFORMED with its
       empty layout, replaces `layout` when it differs, and Stop drops the selection index into the
       old table. An identical descriptor read again keeps the stream running. */
    uint8_t* bytes = TransferBytes(urb->TransferBuffer, urb->TransferBufferMDL,
                                   urb->TransferBufferLength, memory);
    XstParseResult result =
        XstParseConfiguration(bytes, urb->TransferBufferLength, &device->scratch);
    if (result == XST_PARTIAL) return;
    if (SameBytes(&device->scratch, &device->layout, sizeof device->layout)) return;
    CopyBytes(&device->layout, &device->scratch, sizeof device->layout);
    Stop(device);
}

static void InterfaceSelected(XstDevice* device, XstUrbSelectInterface* urb) {
    const uint32_t at = offsetof(XstUrbSelectInterface, Interface);
    const uint32_t pipesAt = offsetof(XstInterfaceInformation, Pipes);
    XstInterfaceInformation* info = &urb->Interface;
    /* The header must reach the pipe array, and the interface's Length must cover its fixed part
       without running past the request block. */
    if (urb->Hdr.Length < at + pipesAt || info->Length < pipesAt ||
        info->Length > urb->Hdr.Length - at)
        return;
    uint32_t number = info->InterfaceNumber;
    if (!XstIsPlaybackInterface(&device->layout, number)) return;
    /* Any selection on the active interface stops its stream first. One without playback leaves it
       stopped, and other interfaces never disturb it. */
    if (device->active >= 0 && device->layout.alts[device->active].interfaceNumber == number)
        Stop(device);
    const XstAltSetting* alt = XstFindAlt(&device->layout, number, info->AlternateSetting);
    if (alt == NULL) return; /* a setting without playback: the stream rests */
    uint32_t pipes = info->NumberOfPipes;
    /* Pipes past the interface's Length are not read. For example, a Length covering two pipe
       entries gives room 2, so a NumberOfPipes of 3 leaves the stream stopped. */
    uint32_t room = (info->Length - pipesAt) / sizeof(XstPipeInformation);
    if (pipes > room) return;
    void* pipe = NULL;
    for (uint32_t i = 0; i < pipes && pipe == NULL; ++i)
        if (info->Pipes[i].EndpointAddress == alt->endpoint) pipe = info->Pipes[i].PipeHandle;
    if (pipe == NULL) return;
    /* The pointer difference gives the index in `layout.alts`. It stays valid until a changed
       descriptor runs Stop. */
    device->active = (int32_t)(alt - device->layout.alts);
    device->pipe = pipe;
    const XstRateSlot* slot =
        FindRate(device, alt->version, alt->version == 1 ? alt->endpoint : alt->clockId);
    /* The rate comes from an earlier SET_CUR for this endpoint or clock. Without one it stays 0
       until a request arrives. */
    device->rate = slot != NULL ? slot->rate : 0;
    /* A version 1 setting with one fixed frequency needs no request to run at it. */
    if (alt->version == 1 && alt->rateCount == 1 && !alt->rateRange) device->rate = alt->rates[0];
    Restart(device);
}

void XstDeviceInit(XstDevice* device, const XsControl* control) {
    /* Zeroing the whole structure empties the layout and rate slots and leaves playback stopped
       with frameBytes 0. */
    uint8_t* bytes = (uint8_t*)device;
    for (size_t i = 0; i < sizeof *device; ++i)
        bytes[i] = 0;
    device->control = control;
    device->active = -1;
}

XstAfter XstDeviceUrbDown(XstDevice* device, void* urb, const XstMemory* memory) {
    XstUrbHeader* header = (XstUrbHeader*)urb;
    if (header == NULL || header->Length < sizeof *header) return XST_PASS;
    switch (header->Function) {
        case kUrbSelectConfiguration:
            Stop(device); /* every interface is back at its first setting */
            return XST_PASS;
        case XST_URB_SELECT_INTERFACE:
            /* The selection is acted on only after completion, when the bus driver has filled in
               the pipe handles. */
            return XST_WATCH;
        case XST_URB_GET_DESCRIPTOR_FROM_DEVICE: {
            XstUrbDescriptorRequest* request = (XstUrbDescriptorRequest*)urb;
            return header->Length >= sizeof *request &&
                           request->DescriptorType == kDescriptorConfiguration
                       ? XST_WATCH
                       : XST_PASS;
        }
        case XST_URB_ISOCH_TRANSFER:
        /* Only the first MDL is mapped. TransferBytes refuses it unless it holds the whole buffer
           length. */
        case XST_URB_ISOCH_TRANSFER_CHAINED_MDL: /* used when its first MDL holds it all */
            Isochronous(device, (XstUrbIsoch*)urb, memory);
            return XST_PASS;
        case XST_URB_CLASS_ENDPOINT:
            ClassUrb(device, (XstUrbClassRequest*)urb, kRecipientEndpoint, memory);
            return XST_PASS;
        case XST_URB_CLASS_INTERFACE:
            ClassUrb(device, (XstUrbClassRequest*)urb, kRecipientInterface, memory);
            return XST_PASS;
        case XST_URB_CONTROL_TRANSFER:
            ControlUrb(device, (XstUrbControlTransfer*)urb, memory);
            return XST_PASS;
        default:
            return XST_PASS;
    }
}

void XstDeviceUrbUp(XstDevice* device, void* urb, const XstMemory* memory) {
    XstUrbHeader* header = (XstUrbHeader*)urb;
    /* A failed request changes nothing, so a failed selection keeps the previous stream. */
    if (header == NULL || header->Length < sizeof *header || header->Status < 0) return;
    if (header->Function == XST_URB_SELECT_INTERFACE)
        InterfaceSelected(device, (XstUrbSelectInterface*)urb);
    else if (header->Function == XST_URB_GET_DESCRIPTOR_FROM_DEVICE &&
             header->Length >= sizeof(XstUrbDescriptorRequest))
        DescriptorRead(device, (XstUrbDescriptorRequest*)urb, memory);
}

int XstDeviceProcessing(const XstDevice* device) {
    return device->pipe != NULL && device->playback.frameBytes != 0;
}
