# The simulator's pure rules (fixture, WQL subset, log lines): no Windows header, so the native
# build tests them under the sanitizers. Included by simulator/ and by tests/native/.
set(NIMBEL_JSON_INCLUDE_DIR /usr/include CACHE PATH "Directory holding nlohmann/json.hpp")

add_library(nimbelsim_rules STATIC
  ${CMAKE_CURRENT_LIST_DIR}/drive_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixture_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/property_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/query_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wql_query.cpp)
target_include_directories(nimbelsim_rules PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(nimbelsim_rules PRIVATE -Wall -Wextra)
# -idirafter: the cross compiler finds the JSON header there but keeps its own C library headers.
target_compile_options(nimbelsim_rules PRIVATE -idirafter ${NIMBEL_JSON_INCLUDE_DIR})
