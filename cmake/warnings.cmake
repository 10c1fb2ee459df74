# The warnings every target of this tree is built with; nimbel_link_every_target hands them out.
option(NIMBEL_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)

add_library(nimbel_warnings INTERFACE)
# Compiler flags only: resource scripts go to windres, which takes none of them.
target_compile_options(nimbel_warnings INTERFACE
  "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wshadow>"
  "$<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>"
  "$<$<AND:$<BOOL:${NIMBEL_WARNINGS_AS_ERRORS}>,$<COMPILE_LANGUAGE:C,CXX>>:-Werror>")
