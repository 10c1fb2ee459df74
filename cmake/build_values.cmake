# The values the build writes into the resources: the version, in the four numbers a version resource
# takes, and the host of the maker's web site that the Support tab links to.
set(supportSiteHost "www.example.com" CACHE STRING
  "Host of the maker's web site that the Support tab links to, optionally with :port")
# It is written into a resource script and opened as a web address: a host name and nothing else.
if(NOT supportSiteHost MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
  message(FATAL_ERROR "supportSiteHost \"${supportSiteHost}\" is not a host name (letters, digits, dots, "
    "hyphens, optionally :port)")
endif()

set(NIMBEL_VERSION_NUMBERS "")
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND NIMBEL_VERSION_NUMBERS ${number})
endforeach()
list(JOIN NIMBEL_VERSION_NUMBERS "," NIMBEL_VERSION_NUMBERS)
configure_file(${CMAKE_SOURCE_DIR}/resources/build_values.h.in ${CMAKE_BINARY_DIR}/generated/build_values.h @ONLY)
