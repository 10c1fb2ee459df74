# nimbel_resources(TARGET): links the program's resources into TARGET. windres reports no
# dependencies, so the files that nimbel.rc includes are listed here and a changed template rebuilds.
function(nimbel_resources target)
  set(script ${CMAKE_SOURCE_DIR}/resources/nimbel.rc)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/resources/*.rc ${CMAKE_SOURCE_DIR}/resources/*.h
    ${CMAKE_SOURCE_DIR}/resources/*.ico ${CMAKE_SOURCE_DIR}/resources/*.bmp ${CMAKE_SOURCE_DIR}/resources/*.avi
    ${CMAKE_SOURCE_DIR}/resources/*.rgs)
  list(REMOVE_ITEM inputs ${script} ${CMAKE_SOURCE_DIR}/resources/program.rc)
  list(APPEND inputs ${CMAKE_BINARY_DIR}/generated/build_values.h)
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${inputs}")
  target_sources(${target} PRIVATE ${script})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
endfunction()
