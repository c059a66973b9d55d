/*
 * Parses a USB configuration descriptor into an XstLayout of audio-class streaming alternate
 * settings that have an isochronous playback endpoint. XstParseConfiguration steps descriptor by
 * descriptor, and Descriptor dispatches each one into a Walk that describes the interface opened
 * last. FinishInterface checks that interface and stores it when the next interface starts or the
 * walk ends. The input-terminal-to-clock map from version-2 control interfaces survives across
 * interfaces and is applied to the stored settings after the walk. The lookup functions then
 * search the stored settings.
 */
#include "companions/xfilt/stream/xst_descriptors.h"

/* Descriptor types and the audio class's subtypes. */
enum {
    kTypeConfiguration = 0x02,
    kTypeInterface = 0x04,
    kTypeEndpoint = 0x05,
    kTypeClassInterface = 0x24,
    kClassAudio = 0x01,
    kSubclassControl = 0x01,
    kSubclassStreaming = 0x02,
    kProtocolVersion2 = 0x20,
    kControlInputTerminal = 0x02,
    kStreamingGeneral = 0x01,
    kStreamingFormatType = 0x02,
    kFormatTypeOne = 0x01,
    kFormatTagPcm = 0x0001,
    kFormatBitsPcm = 0x00000001u
};

/* What is known of the interface descriptor being walked and the setting it may describe. */
typedef struct Walk {
    uint8_t inInterface;
    uint8_t audio;
    uint8_t subclass;
    uint8_t declaredEndpoints;
    uint8_t seenEndpoints;
    uint8_t haveGeneral;
    uint8_t haveFormat;
    uint8_t haveEndpoint;
    uint8_t pcm;
    uint8_t formatType;
    XstAltSetting alt;
    /* Kept across StartInterface's clear, because the terminals belong to a control interface, not
       to the streaming setting that links to them. */
    uint8_t terminalClock[256]; /* version 2: input terminal ID -> its clock entity */
} Walk;

static uint32_t Le16(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8);
}

static uint32_t Le24(const uint8_t* p) {
    return Le16(p) | ((uint32_t)p[2] << 16);
}

static uint32_t Le32(const uint8_t* p) {
    return Le24(p) | ((uint32_t)p[3] << 24);
}

static void Clear(void* memory, uint32_t size) {
    uint8_t* bytes = (uint8_t*)memory;
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = 0;
}

/* Ends the interface descriptor being walked; 0 when it contradicts itself. */
static int FinishInterface(Walk* walk, XstLayout* layout) {
    /* Descriptors before the first interface have nothing to finish. */
    if (!walk->inInterface) return 1;
    walk->inInterface = 0;
    if (walk->seenEndpoints != walk->declaredEndpoints) return 0;
    /* Interfaces that are not audio streaming, or have no playback endpoint, are skipped without
       error. */
    if (!walk->audio || walk->subclass != kSubclassStreaming || !walk->haveEndpoint) return 1;
    XstAltSetting* alt = &walk->alt;
    if (XstFindAlt(layout, alt->interfaceNumber, alt->alternateSetting) != NULL) return 0;
    if (walk->haveFormat && walk->formatType == kFormatTypeOne) {
        /* Example: 2-byte subframes with a 24-bit resolution contradict each other and make the
           whole configuration malformed. */
        if (alt->subframeBytes == 0 || alt->bitResolution == 0 ||
            alt->bitResolution > 8u * alt->subframeBytes)
            return 0;
        /* `understood` stays 0 from the clear unless every check here passes. */
        alt->understood = walk->haveGeneral && walk->pcm && alt->channels >= 1 &&
                          alt->channels <= XST_MAX_CHANNELS && alt->subframeBytes <= 4;
    }
    /* Settings beyond XST_MAX_ALTS are dropped without error. */
    if (layout->altCount < XST_MAX_ALTS) layout->alts[layout->altCount++] = *alt;
    return 1;
}

static int StartInterface(Walk* walk, const uint8_t* d, uint32_t length) {
    if (length < 9) return 0;
    uint8_t terminals[256];
    for (int i = 0; i < 256; ++i)
        terminals[i] = walk->terminalClock[i];
    Clear(walk, sizeof *walk);
    for (int i = 0; i < 256; ++i)
        walk->terminalClock[i] = terminals[i];
    walk->inInterface = 1;
    /* Standard interface fields: number, alternate setting, endpoint count, class, subclass,
       protocol; any protocol other than 0x20 counts as version 1. */
    walk->declaredEndpoints = d[4];
    walk->audio = d[5] == kClassAudio;
    walk->subclass = d[6];
    walk->alt.version = d[7] == kProtocolVersion2 ? 2 : 1;
    walk->alt.interfaceNumber = d[2];
    walk->alt.alternateSetting = d[3];
    return 1;
}

static int ControlDescriptor(Walk* walk, const uint8_t* d, uint32_t length) {
    if (d[2] != kControlInputTerminal || walk->alt.version != 2) return 1;
    if (length < 17) return 0;
    /* The version-2 input terminal's ID at byte 3 maps to its clock source ID at byte 7. */
    walk->terminalClock[d[3]] = d[7];
    return 1;
}

static int GeneralDescriptor(Walk* walk, const uint8_t* d, uint32_t length) {
    /* A second general descriptor in one setting is malformed. */
    if (walk->haveGeneral) return 0;
    walk->haveGeneral = 1;
    XstAltSetting* alt = &walk->alt;
    if (alt->version == 1) {
        if (length < 7) return 0;
        alt->terminalLink = d[3];
        walk->pcm = Le16(d + 5) == kFormatTagPcm;
        return 1;
    }
    if (length < 16) return 0;
    alt->terminalLink = d[3];
    walk->pcm = d[5] == kFormatTypeOne && Le32(d + 6) == kFormatBitsPcm;
    /* Version 2 gives the channel count here; version 1 gives it in the format descriptor. */
    alt->channels = d[10];
    return 1;
}

static int FormatDescriptor(Walk* walk, const uint8_t* d, uint32_t length) {
    if (walk->haveFormat || length < 4) return 0;
    walk->haveFormat = 1;
    walk->formatType = d[3];
    /* Other format types are accepted but leave the sizes at zero, so the setting is not
       understood. */
    if (d[3] != kFormatTypeOne) return 1;
    XstAltSetting* alt = &walk->alt;
    if (alt->version == 2) {
        if (length < 6) return 0;
        alt->subframeBytes = d[4];
        alt->bitResolution = d[5];
        return 1;
    }
    if (length < 8) return 0;
    alt->channels = d[4];
    alt->subframeBytes = d[5];
    alt->bitResolution = d[6];
    uint32_t count = d[7];
    /* A frequency count of 0 means a continuous range of two 3-byte rates; otherwise count 3-byte
       rates follow, so count 2 needs 14 bytes. */
    if (count == 0) {
        if (length < 14) return 0;
        alt->rateRange = 1;
        alt->rateLow = Le24(d + 8);
        alt->rateHigh = Le24(d + 11);
        return alt->rateLow <= alt->rateHigh;
    }
    if (length < 8 + 3 * count) return 0;
    /* Rates beyond XST_MAX_RATES are dropped. */
    for (uint32_t i = 0; i < count && i < XST_MAX_RATES; ++i)
        alt->rates[alt->rateCount++] = Le24(d + 8 + 3 * i);
    return 1;
}

static int EndpointDescriptor(Walk* walk, const uint8_t* d, uint32_t length) {
    if (length < 7 || !walk->inInterface) return 0;
    /* Every endpoint counts toward the declared number, including those skipped below. */
    ++walk->seenEndpoints;
    uint8_t address = d[2];
    uint8_t attributes = d[3];
    int isochronous = (attributes & 0x03) == 0x01;
    /* Usage bits 5:4 equal to 01 mark a feedback endpoint; address bit 7 set marks an IN endpoint. */
    int feedback = ((attributes >> 4) & 0x03) == 0x01;
    if (!walk->audio || walk->subclass != kSubclassStreaming || !isochronous || feedback ||
        (address & 0x80) != 0)
        return 1;
    if (walk->haveEndpoint) return 0; /* two playback endpoints in one setting */
    walk->haveEndpoint = 1;
    walk->alt.endpoint = address;
    return 1;
}

static int Descriptor(Walk* walk, XstLayout* layout, const uint8_t* d, uint32_t length) {
    switch (d[1]) {
        case kTypeConfiguration:
            return 0; /* a second configuration inside the first */
        case kTypeInterface:
            return FinishInterface(walk, layout) && StartInterface(walk, d, length);
        case kTypeEndpoint:
            return EndpointDescriptor(walk, d, length);
        case kTypeClassInterface:
            /* Class-specific descriptors matter only inside audio interfaces. */
            if (!walk->inInterface || !walk->audio || length < 3) return 1;
            if (walk->subclass == kSubclassControl) return ControlDescriptor(walk, d, length);
            if (walk->subclass != kSubclassStreaming) return 1;
            if (d[2] == kStreamingGeneral) return GeneralDescriptor(walk, d, length);
            if (d[2] == kStreamingFormatType) return FormatDescriptor(walk, d, length);
            return 1;
        default:
            return 1;
    }
}

XstParseResult XstParseConfiguration(const uint8_t* bytes, uint32_t size, XstLayout* layout) {
    Clear(layout, sizeof *layout);
    /* The layout is cleared first, so every result other than XST_PARSED leaves it empty;
       XST_PARTIAL asks for more bytes. */
    if (bytes == NULL || size < 4) return XST_PARTIAL;
    uint32_t total = Le16(bytes + 2);
    if (bytes[0] < 9 || bytes[1] != kTypeConfiguration || total < bytes[0]) return XST_MALFORMED;
    if (size < total) return XST_PARTIAL;
    Walk walk;
    Clear(&walk, sizeof walk);
    uint32_t at = bytes[0];
    while (at < total) {
        /* Fewer than two remaining bytes give length 0. Lengths below 2 or past the total are
           malformed, and this rule also guarantees the loop advances. */
        uint32_t length = total - at >= 2 ? bytes[at] : 0;
        if (length < 2 || length > total - at || !Descriptor(&walk, layout, bytes + at, length)) {
            Clear(layout, sizeof *layout);
            return XST_MALFORMED;
        }
        at += length;
    }
    if (!FinishInterface(&walk, layout)) {
        Clear(layout, sizeof *layout);
        return XST_MALFORMED;
    }
    for (uint32_t i = 0; i < layout->altCount; ++i) {
        XstAltSetting* alt = &layout->alts[i];
        /* This runs after the walk, so a terminal declared anywhere in the configuration counts;
           an unset entry gives clock 0. */
        if (alt->version == 2) alt->clockId = walk.terminalClock[alt->terminalLink];
    }
    return XST_PARSED;
}

const XstAltSetting* XstFindAlt(const XstLayout* layout, uint32_t number, uint32_t alternate) {
    for (uint32_t i = 0; i < layout->altCount && i < XST_MAX_ALTS; ++i) {
        const XstAltSetting* alt = &layout->alts[i];
        if (alt->interfaceNumber == number && alt->alternateSetting == alternate) return alt;
    }
    return NULL;
}

int XstIsPlaybackInterface(const XstLayout* layout, uint32_t number) {
    for (uint32_t i = 0; i < layout->altCount && i < XST_MAX_ALTS; ++i)
        if (layout->alts[i].interfaceNumber == number) return 1;
    return 0;
}

int XstAltAllowsRate(const XstAltSetting* alt, uint32_t rate) {
    if (rate == 0) return 0;
    /* Version-2 settings carry no rates here, so any nonzero rate is accepted. */
    if (alt->version == 2) return 1;
    if (alt->rateRange && rate >= alt->rateLow && rate <= alt->rateHigh) return 1;
    for (uint32_t i = 0; i < alt->rateCount && i < XST_MAX_RATES; ++i)
        if (alt->rates[i] == rate) return 1;
    return 0;
}
