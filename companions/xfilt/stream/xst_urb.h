/* The USB request blocks the stream path reads, laid out as the driver kit lays them out for
 * the bitness being built (pointers and handles are pointer-sized). Only the members the path
 * reads are named; the kernel build checks every offset against the kit's own structures.
 * Plain C without any system header. */
#ifndef COMPANIONS_XFILT_STREAM_XST_URB_H
#define COMPANIONS_XFILT_STREAM_XST_URB_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Functions (the header's Function member). */
#define XST_URB_SELECT_INTERFACE 0x0001u
#define XST_URB_CONTROL_TRANSFER 0x0008u
#define XST_URB_ISOCH_TRANSFER 0x000Au
#define XST_URB_GET_DESCRIPTOR_FROM_DEVICE 0x000Bu
#define XST_URB_CLASS_INTERFACE 0x001Bu
#define XST_URB_CLASS_ENDPOINT 0x001Cu
/* The same transfer, its MDL possibly the first of a chain. */
#define XST_URB_ISOCH_TRANSFER_CHAINED_MDL 0x0038u

/* TransferFlags. */
#define XST_TRANSFER_DIRECTION_IN 0x1u

typedef struct XstUrbHeader {
    uint16_t Length;   /* bytes of the whole request block */
    uint16_t Function; /* XST_URB_* */
    int32_t Status;    /* negative: failed */
    void* UsbdDeviceHandle;
    uint32_t UsbdFlags;
} XstUrbHeader;

typedef struct XstHcdArea {
    void* Reserved8[8];
} XstHcdArea;

/* The members that every transfer-carrying request shares, after its header. */
#define XST_TRANSFER_MEMBERS                                          \
    uint32_t TransferBufferLength;                                    \
    void* TransferBuffer;    /* the data, or NULL: then in the MDL */ \
    void* TransferBufferMDL; /* memory descriptor list of the data */ \
    void* UrbLink;                                                    \
    XstHcdArea hca;

typedef struct XstIsoPacket {
    uint32_t Offset; /* of the packet's data in the transfer buffer */
    uint32_t Length; /* set on completion of IN packets; OUT packets end at the next offset */
    int32_t Status;
} XstIsoPacket;

typedef struct XstUrbIsoch {
    XstUrbHeader Hdr;
    void* PipeHandle;
    uint32_t TransferFlags;
    XST_TRANSFER_MEMBERS
    uint32_t StartFrame;
    uint32_t NumberOfPackets;
    uint32_t ErrorCount;
    XstIsoPacket IsoPacket[1]; /* NumberOfPackets of them */
} XstUrbIsoch;

typedef struct XstUrbDescriptorRequest {
    XstUrbHeader Hdr;
    void* Reserved;
    uint32_t Reserved0;
    XST_TRANSFER_MEMBERS
    uint16_t Reserved1;
    uint8_t Index;
    uint8_t DescriptorType; /* 2: configuration */
    uint16_t LanguageId;
    uint16_t Reserved2;
} XstUrbDescriptorRequest;

/* URB_FUNCTION_CLASS_INTERFACE and _ENDPOINT: the setup packet given by its fields. */
typedef struct XstUrbClassRequest {
    XstUrbHeader Hdr;
    void* Reserved;
    uint32_t TransferFlags;
    XST_TRANSFER_MEMBERS
    uint8_t RequestTypeReservedBits;
    uint8_t Request;
    uint16_t Value;
    uint16_t Index;
    uint16_t Reserved1;
} XstUrbClassRequest;

/* URB_FUNCTION_CONTROL_TRANSFER: the setup packet as its eight bytes. */
typedef struct XstUrbControlTransfer {
    XstUrbHeader Hdr;
    void* PipeHandle;
    uint32_t TransferFlags;
    XST_TRANSFER_MEMBERS
    uint8_t SetupPacket[8];
} XstUrbControlTransfer;

typedef struct XstPipeInformation {
    uint16_t MaximumPacketSize;
    uint8_t EndpointAddress;
    uint8_t Interval;
    int32_t PipeType;
    void* PipeHandle; /* set by the bus driver when the request completes */
    uint32_t MaximumTransferSize;
    uint32_t PipeFlags;
} XstPipeInformation;

typedef struct XstInterfaceInformation {
    uint16_t Length; /* bytes of this structure with all its pipes */
    uint8_t InterfaceNumber;
    uint8_t AlternateSetting;
    uint8_t Class;
    uint8_t SubClass;
    uint8_t Protocol;
    uint8_t Reserved;
    void* InterfaceHandle;
    uint32_t NumberOfPipes;
    XstPipeInformation Pipes[1]; /* NumberOfPipes of them */
} XstInterfaceInformation;

typedef struct XstUrbSelectInterface {
    XstUrbHeader Hdr;
    void* ConfigurationHandle;
    XstInterfaceInformation Interface;
} XstUrbSelectInterface;

#ifdef __cplusplus
}
#endif

#endif
