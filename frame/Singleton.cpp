#include "frame/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace frame_detail {
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // Keep the plain class name: the game identifies classes by it.
    const size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
}  // namespace frame_detail
