/* The kernel side of the playback path (stream/xst_device.h): one per filter device, fed with
 * the device's USB request blocks from the dispatch path and, for the requests whose answer
 * it must see, from a completion routine. Kernel-mode only. */
#ifndef COMPANIONS_XFILT_XFILT_STREAM_PATH_H
#define COMPANIONS_XFILT_XFILT_STREAM_PATH_H

#include <ntddk.h>

#include "companions/xfilt/stream/xst_device.h"

typedef struct XfiltStreamPath {
    IO_REMOVE_LOCK removeLock; /* every request the filter holds; removal waits for them */
    KSPIN_LOCK lock;           /* the stream state, at any IRQL up to DISPATCH_LEVEL */
    XstDevice* device;         /* non-paged; NULL when it could not be had: all passes */
} XfiltStreamPath;

/* Sets the path up for a new filter device; the stream renders with `control`. */
void XfiltStreamPathInit(XfiltStreamPath* path, const XsControl* control);

/* Frees the stream state; after the removal's wait on the remove lock. */
void XfiltStreamPathFree(XfiltStreamPath* path);

/* IRP_MJ_INTERNAL_DEVICE_CONTROL on its way to `lower`, with the remove lock held for `irp`
 * (released here or in the completion routine). */
NTSTATUS XfiltStreamPathInternal(XfiltStreamPath* path, PDEVICE_OBJECT lower, PIRP irp);

#endif
