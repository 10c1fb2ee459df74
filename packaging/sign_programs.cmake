# CPack runs this once the package's files are staged, before it packs them: the programs and the
# library are signed there, so the zip and the MSI hold the signed files (bin/ stays as built).
include(${CMAKE_CURRENT_LIST_DIR}/sign.cmake)

file(GLOB programs RELATIVE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.ocx"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll")
list(SORT programs)
list(JOIN programs ", " names)
nimbel_signing_wanted(wanted)
if(NOT wanted)
  message(STATUS "Unsigned: ${names} (NIMBEL_SIGN_CERT and NIMBEL_SIGN_KEY are not set)")
  return()
endif()
foreach(program IN LISTS programs)
  nimbel_sign("${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${program}")
endforeach()
message(STATUS "Signed: ${names}")
