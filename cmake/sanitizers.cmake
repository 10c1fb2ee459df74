# The native build runs the pure rules and their tests under AddressSanitizer and
# UndefinedBehaviorSanitizer; the first finding ends the program. The fuzzing build instruments
# everything itself (cmake/fuzz.cmake).
include(CMakeDependentOption)
cmake_dependent_option(NIMBEL_SANITIZE "Build every native target under ASan and UBSan" ON
  "NOT WIN32;NOT NIMBEL_FUZZ" OFF)

add_library(nimbel_sanitizers INTERFACE)
set(sanitizerFlags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(nimbel_sanitizers INTERFACE ${sanitizerFlags})
target_link_options(nimbel_sanitizers INTERFACE ${sanitizerFlags})
