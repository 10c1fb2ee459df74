# The fuzzing build: clang with libFuzzer, everything instrumented for coverage and checked by
# AddressSanitizer and UndefinedBehaviorSanitizer.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_FLAGS_INIT "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
set(NIMBEL_FUZZ ON)
