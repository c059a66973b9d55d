// What a program does when an exception escapes or terminate is called: it ends at once.
// The C++ runtime's default handler names the exception's type on the standard error, which a
// Windows GUI program does not have; to do that it links the runtime's symbol demangler, some
// 45 kB of every program. Defining the handler here keeps the demangler out.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
