/* The request blocks reach the path unchanged from the class driver: the layouts in
 * stream/xst_urb.h are checked here against the driver kit's own. */
#include "companions/xfilt/xfilt_stream_path.h"

#include <stddef.h>
#include <usb.h>
#include <usbioctl.h>

#include "companions/xfilt/stream/xst_urb.h"

#define XFILT_POOL_TAG 0x746C6658 /* 'Xflt' */

/* Fails the build with a message naming the struct and member when an offset differs from the
   driver kit's. */
#define SAME_OFFSET(ours, theirs, member) \
    _Static_assert(offsetof(ours, member) == offsetof(struct theirs, member), #ours "." #member)

/* The function codes the stream code tests must equal the kit's, or it would treat requests as the
   wrong kind. */
_Static_assert(XST_URB_SELECT_INTERFACE == URB_FUNCTION_SELECT_INTERFACE, "function");
_Static_assert(XST_URB_CONTROL_TRANSFER == URB_FUNCTION_CONTROL_TRANSFER, "function");
_Static_assert(XST_URB_ISOCH_TRANSFER == URB_FUNCTION_ISOCH_TRANSFER, "function");
_Static_assert(XST_URB_GET_DESCRIPTOR_FROM_DEVICE == URB_FUNCTION_GET_DESCRIPTOR_FROM_DEVICE,
               "function");
_Static_assert(XST_URB_CLASS_INTERFACE == URB_FUNCTION_CLASS_INTERFACE, "function");
_Static_assert(XST_URB_CLASS_ENDPOINT == URB_FUNCTION_CLASS_ENDPOINT, "function");
/* The kit names the chained-MDL transfer only for Windows 8 and later builds. */
#ifdef URB_FUNCTION_ISOCH_TRANSFER_USING_CHAINED_MDL
_Static_assert(XST_URB_ISOCH_TRANSFER_CHAINED_MDL == URB_FUNCTION_ISOCH_TRANSFER_USING_CHAINED_MDL,
               "function");
#endif
_Static_assert(URB_FUNCTION_SELECT_CONFIGURATION == 0, "function");
_Static_assert(XST_TRANSFER_DIRECTION_IN == USBD_TRANSFER_DIRECTION_IN, "flag");
/* The equal size and the Function and Status offsets let any request block be read through
   XstUrbHeader. */
_Static_assert(sizeof(XstUrbHeader) == sizeof(struct _URB_HEADER), "header");
SAME_OFFSET(XstUrbHeader, _URB_HEADER, Function);
SAME_OFFSET(XstUrbHeader, _URB_HEADER, Status);
/* The isochronous layout is checked member by member, with no size comparison of the whole struct. */
SAME_OFFSET(XstUrbIsoch, _URB_ISOCH_TRANSFER, PipeHandle);
SAME_OFFSET(XstUrbIsoch, _URB_ISOCH_TRANSFER, TransferFlags);
SAME_OFFSET(XstUrbIsoch, _URB_ISOCH_TRANSFER, TransferBufferLength);
SAME_OFFSET(XstUrbIsoch, _URB_ISOCH_TRANSFER, TransferBuffer);
SAME_OFFSET(XstUrbIsoch, _URB_ISOCH_TRANSFER, TransferBufferMDL);
SAME_OFFSET(XstUrbIsoch, _URB_ISOCH_TRANSFER, NumberOfPackets);
SAME_OFFSET(XstUrbIsoch, _URB_ISOCH_TRANSFER, IsoPacket);
/* Equal sizes keep each indexed IsoPacket entry on the kit's packet descriptor. */
_Static_assert(sizeof(XstIsoPacket) == sizeof(USBD_ISO_PACKET_DESCRIPTOR), "packet");
SAME_OFFSET(XstUrbDescriptorRequest, _URB_CONTROL_DESCRIPTOR_REQUEST, TransferBufferLength);
SAME_OFFSET(XstUrbDescriptorRequest, _URB_CONTROL_DESCRIPTOR_REQUEST, TransferBuffer);
SAME_OFFSET(XstUrbDescriptorRequest, _URB_CONTROL_DESCRIPTOR_REQUEST, TransferBufferMDL);
SAME_OFFSET(XstUrbDescriptorRequest, _URB_CONTROL_DESCRIPTOR_REQUEST, DescriptorType);
_Static_assert(sizeof(XstUrbDescriptorRequest) == sizeof(struct _URB_CONTROL_DESCRIPTOR_REQUEST),
               "descriptor request");
SAME_OFFSET(XstUrbClassRequest, _URB_CONTROL_VENDOR_OR_CLASS_REQUEST, TransferFlags);
SAME_OFFSET(XstUrbClassRequest, _URB_CONTROL_VENDOR_OR_CLASS_REQUEST, TransferBufferLength);
SAME_OFFSET(XstUrbClassRequest, _URB_CONTROL_VENDOR_OR_CLASS_REQUEST, TransferBuffer);
SAME_OFFSET(XstUrbClassRequest, _URB_CONTROL_VENDOR_OR_CLASS_REQUEST, TransferBufferMDL);
SAME_OFFSET(XstUrbClassRequest, _URB_CONTROL_VENDOR_OR_CLASS_REQUEST, Request);
SAME_OFFSET(XstUrbClassRequest, _URB_CONTROL_VENDOR_OR_CLASS_REQUEST, Value);
SAME_OFFSET(XstUrbClassRequest, _URB_CONTROL_VENDOR_OR_CLASS_REQUEST, Index);
_Static_assert(sizeof(XstUrbClassRequest) == sizeof(struct _URB_CONTROL_VENDOR_OR_CLASS_REQUEST),
               "class request");
SAME_OFFSET(XstUrbControlTransfer, _URB_CONTROL_TRANSFER, PipeHandle);
SAME_OFFSET(XstUrbControlTransfer, _URB_CONTROL_TRANSFER, TransferBufferLength);
SAME_OFFSET(XstUrbControlTransfer, _URB_CONTROL_TRANSFER, TransferBuffer);
SAME_OFFSET(XstUrbControlTransfer, _URB_CONTROL_TRANSFER, TransferBufferMDL);
SAME_OFFSET(XstUrbControlTransfer, _URB_CONTROL_TRANSFER, SetupPacket);
_Static_assert(sizeof(XstUrbControlTransfer) == sizeof(struct _URB_CONTROL_TRANSFER),
               "control transfer");
/* The select-interface layout is checked down to each pipe's endpoint address and handle, which
   the stream code reads from the completed selection. */
SAME_OFFSET(XstUrbSelectInterface, _URB_SELECT_INTERFACE, Interface);
SAME_OFFSET(XstInterfaceInformation, _USBD_INTERFACE_INFORMATION, Length);
SAME_OFFSET(XstInterfaceInformation, _USBD_INTERFACE_INFORMATION, InterfaceNumber);
SAME_OFFSET(XstInterfaceInformation, _USBD_INTERFACE_INFORMATION, AlternateSetting);
SAME_OFFSET(XstInterfaceInformation, _USBD_INTERFACE_INFORMATION, NumberOfPipes);
SAME_OFFSET(XstInterfaceInformation, _USBD_INTERFACE_INFORMATION, Pipes);
SAME_OFFSET(XstPipeInformation, _USBD_PIPE_INFORMATION, EndpointAddress);
SAME_OFFSET(XstPipeInformation, _USBD_PIPE_INFORMATION, PipeHandle);
_Static_assert(sizeof(XstPipeInformation) == sizeof(USBD_PIPE_INFORMATION), "pipe");

/* The class driver's MDLs describe locked pages; mapping them is allowed up to DISPATCH_LEVEL
 * and does not wait. */
static uint8_t* MapMdl(void* context, void* mdl, uint32_t* bytes) {
    (void)context;
    /* The stream code passes MDLs untyped; here they are the kit's MDL type. */
    PMDL list = (PMDL)mdl;
    *bytes = MmGetMdlByteCount(list);
    /* Returns NULL when the pages cannot be mapped at this priority. */
    return (uint8_t*)MmGetSystemAddressForMdlSafe(list, NormalPagePriority);
}

/* One shared, constant table, handed to each XstDevice call. */
static const XstMemory kMemory = {MapMdl, NULL};

void XfiltStreamPathInit(XfiltStreamPath* path, const XsControl* control) {
    /* The tag marks the lock's entries. Zero for both limits leaves the hold time and the number
       of holders unbounded. */
    IoInitializeRemoveLock(&path->removeLock, XFILT_POOL_TAG, 0, 0);
    KeInitializeSpinLock(&path->lock);
    /* Non-paged, because the state is used under a spin lock and from completion routines at
       DISPATCH_LEVEL. */
    path->device =
        (XstDevice*)ExAllocatePoolWithTag(NonPagedPool, sizeof(XstDevice), XFILT_POOL_TAG);
    /* On failure `device` stays NULL and every request block passes unseen. */
    if (path->device != NULL) XstDeviceInit(path->device, control);
}

void XfiltStreamPathFree(XfiltStreamPath* path) {
    /* The state is freed and the pointer cleared, so a second call does nothing. */
    if (path->device != NULL) ExFreePoolWithTag(path->device, XFILT_POOL_TAG);
    path->device = NULL;
}

/* A descriptor read or an interface selection has completed: its answer is known now. Runs
 * at up to DISPATCH_LEVEL. */
static NTSTATUS NTAPI UrbCompleted(PDEVICE_OBJECT device, PIRP irp, PVOID context) {
    (void)device;
    /* The path given to IoSetCompletionRoutine in XfiltStreamPathInternal. */
    XfiltStreamPath* path = (XfiltStreamPath*)context;
    /* Propagates the pending mark up the stack, as is needed when the routine returns
       STATUS_CONTINUE_COMPLETION. */
    if (irp->PendingReturned) IoMarkIrpPending(irp);
    /* Only a successful answer is given to the stream state; a failed one just completes. */
    if (NT_SUCCESS(irp->IoStatus.Status)) {
        /* The request block sits in the stack location this filter sent down, which is also the
           current one at completion. */
        void* urb = IoGetCurrentIrpStackLocation(irp)->Parameters.Others.Argument1;
        KIRQL irql;
        KeAcquireSpinLock(&path->lock, &irql);
        XstDeviceUrbUp(path->device, urb, &kMemory);
        KeReleaseSpinLock(&path->lock, irql);
    }
    /* Pairs with the hold taken for this IRP before dispatch; after this, removal may go on. */
    IoReleaseRemoveLock(&path->removeLock, irp);
    return STATUS_CONTINUE_COMPLETION;
}

NTSTATUS XfiltStreamPathInternal(XfiltStreamPath* path, PDEVICE_OBJECT lower, PIRP irp) {
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    /* With no stream state, or another control code, the IRP passes unchanged. */
    XstAfter after = XST_PASS;
    if (path->device != NULL &&
        stack->Parameters.DeviceIoControl.IoControlCode == IOCTL_INTERNAL_USB_SUBMIT_URB) {
        KIRQL irql;
        /* The same lock guards the state in UrbCompleted, so dispatch and completion never change
           it at once. */
        KeAcquireSpinLock(&path->lock, &irql);
        after = XstDeviceUrbDown(path->device, stack->Parameters.Others.Argument1, &kMemory);
        KeReleaseSpinLock(&path->lock, irql);
    }
    if (after == XST_WATCH) {
        IoCopyCurrentIrpStackLocationToNext(irp);
        /* Invoked on success, error and cancel alike, so the remove lock is always released in
           UrbCompleted. */
        IoSetCompletionRoutine(irp, UrbCompleted, path, TRUE, TRUE, TRUE);
        return IoCallDriver(lower, irp);
    }
    /* Nothing is watched, so no completion routine is set and the lock is released as soon as the
       IRP is passed on. */
    IoSkipCurrentIrpStackLocation(irp);
    NTSTATUS status = IoCallDriver(lower, irp);
    IoReleaseRemoveLock(&path->removeLock, irp);
    return status;
}
