# CPack runs this once the zip is written: nimbel-VERSION-x64.msi, built with wixl from nimbel.wxs and
# the same staged (and, with a certificate, signed) files, into the package directory, then signed.
include(${CMAKE_CURRENT_LIST_DIR}/sign.cmake)

# The product's identity across versions: never changes. Each version's product code is derived from
# it, so the same version built twice is the same product, and any other version a different one
# that the major upgrade replaces.
set(upgradeCode 1D90E1B6-7573-411E-92AA-C1E6707B59E8)

set(version "${CPACK_PACKAGE_VERSION}")
# Windows Installer compares the first three fields, each a number.
if(NOT version MATCHES "^[0-9]+\\.[0-9]+(\\.[0-9]+)?$")
  message(FATAL_ERROR "The MSI's version must be MAJOR.MINOR[.BUILD], not \"${version}\"")
endif()
if(NOT CPACK_NIMBEL_WIXL)
  message(FATAL_ERROR "The MSI needs wixl (Debian package wixl)")
endif()
string(UUID productCode NAMESPACE ${upgradeCode} NAME "Nimbel ${version} x64" TYPE SHA1 UPPER)

set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(msi "${CPACK_PACKAGE_DIRECTORY}/nimbel-${version}-x64.msi")
set(partial "${CPACK_TEMPORARY_DIRECTORY}/nimbel-${version}-x64.msi")
# This wixl finds sources only by paths relative to its working folder: it runs in the staged folder.
file(RELATIVE_PATH icon "${stage}" "${CPACK_NIMBEL_SOURCE_DIR}/resources/art/nimbel.ico")
file(REMOVE "${partial}")
execute_process(COMMAND "${CPACK_NIMBEL_WIXL}" --arch x64
    -D Version=${version} -D ProductCode=${productCode} -D UpgradeCode=${upgradeCode}
    -D StageDir=. -D IconFile=${icon} -D SiteHost=${CPACK_NIMBEL_SITE_HOST}
    -o "${partial}" "${CMAKE_CURRENT_LIST_DIR}/nimbel.wxs"
  WORKING_DIRECTORY "${stage}" RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS "${partial}")
  message(FATAL_ERROR "wixl failed:\n${output}")
endif()

nimbel_signing_wanted(wanted)
if(wanted)
  nimbel_sign("${partial}")
  message(STATUS "Signed: nimbel-${version}-x64.msi")
else()
  message(STATUS "Unsigned: nimbel-${version}-x64.msi (NIMBEL_SIGN_CERT and NIMBEL_SIGN_KEY are not set)")
endif()
file(RENAME "${partial}" "${msi}")
message(STATUS "Package: ${msi} generated (product code {${productCode}})")
