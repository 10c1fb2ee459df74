/*
 * Declares an IMofCompiler COM object that is counted through LiveObjects and made by Create,
 * which returns null when memory runs out. It has no fields of its own, so an answer depends on
 * the arguments and the current session's fixture.
 */
#pragma once
// The MOF compiler only logs and answers faults.compileFile.
#include <wbemcli.h>
#include <windows.h>

#include "simulator/live_objects.h"

namespace sim {

class MofCompiler final : public com::Object<MofCompiler, LiveObjects, IMofCompiler> {
public:
    static IUnknown* Create();

    // The file name and the three flag words go to the log, and info, which may be null, receives
    // the status. The namespace, user, authority and password are ignored.
    HRESULT STDMETHODCALLTYPE CompileFile(LPWSTR fileName, LPWSTR serverAndNamespace, LPWSTR user,
                                          LPWSTR authority, LPWSTR password, LONG optionFlags,
                                          LONG classFlags, LONG instanceFlags,
                                          WBEM_COMPILE_STATUS_INFO* info) override;
    HRESULT STDMETHODCALLTYPE CompileBuffer(LONG size, BYTE* buffer, LPWSTR serverAndNamespace,
                                            LPWSTR user, LPWSTR authority, LPWSTR password,
                                            LONG optionFlags, LONG classFlags, LONG instanceFlags,
                                            WBEM_COMPILE_STATUS_INFO* info) override;
    HRESULT STDMETHODCALLTYPE CreateBMOF(LPWSTR textFileName, LPWSTR bmofFileName,
                                         LPWSTR serverAndNamespace, LONG optionFlags,
                                         LONG classFlags, LONG instanceFlags,
                                         WBEM_COMPILE_STATUS_INFO* info) override;

private:
    MofCompiler() = default;
};

}  // namespace sim
