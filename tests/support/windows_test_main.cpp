// Test entry of the Windows builds: output unbuffered, so that a run under Wine that hangs or
// dies still shows how far it got.
#include <cstdio>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
