#include "model/adapters/driver_classes.h"

#include <windows.h>
#include <wbemcli.h>
#include <wrl/client.h>

#include "model/adapters/driver_class_file.h"
#include "framework/system/text_conversion.h"

namespace {

constexpr DWORD kPathCharacters = 260;
// In-process server and handler, local and remote server.
constexpr DWORD kCompilerContext = 0x17;
constexpr LONG kAutoRecover = 2;

// The full path of the running program; empty when it does not fit the buffer.
std::string ProgramPath() {
    char path[kPathCharacters];
    const DWORD length = GetModuleFileNameA(nullptr, path, kPathCharacters);
    if (length == 0 || length >= kPathCharacters) return {};
    return std::string(path, length);
}

}  // namespace

void RegisterDriverClasses(const std::string& familyCode) {
    const char* fileName = DriverClassFileName(familyCode);
    if (!fileName) return;
    // The program's own folder, not the current one: nobody can plant a class file for it there.
    const auto path = DriverClassFilePath(ProgramPath(), fileName);
    if (!path) return;

    Microsoft::WRL::ComPtr<IMofCompiler> compiler;
    if (FAILED(CoCreateInstance(CLSID_MofCompiler, nullptr, kCompilerContext, IID_IMofCompiler,
                                reinterpret_cast<void**>(compiler.GetAddressOf()))))
        return;
    const ScopedBstr widePath(*path);
    WBEM_COMPILE_STATUS_INFO status{};
    // Success, a missing file and a compile error all end the same way.
    compiler->CompileFile(widePath, nullptr, nullptr, nullptr, nullptr, kAutoRecover, 0, 0, &status);
}
