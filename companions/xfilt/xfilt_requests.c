/*
 * Answers the control requests against an XfiltState and maps USB hardware IDs to control device
 * names. XfiltHandleRequest checks each code's buffer sizes first, then hands the buffers to one
 * handler per code. Each handler checks the values, updates the state and writes an answer of two
 * little-endian words. Effect and Virtual pass the setting to the `sound` control first, and store
 * it only when that call accepts it. XfiltParseHardwareId reads the vendor and product IDs from an
 * ID's text, and XfiltFormatLinkName builds a name from them, both in UTF-16 code units.
 */
#include "companions/xfilt/xfilt_requests.h"

const uint16_t kXfiltFixedLinkName[] = u"\\DosDevices\\Class#Tonebridge&D47A&00";

/* Builds the value byte by byte, so it needs no alignment and gives the same result on any host:
   bytes 78 56 34 12 give 0x12345678. */
static uint32_t Le32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

/* Inverse of Le32: writes the lowest byte first. */
static void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = (uint8_t)(v >> (8 * i));
}

/* Operation, index and value of a control word request; reads, writes and answers the value. */
static XfiltOutcome ControlWord(XfiltState* state, const uint8_t* in, uint8_t* out,
                                uint32_t* returned) {
    /* Operation and index are 16-bit fields at offsets 0 and 2, and the value is at 4. All three
       are read before `out` is touched, because `out` may alias `in`. */
    uint32_t operation = (uint32_t)in[0] | ((uint32_t)in[1] << 8);
    uint32_t index = (uint32_t)in[2] | ((uint32_t)in[3] << 8);
    uint32_t value = Le32(in + 4);
    /* Only indexes 0 to 15 reach the array; for a refused write nothing is stored. */
    if (index >= XFILT_CONTROL_WORDS) return XFILT_BAD_PARAMETER;
    if (operation == XFILT_OP_WRITE)
        state->controlWords[index] = value;
    else if (operation != XFILT_OP_READ)
        return XFILT_BAD_PARAMETER;
    /* Echoes the operation and index, then the word as it stands now, so a write answers with the
       value just stored. */
    for (int i = 0; i < 4; ++i)
        out[i] = in[i];
    PutLe32(out + 4, state->controlWords[index]);
    *returned = 8;
    return XFILT_DONE;
}

static XfiltOutcome Effect(XfiltState* state, const uint8_t* in, uint8_t* out, uint32_t* returned) {
    /* The effect code is the word at offset 4; bytes 0 to 3 are not looked at. */
    uint32_t effect = Le32(in + 4);
    /* The state changes only when the code is in range and the sound control accepts the room, so
       a refused request keeps the old effect. */
    if (effect > XFILT_EFFECT_LAST || XsControlSetRoom(&state->sound, effect) != 0)
        return XFILT_BAD_PARAMETER;
    state->effect = effect;
    PutLe32(out, 0);
    PutLe32(out + 4, effect);
    *returned = 8;
    return XFILT_DONE;
}

static XfiltOutcome Virtual(XfiltState* state, const uint8_t* in) {
    /* The enable flag at offset 4 must be 0 or 1. The block starts at 8, and 8 + 64 = 72 bytes is
       exactly XFILT_VIRTUAL_SIZE, so the copy stays inside the input. */
    uint32_t enable = Le32(in + 4);
    if (enable > 1 || XsControlSetVirtual(&state->sound, enable, in + 8) != 0)
        return XFILT_BAD_PARAMETER;
    state->virtualEnable = enable;
    for (uint32_t i = 0; i < XFILT_SPEAKER_BLOCK_SIZE; ++i)
        state->speakerBlock[i] = in[8 + i];
    return XFILT_DONE;
}

static XfiltOutcome Status(const XfiltState* state, const uint8_t* in, uint8_t* out,
                           uint32_t* returned) {
    /* The request word must be 1, and the answer echoes it. */
    if (Le32(in) != 1) return XFILT_BAD_PARAMETER;
    /* Attached, virtual on and effect 3 give 0x1 | 0x2 | 0x300 = 0x303. */
    uint32_t status = (state->attached != 0 ? XFILT_STATUS_ATTACHED : 0) |
                      (state->virtualEnable != 0 ? XFILT_STATUS_VIRTUAL : 0) |
                      (state->effect << XFILT_STATUS_EFFECT_SHIFT);
    PutLe32(out, 1);
    PutLe32(out + 4, status);
    *returned = 8;
    return XFILT_DONE;
}

XfiltOutcome XfiltHandleRequest(XfiltState* state, uint32_t code, const uint8_t* in,
                                uint32_t inSize, uint8_t* out, uint32_t outSize,
                                uint32_t* returned) {
    *returned = 0;
    switch (code) {
        case XFILT_CODE_CONTROL_WORD:
            /* A missing buffer is reported as XFILT_BAD_SIZE too, before any handler reads. */
            if (in == 0 || out == 0 || inSize != 8 || outSize != 8) return XFILT_BAD_SIZE;
            return ControlWord(state, in, out, returned);
        case XFILT_CODE_EFFECT:
            if (in == 0 || out == 0 || inSize != 8 || outSize != 8) return XFILT_BAD_SIZE;
            return Effect(state, in, out, returned);
        case XFILT_CODE_VIRTUAL:
            /* There is no answer, so `out` may be null and `returned` stays 0. */
            if (in == 0 || inSize != XFILT_VIRTUAL_SIZE || outSize != 0) return XFILT_BAD_SIZE;
            return Virtual(state, in);
        case XFILT_CODE_STATUS:
            if (in == 0 || out == 0 || inSize != 8 || outSize != 8) return XFILT_BAD_SIZE;
            return Status(state, in, out, returned);
        default:
            return XFILT_UNKNOWN_CODE;
    }
}

/* Returns -1 for any other code unit, including those above ASCII. */
static int HexDigit(uint16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

/* Four hexadecimal digits after `tag` (compared ignoring case) at `id[at]`; -1 when absent. */
static long HexAfter(const uint16_t* id, size_t length, size_t at, const char* tag) {
    size_t tagLength = 0;
    while (tag[tagLength] != 0)
        ++tagLength;
    /* The tag and four digits must fit before `length`: for the vendor tag at 0 that means at
       least 12 units. */
    if (at + tagLength + 4 > length) return -1;
    for (size_t i = 0; i < tagLength; ++i) {
        uint16_t c = id[at + i];
        /* Only the ID's letters are upper-cased, so the tags passed here must be written in upper
           case. */
        if (c >= 'a' && c <= 'z') c = (uint16_t)(c - 'a' + 'A');
        if (c != (uint16_t)tag[i]) return -1;
    }
    long value = 0;
    /* Takes exactly four digits, at most 0xFFFF; what follows them is not checked here. */
    for (size_t i = 0; i < 4; ++i) {
        int digit = HexDigit(id[at + tagLength + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

int XfiltParseHardwareId(const uint16_t* id, size_t length, uint16_t* vendorId,
                         uint16_t* productId) {
    /* "USB\VID_" 8 characters, four digits, "&PID_" 5 characters, four digits. */
    long vendor = HexAfter(id, length, 0, "USB\\VID_");
    /* The product tag starts at 12, which is 8 tag units plus 4 digits. "USB\VID_12ab&PID_0C3D"
       gives vendor 0x12AB and product 0x0C3D. */
    long product = vendor < 0 ? -1 : HexAfter(id, length, 12, "&PID_");
    /* When either part fails, neither output is written. */
    if (product < 0) return 0;
    *vendorId = (uint16_t)vendor;
    *productId = (uint16_t)product;
    return 1;
}

size_t XfiltFormatLinkName(uint16_t vendorId, uint16_t productId, uint16_t* name, size_t capacity) {
    static const char kPrefix[] = "\\DosDevices\\Class#Tonebridge&";
    static const char kDigits[] = "0123456789ABCDEF";
    size_t prefixLength = sizeof kPrefix - 1;
    /* Prefix, four digits, '&', four digits. `capacity` must also hold the terminator. */
    size_t length = prefixLength + 4 + 1 + 4;
    if (capacity < length + 1) return 0;
    for (size_t i = 0; i < prefixLength; ++i)
        name[i] = (uint16_t)kPrefix[i];
    for (int i = 0; i < 4; ++i) {
        /* Digit i takes the nibble at shift 12, 8, 4, then 0, so 0x0C3D gives "0C3D". The product
           digits start after the '&' at prefixLength + 4. */
        name[prefixLength + i] = (uint16_t)kDigits[(vendorId >> (12 - 4 * i)) & 0xF];
        name[prefixLength + 5 + i] = (uint16_t)kDigits[(productId >> (12 - 4 * i)) & 0xF];
    }
    name[prefixLength + 4] = '&';
    name[length] = 0;
    return length;
}
