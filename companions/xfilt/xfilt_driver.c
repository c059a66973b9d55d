/* Xfilt.sys: the extension driver stand-in. A lower filter that passes every request of the
 * device stack through unchanged and, while it is attached to a supported USB device, offers
 * one control device under "\\.\Class#Tonebridge&VVVV&PPPP" (the IDs of each such device) and
 * under the fixed name "\\.\Class#Tonebridge&D47A&00". The control device answers the four
 * buffered requests (xfilt_requests.h) and keeps the last effect and speaker block; the
 * effect and virtual 7.1 requests also publish the settings of the sound core (sound/).
 *
 * Playback: each filter device watches the USB request blocks that the audio class driver
 * above it sends (xfilt_stream_path.h) and processes the isochronous OUT transfers of the
 * device's playback stream in place with the sound core before they go down.
 *
 * Stand-alone start: when the service key holds the string value "StandaloneHardwareId", the
 * driver offers the names of that hardware ID from its start on, without a device. Windows
 * never needs it (the value is not written by the installer); it exists so that the driver can
 * be loaded and answered where no supported device is plugged in, such as under Wine. */
#include <ntddk.h>

#include "companions/xfilt/xfilt_requests.h"
#include "companions/xfilt/xfilt_stream_path.h"

#define XFILT_MAX_NAMES 8
#define XFILT_ID_BYTES 512

typedef enum { KIND_FILTER = 1, KIND_CONTROL = 2 } DeviceKind;

typedef struct {
    DeviceKind kind;
    PDEVICE_OBJECT lower; /* filter: the device below */
    BOOLEAN named;        /* filter: its IDs hold a control-device name */
    USHORT vendorId;
    USHORT productId;
    XfiltStreamPath path; /* filter: the playback stream of the device */
} DeviceExtension;

typedef struct {
    USHORT vendorId;
    USHORT productId;
    ULONG users; /* attached devices (and the stand-alone start) with these IDs */
} NameEntry;

static PDEVICE_OBJECT gControl;
static KSPIN_LOCK gStateLock;
static XfiltState gState;
static NameEntry gNames[XFILT_MAX_NAMES];
static ULONG gNameUsers; /* users of all names: the fixed name lives while this is non-zero */
static BOOLEAN gStandalone;
static USHORT gStandaloneVendor;
static USHORT gStandaloneProduct;

static const WCHAR kControlName[] = L"\\Device\\XfiltControl";

static NTSTATUS Link(const uint16_t* linkName, BOOLEAN create) {
    UNICODE_STRING link;
    UNICODE_STRING target;
    RtlInitUnicodeString(&link, (PCWSTR)linkName);
    if (!create) return IoDeleteSymbolicLink(&link);
    RtlInitUnicodeString(&target, kControlName);
    return IoCreateSymbolicLink(&link, &target);
}

static NTSTATUS LinkIds(USHORT vendorId, USHORT productId, BOOLEAN create) {
    uint16_t name[64];
    if (XfiltFormatLinkName(vendorId, productId, name, 64) == 0) return STATUS_BUFFER_TOO_SMALL;
    return Link(name, create);
}

static void UpdateAttached(void) {
    KIRQL irql;
    KeAcquireSpinLock(&gStateLock, &irql);
    gState.attached = gNameUsers;
    KeReleaseSpinLock(&gStateLock, irql);
}

/* One more user of the names of these IDs; the control device and the fixed name come with the
 * first. Plug and Play calls AddDevice and the removal of one device at a time, and DriverEntry
 * and DriverUnload run alone, so the name table needs no lock of its own. */
static NTSTATUS AddNames(PDRIVER_OBJECT driver, USHORT vendorId, USHORT productId) {
    NameEntry* free = NULL;
    for (int i = 0; i < XFILT_MAX_NAMES; ++i) {
        if (gNames[i].users != 0 && gNames[i].vendorId == vendorId &&
            gNames[i].productId == productId) {
            ++gNames[i].users;
            ++gNameUsers;
            return STATUS_SUCCESS;
        }
        if (gNames[i].users == 0 && free == NULL) free = &gNames[i];
    }
    if (free == NULL) return STATUS_INSUFFICIENT_RESOURCES;
    if (gControl == NULL) {
        UNICODE_STRING name;
        PDEVICE_OBJECT control = NULL;
        RtlInitUnicodeString(&name, kControlName);
        NTSTATUS status =
            IoCreateDevice(driver, sizeof(DeviceExtension), &name, FILE_DEVICE_UNKNOWN,
                           FILE_DEVICE_SECURE_OPEN, FALSE, &control);
        if (!NT_SUCCESS(status)) return status;
        ((DeviceExtension*)control->DeviceExtension)->kind = KIND_CONTROL;
        control->Flags |= DO_BUFFERED_IO;
        control->Flags &= ~DO_DEVICE_INITIALIZING;
        gControl = control;
    }
    if (gNameUsers == 0) Link(kXfiltFixedLinkName, TRUE);
    LinkIds(vendorId, productId, TRUE);
    free->vendorId = vendorId;
    free->productId = productId;
    free->users = 1;
    ++gNameUsers;
    UpdateAttached();
    return STATUS_SUCCESS;
}

/* One user less; the last user of a name removes it, the last of all the control device. */
static void DropNames(USHORT vendorId, USHORT productId) {
    for (int i = 0; i < XFILT_MAX_NAMES; ++i) {
        if (gNames[i].users == 0 || gNames[i].vendorId != vendorId ||
            gNames[i].productId != productId)
            continue;
        if (--gNames[i].users == 0) LinkIds(vendorId, productId, FALSE);
        if (--gNameUsers == 0) {
            Link(kXfiltFixedLinkName, FALSE);
            if (gControl != NULL) IoDeleteDevice(gControl);
            gControl = NULL;
        }
        UpdateAttached();
        return;
    }
}

/* The first hardware ID of the physical device; FALSE when it is no USB ID with both IDs. */
static BOOLEAN DeviceIds(PDEVICE_OBJECT pdo, USHORT* vendorId, USHORT* productId) {
    WCHAR ids[XFILT_ID_BYTES / sizeof(WCHAR)];
    ULONG length = 0;
    NTSTATUS status = IoGetDeviceProperty(pdo, DevicePropertyHardwareID, sizeof ids - sizeof(WCHAR),
                                          ids, &length);
    if (!NT_SUCCESS(status)) return FALSE;
    size_t chars = 0;
    size_t limit = length / sizeof(WCHAR);
    while (chars < limit && ids[chars] != 0)
        ++chars;
    return XfiltParseHardwareId((const uint16_t*)ids, chars, vendorId, productId) != 0;
}

static NTSTATUS NTAPI AddDevice(PDRIVER_OBJECT driver, PDEVICE_OBJECT pdo) {
    PDEVICE_OBJECT filter = NULL;
    NTSTATUS status = IoCreateDevice(driver, sizeof(DeviceExtension), NULL, FILE_DEVICE_UNKNOWN, 0,
                                     FALSE, &filter);
    if (!NT_SUCCESS(status)) return status;
    DeviceExtension* ext = (DeviceExtension*)filter->DeviceExtension;
    RtlZeroMemory(ext, sizeof *ext);
    ext->kind = KIND_FILTER;
    XfiltStreamPathInit(&ext->path, &gState.sound);
    ext->lower = IoAttachDeviceToDeviceStack(filter, pdo);
    if (ext->lower == NULL) {
        XfiltStreamPathFree(&ext->path);
        IoDeleteDevice(filter);
        return STATUS_NO_SUCH_DEVICE;
    }
    filter->DeviceType = ext->lower->DeviceType;
    filter->Characteristics = ext->lower->Characteristics;
    filter->Flags |= ext->lower->Flags & (DO_BUFFERED_IO | DO_DIRECT_IO | DO_POWER_PAGABLE);
    if (DeviceIds(pdo, &ext->vendorId, &ext->productId) &&
        NT_SUCCESS(AddNames(driver, ext->vendorId, ext->productId)))
        ext->named = TRUE;
    filter->Flags &= ~DO_DEVICE_INITIALIZING;
    return STATUS_SUCCESS;
}

static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information) {
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

static NTSTATUS ControlDispatch(PIRP irp) {
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    switch (stack->MajorFunction) {
        case IRP_MJ_CREATE:
        case IRP_MJ_CLOSE:
        case IRP_MJ_CLEANUP:
            return Complete(irp, STATUS_SUCCESS, 0);
        case IRP_MJ_DEVICE_CONTROL: {
            ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
            ULONG inSize = stack->Parameters.DeviceIoControl.InputBufferLength;
            ULONG outSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
            uint8_t* buffer = (uint8_t*)irp->AssociatedIrp.SystemBuffer;
            uint32_t returned = 0;
            KIRQL irql;
            KeAcquireSpinLock(&gStateLock, &irql);
            XfiltOutcome outcome =
                XfiltHandleRequest(&gState, code, inSize != 0 ? buffer : NULL, inSize,
                                   outSize != 0 ? buffer : NULL, outSize, &returned);
            KeReleaseSpinLock(&gStateLock, irql);
            switch (outcome) {
                case XFILT_DONE:
                    return Complete(irp, STATUS_SUCCESS, returned);
                case XFILT_BAD_SIZE:
                    return Complete(irp, STATUS_INFO_LENGTH_MISMATCH, 0);
                case XFILT_BAD_PARAMETER:
                    return Complete(irp, STATUS_INVALID_PARAMETER, 0);
                default:
                    return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
            }
        }
        default:
            return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }
}

/* Every request of the device stack goes down; the USB request blocks pass the playback path
 * on their way. Each request holds the remove lock until it has left the filter (a watched one
 * until its completion routine has run), so that the removal waits for them before it frees
 * the stream state and the device. Transfers that are only passed down keep no reference to
 * the filter and may still be in flight when it goes. */
static NTSTATUS FilterDispatch(PDEVICE_OBJECT device, PIRP irp) {
    DeviceExtension* ext = (DeviceExtension*)device->DeviceExtension;
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    PDEVICE_OBJECT lower = ext->lower;
    NTSTATUS status = IoAcquireRemoveLock(&ext->path.removeLock, irp);
    if (!NT_SUCCESS(status)) {
        if (stack->MajorFunction == IRP_MJ_POWER) PoStartNextPowerIrp(irp);
        return Complete(irp, status, 0);
    }
    if (stack->MajorFunction == IRP_MJ_INTERNAL_DEVICE_CONTROL)
        return XfiltStreamPathInternal(&ext->path, lower, irp);
    if (stack->MajorFunction == IRP_MJ_POWER) {
        PoStartNextPowerIrp(irp);
        IoSkipCurrentIrpStackLocation(irp);
        status = PoCallDriver(lower, irp);
        IoReleaseRemoveLock(&ext->path.removeLock, irp);
        return status;
    }
    if (stack->MajorFunction == IRP_MJ_PNP && stack->MinorFunction == IRP_MN_REMOVE_DEVICE) {
        IoSkipCurrentIrpStackLocation(irp);
        status = IoCallDriver(lower, irp);
        IoReleaseRemoveLockAndWait(&ext->path.removeLock, irp);
        if (ext->named) DropNames(ext->vendorId, ext->productId);
        ext->named = FALSE;
        IoDetachDevice(lower);
        XfiltStreamPathFree(&ext->path);
        IoDeleteDevice(device);
        return status;
    }
    IoSkipCurrentIrpStackLocation(irp);
    status = IoCallDriver(lower, irp);
    IoReleaseRemoveLock(&ext->path.removeLock, irp);
    return status;
}

static NTSTATUS NTAPI Dispatch(PDEVICE_OBJECT device, PIRP irp) {
    DeviceExtension* ext = (DeviceExtension*)device->DeviceExtension;
    if (ext->kind == KIND_CONTROL) return ControlDispatch(irp);
    return FilterDispatch(device, irp);
}

static void NTAPI Unload(PDRIVER_OBJECT driver) {
    (void)driver;
    if (gStandalone) DropNames(gStandaloneVendor, gStandaloneProduct);
    gStandalone = FALSE;
}

/* The stand-alone hardware ID from the service key; FALSE when the value is absent. */
static BOOLEAN StandaloneIds(PUNICODE_STRING registryPath, USHORT* vendorId, USHORT* productId) {
    OBJECT_ATTRIBUTES attributes;
    HANDLE key = NULL;
    InitializeObjectAttributes(&attributes, registryPath, OBJ_KERNEL_HANDLE | OBJ_CASE_INSENSITIVE,
                               NULL, NULL);
    if (!NT_SUCCESS(ZwOpenKey(&key, KEY_READ, &attributes))) return FALSE;
    UNICODE_STRING valueName;
    RtlInitUnicodeString(&valueName, L"StandaloneHardwareId");
    union {
        KEY_VALUE_PARTIAL_INFORMATION info;
        UCHAR bytes[sizeof(KEY_VALUE_PARTIAL_INFORMATION) + 256];
    } value;
    ULONG length = 0;
    NTSTATUS status =
        ZwQueryValueKey(key, &valueName, KeyValuePartialInformation, &value, sizeof value, &length);
    ZwClose(key);
    if (!NT_SUCCESS(status) || value.info.Type != REG_SZ) return FALSE;
    size_t chars = value.info.DataLength / sizeof(WCHAR);
    const uint16_t* text = (const uint16_t*)value.info.Data;
    while (chars > 0 && text[chars - 1] == 0)
        --chars;
    return XfiltParseHardwareId(text, chars, vendorId, productId) != 0;
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
    KeInitializeSpinLock(&gStateLock);
    for (int i = 0; i <= IRP_MJ_MAXIMUM_FUNCTION; ++i)
        driver->MajorFunction[i] = Dispatch;
    driver->DriverExtension->AddDevice = AddDevice;
    driver->DriverUnload = Unload;
    if (StandaloneIds(registryPath, &gStandaloneVendor, &gStandaloneProduct)) {
        NTSTATUS status = AddNames(driver, gStandaloneVendor, gStandaloneProduct);
        if (!NT_SUCCESS(status)) return status;
        gStandalone = TRUE;
    }
    return STATUS_SUCCESS;
}
