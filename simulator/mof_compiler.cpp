/*
 * Answers IMofCompiler without compiling anything: CompileFile succeeds unless the session's
 * fixture sets faults.compileFile, and the other two methods return kNotSupported. Each call is
 * logged just before it returns, with the code the caller gets.
 */
#include "simulator/mof_compiler.h"

#include <new>

#include "simulator/call_log.h"
#include "simulator/log_line.h"
#include "simulator/not_supported.h"
#include "simulator/session.h"
#include "simulator/text_convert.h"

namespace sim {

IUnknown* MofCompiler::Create() {
    return new (std::nothrow) MofCompiler();
}

HRESULT MofCompiler::CompileFile(LPWSTR fileName, LPWSTR, LPWSTR, LPWSTR, LPWSTR, LONG optionFlags,
                                 LONG classFlags, LONG instanceFlags,
                                 WBEM_COMPILE_STATUS_INFO* info) {
    // A missing fixture is no error here, unlike in ConnectServer: the call then answers
    // WBEM_S_NO_ERROR.
    const Fixture* fixture = CurrentSession().fixture();
    HRESULT hr = WBEM_S_NO_ERROR;
    if (fixture && fixture->faults.compileFile)
        hr = static_cast<HRESULT>(*fixture->faults.compileFile);
    // The status block is zeroed on success too, so the caller reads no stale values. hRes is set
    // only for failure codes: a compileFile of 1 is returned but leaves hRes at 0.
    if (info) *info = WBEM_COMPILE_STATUS_INFO{};
    if (info && FAILED(hr)) info->hRes = hr;
    LogCall(CompileLine(Utf8(fileName), static_cast<uint32_t>(optionFlags),
                        static_cast<uint32_t>(classFlags), static_cast<uint32_t>(instanceFlags),
                        static_cast<uint32_t>(hr)));
    return hr;
}

HRESULT MofCompiler::CompileBuffer(LONG, BYTE*, LPWSTR, LPWSTR, LPWSTR, LPWSTR, LONG, LONG, LONG,
                                   WBEM_COMPILE_STATUS_INFO*) {
    LogCall(PlainCallLine("CompileBuffer", static_cast<uint32_t>(kNotSupported)));
    return kNotSupported;
}

HRESULT MofCompiler::CreateBMOF(LPWSTR, LPWSTR, LPWSTR, LONG, LONG, LONG,
                                WBEM_COMPILE_STATUS_INFO*) {
    LogCall(PlainCallLine("CreateBMOF", static_cast<uint32_t>(kNotSupported)));
    return kNotSupported;
}

}  // namespace sim
