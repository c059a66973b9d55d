/* The playback formats of a USB audio device (class versions 1.0 and 2.0), learned from its
 * configuration descriptor as it passes up to the class driver: every alternate setting of an
 * audio streaming interface that has an isochronous OUT data endpoint, with its Format Type I
 * description. Plain C without any system header; reads only within the bytes it is given. */
#ifndef COMPANIONS_XFILT_STREAM_XST_DESCRIPTORS_H
#define COMPANIONS_XFILT_STREAM_XST_DESCRIPTORS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define XST_MAX_ALTS 16u    /* playback alternate settings kept; more are walked and dropped */
#define XST_MAX_RATES 8u    /* discrete sampling frequencies kept per setting */
#define XST_MAX_CHANNELS 8u /* more channels than this are never processed */

typedef struct XstAltSetting {
    uint8_t version; /* 1 or 2: the audio class version of the interface */
    uint8_t interfaceNumber;
    uint8_t alternateSetting;
    uint8_t endpoint;      /* the isochronous OUT data endpoint's address */
    uint8_t understood;    /* 1: Format Type I PCM that the stream path may process */
    uint8_t channels;      /* 0 when not given */
    uint8_t subframeBytes; /* bytes per sample */
    uint8_t bitResolution;
    uint8_t terminalLink; /* the terminal the interface feeds */
    uint8_t clockId;      /* version 2: the clock source of that terminal (0: none) */
    uint8_t rateCount;    /* version 1: discrete frequencies in `rates` */
    uint8_t rateRange;    /* version 1: 1 when any frequency in [rateLow, rateHigh] is allowed */
    uint32_t rates[XST_MAX_RATES];
    uint32_t rateLow;
    uint32_t rateHigh;
} XstAltSetting;

typedef struct XstLayout {
    uint32_t altCount;
    XstAltSetting alts[XST_MAX_ALTS];
} XstLayout;

typedef enum XstParseResult {
    XST_PARSED = 0,   /* walked whole; `layout` holds the playback settings (maybe none) */
    XST_PARTIAL = 1,  /* fewer bytes than the descriptor's total length: a header-only read */
    XST_MALFORMED = 2 /* truncated or self-contradicting: nothing of it is to be trusted */
} XstParseResult;

/* Walks the configuration descriptor in `bytes[0 .. size)`. `layout` is written in every case
 * (empty unless XST_PARSED). */
XstParseResult XstParseConfiguration(const uint8_t* bytes, uint32_t size, XstLayout* layout);

/* The setting of interface `number` with alternate setting `alternate`; NULL when it is no
 * playback setting of the layout. */
const XstAltSetting* XstFindAlt(const XstLayout* layout, uint32_t number, uint32_t alternate);

/* 1 when interface `number` has a playback setting in the layout. */
int XstIsPlaybackInterface(const XstLayout* layout, uint32_t number);

/* 1 when the setting allows sampling frequency `rate` (version 2: any; the clock decides). */
int XstAltAllowsRate(const XstAltSetting* alt, uint32_t rate);

#ifdef __cplusplus
}
#endif

#endif
