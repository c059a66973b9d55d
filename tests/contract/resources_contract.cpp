/*
 * Checks that the resource port finds the test executable's embedded resource by number and by
 * type name in any case. The resource must report its size, and loading and locking it must give
 * bytes equal to kContractResourceBytes. A wrong number or an unknown type must find nothing,
 * shown by handle 0.
 */
#include <cstring>

#include "tests/contract/contract_env.h"
#include "tests/contract/contract_resource.h"

namespace contract {
namespace {

class ResourcesContract : public ContractTest {
  protected:
    platform::Resources& resources() { return api().resources; }
};

TEST_F(ResourcesContract, FoundByNumberAndTypeNameInAnyCase) {
    // The string literal's terminating NUL is not part of the resource, hence the minus one.
    const std::size_t size = sizeof(kContractResourceBytes) - 1;
    for (const wchar_t* type : {kContractResourceType, L"contractdata", L"ContractData"}) {
        platform::Handle found = resources().Find(kContractResourceNumber, type);
        ASSERT_NE(found, 0u) << Narrow(type);
        EXPECT_EQ(resources().Size(found), size);
        platform::Handle loaded = resources().Load(found);
        ASSERT_NE(loaded, 0u);
        const std::uint8_t* data = resources().Lock(loaded);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::memcmp(data, kContractResourceBytes, size), 0);
    }
}

TEST_F(ResourcesContract, MissingResourcesAreNotFound) {
    EXPECT_EQ(resources().Find(kContractResourceNumber + 1, kContractResourceType), 0u);
    EXPECT_EQ(resources().Find(kContractResourceNumber, L"NOSUCHTYPE"), 0u);
}

}  // namespace
}  // namespace contract
