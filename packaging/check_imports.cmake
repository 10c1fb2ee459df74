cmake_minimum_required(VERSION 3.20)
# The shipped programs import none of the libraries that only some of their commands use: those are
# loaded from the system folder when first needed (framework/system/system_library.h), so a start
# does not load and initialise them. A new direct call into one of them brings its import back and
# fails this.
set(onDemand comdlg32.dll iphlpapi.dll mpr.dll ws2_32.dll winspool.drv uxtheme.dll)
foreach(program nimbel.exe nimbelctl.exe ping.ocx)
  execute_process(COMMAND ${OBJDUMP} -p ${SHIP_DIR}/${program} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot read the headers of ${program}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" library "${import}")
    string(TOLOWER "${library}" library)
    if(library IN_LIST onDemand)
      message(SEND_ERROR "${program} imports ${library}, which it should load when first needed")
    endif()
  endforeach()
endforeach()
