/*
 * Builds the default EQ record: every band at kFlatBand, bypass and extraFlag set, 3D and extra
 * cleared.
 */
#include "panel/device/records.h"

namespace panel::device {

EqRecord DefaultEqRecord() {
    EqRecord record;
    record.band.fill(kFlatBand);
    record.bypass = 1;
    record.flagA = 1;
    record.flagB = 1;
    record.threeD = 0;
    record.extra = 0;
    record.extraFlag = 1;
    return record;
}

}  // namespace panel::device
