# The program's floors: one static library each, linking only the floors below it, so the linker
# keeps the order (a console tool that pulls in a dialog does not link). Every floor holds pure rules
# (no Windows header), which the native build compiles alone; its Windows sources build for Windows.
#
#   nimbel_app       app/: the dialog program's main window, tray and Save Report
#   nimbel_pages     pages/, controls/: the dialog pages, their data exchange and routing
#   nimbelctl_core   ctl/: the console tool's argument parsing and output
#   nimbel_model     model/: what Nimbel knows and measures about an adapter
#   nimbel_ui        framework/window/, framework/activex/: dialogs, control wrappers, ActiveX host
#   nimbel_wmi       wmi/: instrumentation access
#   nimbel_echo      echo/: the echo engine, shared with ping.ocx
#   nimbel_system    framework/system/: kernel objects, text conversion, COM set-up
#
# ping.ocx and the simulator are components of their own beside them.

function(nimbel_floor name)
  add_library(${name} STATIC)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

nimbel_floor(nimbel_system)
# The program's version comes from the build.
target_include_directories(nimbel_system PUBLIC ${CMAKE_BINARY_DIR}/generated)
nimbel_floor(nimbel_echo nimbel_system)
nimbel_floor(nimbel_wmi nimbel_system)
nimbel_floor(nimbel_ui nimbel_system)
nimbel_floor(ping_ocx_rules)
nimbel_floor(nimbel_model nimbel_wmi nimbel_echo nimbel_system)
nimbel_floor(nimbelctl_core nimbel_model)
nimbel_floor(nimbel_pages nimbel_model nimbel_ui ping_ocx_rules)
if(WIN32)
  nimbel_floor(nimbel_app nimbel_pages)
  target_link_libraries(nimbel_system PUBLIC ole32 oleaut32 uuid advapi32 user32 shell32)
  target_link_libraries(nimbel_wmi PUBLIC wbemuuid)
  target_link_libraries(nimbel_ui PUBLIC comctl32 gdi32)
endif()

# nimbel_floor_closure(TARGET VAR): every library TARGET links, directly or through others.
function(nimbel_floor_closure target var)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${var} ${seen} PARENT_SCOPE)
endfunction()

# nimbel_forbid_floors(TARGET FLOOR...): configuring fails when TARGET links any FLOOR.
function(nimbel_forbid_floors target)
  nimbel_floor_closure(${target} closure)
  foreach(floor IN LISTS ARGN)
    if(floor IN_LIST closure)
      message(FATAL_ERROR "${target} must not link ${floor}: it stands on a floor above it")
    endif()
  endforeach()
endfunction()

# Every floor's pure rules, for the native unit and fuzz tests.
set(NIMBEL_PURE_FLOORS nimbel_system nimbel_echo nimbel_wmi nimbel_ui ping_ocx_rules nimbel_model nimbelctl_core
  nimbel_pages)
