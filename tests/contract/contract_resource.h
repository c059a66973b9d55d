// The resource the contract test executable carries (contract_resources.rc) and the simulated
// machine is given: number 201, type "CONTRACTDATA", these bytes (contract_resource.bin).
#pragma once

namespace contract {
inline constexpr unsigned kContractResourceNumber = 201;
inline constexpr const wchar_t* kContractResourceType = L"CONTRACTDATA";
inline constexpr char kContractResourceBytes[] = "Contract resource payload";
}  // namespace contract
