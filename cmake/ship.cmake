# What a Windows user gets. The folder bin/ of the build and the release zip hold the same files:
# every shipped target and file goes through these two functions, which put it in both.
set(NIMBEL_SHIP_DIR ${CMAKE_BINARY_DIR}/bin)

# nimbel_ship_target(TARGET): a program or library built into bin/ and installed into the package;
# the file itself only, no import library.
function(nimbel_ship_target target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NIMBEL_SHIP_DIR})
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION .)
endfunction()

# nimbel_ship_file(FILE): a file the program uses from its own folder, copied into bin/ and installed.
function(nimbel_ship_file file)
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${NIMBEL_SHIP_DIR}/${name} COPYONLY)
  install(FILES ${file} DESTINATION .)
endfunction()
