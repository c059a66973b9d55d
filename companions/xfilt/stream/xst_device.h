/* The playback path of one USB audio device, as a filter below its class driver sees it: the
 * formats from the configuration descriptor as it comes up, the alternate setting the class
 * driver selects, the sampling frequency it sets (class request SET_CUR to the endpoint in
 * version 1.0, to the clock source in version 2.0), and the isochronous OUT transfers to the
 * selected endpoint, processed in place before they go down. Nothing is ever asked of the
 * device. Plain C without any system header; the driver calls it under one lock per device,
 * from its dispatch path and from the completion routine of the requests it asks to watch.
 *
 * Every request block is read within the size its header gives; one that does not fit, a
 * transfer whose packet table does not fit its buffer, and a device whose descriptor is
 * malformed or whose format the core does not take are passed through untouched. */
#ifndef COMPANIONS_XFILT_STREAM_XST_DEVICE_H
#define COMPANIONS_XFILT_STREAM_XST_DEVICE_H

#include <stdint.h>

#include "companions/xfilt/sound/xs_settings.h"
#include "companions/xfilt/stream/xst_descriptors.h"
#include "companions/xfilt/stream/xst_playback.h"

#ifdef __cplusplus
extern "C" {
#endif

#define XST_MAX_PACKETS 1024u /* packets per isochronous transfer */
#define XST_RATE_SLOTS 8u     /* endpoints and clocks whose frequency is remembered */

/* The memory of a transfer's MDL: its mapped address and byte count, NULL when it cannot be
 * mapped. The driver maps it into system space; the tests hand back their buffers. */
typedef struct XstMemory {
    uint8_t* (*map)(void* context, void* mdl, uint32_t* bytes);
    void* context;
} XstMemory;

typedef struct XstRateSlot {
    uint8_t used;
    uint8_t version;
    uint8_t target; /* version 1: endpoint address; version 2: clock ID */
    uint32_t rate;
} XstRateSlot;

typedef struct XstDevice {
    const XsControl* control; /* the settings the stream renders with */
    XstLayout layout;         /* from the last whole configuration descriptor */
    XstLayout scratch;
    int32_t active; /* index of the selected playback setting in `layout`, -1 none */
    void* pipe;     /* its endpoint's pipe handle */
    uint32_t rate;  /* its sampling frequency, 0 while unknown */
    XstRateSlot rates[XST_RATE_SLOTS];
    uint32_t transfersProcessed;
    XstPlayback playback;
} XstDevice;

/* What the driver does with a request block after XstDeviceUrbDown. */
typedef enum XstAfter {
    XST_PASS = 0, /* pass it down; nothing more */
    XST_WATCH = 1 /* call XstDeviceUrbUp with it when it has completed successfully */
} XstAfter;

/* A device without a descriptor yet: nothing is processed. */
void XstDeviceInit(XstDevice* device, const XsControl* control);

/* A request block on its way down (dispatch path). Processes playback transfers in place and
 * takes in sampling-frequency requests. */
XstAfter XstDeviceUrbDown(XstDevice* device, void* urb, const XstMemory* memory);

/* A request block for which XstDeviceUrbDown answered XST_WATCH, after it completed
 * successfully: a configuration descriptor read or an interface selection. */
void XstDeviceUrbUp(XstDevice* device, void* urb, const XstMemory* memory);

/* 1 while transfers to the selected endpoint are processed. */
int XstDeviceProcessing(const XstDevice* device);

#ifdef __cplusplus
}
#endif

#endif
